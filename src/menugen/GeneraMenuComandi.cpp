// The commands of the menu generation window: generating, reviewing,
// deleting and compiling menu days, the short calorie page and the
// favourites editor.
#include "menugen/GeneraMenu.h"

#include "calcpage/CaloriePage.h"
#include "data/AppContext.h"
#include "data/AvvisoKO.h"
#include "data/NonRiuscito.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "foods/Preferiti.h"
#include "menugen/DateRange.h"
#include "menugen/MenuCalendar.h"
#include "menugen/MenuCompiler.h"
#include "menugen/MenuGenerator.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "platform/Formats.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <optional>

namespace orvia {

// Every failure in this window goes through the application's "KO" box, parented to the window.
void GeneraMenu::avviso(const QString &text)
{
    avvisoKO(m_ctx.services.dialogs, text, this);
}

void GeneraMenu::avvisoDatabase(const QString &what, const db::Error &error)
{
    // The message reads as the failed action, ": ", the error number, " * " and the error's
    // description.
    avviso(nonRiuscito(what) + QStringLiteral(": ") + QString::number(error.number()) + QStringLiteral(" * ")
           + error.description());
}

// Gathers everything the settings panel asks for into one request and hands it, with the window's
// pools and its single random sequence, to the generator.
void GeneraMenu::Command1_Click()
{
    GenerationRequest request;
    request.fromText = m_text1->text();
    request.toText = m_text2->text();
    request.lunch = mealRequest(0);
    request.dinner = mealRequest(1);
    request.favouritesOnly = m_check10->isChecked();
    request.synchronise = m_check12->isChecked();

    GenerationResult result;
    {
        // The busy cursor is scoped to the block, so it is gone before any message box appears.
        platform::BusyCursor busy;
        result = MenuGenerator(*m_ctx.CnAzienda, m_ctx.services.folder, m_random).generate(request, m_pools);
    }
    if (!result.ok) {
        avviso(result.error);
        return;
    }

    // The review panel shows the new range before the user is asked to compile. Yes runs the same
    // compilation as the menu item.
    mnuVisualizza_Click();
    const int Risposta = m_ctx.services.dialogs.messageBox(
        {QStringLiteral("Elaborazione effettuata con successo!") + QStringLiteral("\r\n")
             + QStringLiteral("Adesso devo compilare i menu giornalieri per renderli visibili,")
             + QStringLiteral("\r\n") + QStringLiteral("Vuoi Procedere? "),
         QStringLiteral("OK"), platform::Icon::Information, platform::Buttons::YesNo, 2, this});
    if (Risposta == platform::Answer::Yes)
        mnuGenera_Click();
}

void GeneraMenu::mnuVisualizza_Click()
{
    // The review panel is shown even when the range cannot be read.
    mostraPannello(m_frame2, m_frame1);
    // A range box that does not hold a date yet (the user is typing) or a
    // failed read leaves the grid as it was, without a word.
    const auto parsed = DateRange::parse(m_text3->text(), m_text4->text());
    const auto *range = std::get_if<DateRange>(&parsed);
    if (!range)
        return;
    try {
        // Any db::Error thrown by this read is caught and ignored, leaving the grid bound to its
        // previous recordset.
        bindGrid(db::Recordset::open(m_ctx.CnAzienda, MenuCalendar::reviewSql(), range->params()));
    } catch (const db::Error &) {
    }
}

// Deletes the menu days of the review range after a confirmation, then shows what is left.
void GeneraMenu::Command2_Click()
{
    const QString from = m_text3->text();
    const QString to = m_text4->text();
    const auto parsed = DateRange::parse(from, to);
    if (const auto *error = std::get_if<QString>(&parsed)) {
        avviso(*error);
        return;
    }
    const int Risposta = m_ctx.services.dialogs.messageBox(
        {QStringLiteral("Confermi la cancellazione dei record compresi ") + QStringLiteral("\r\n")
             + QStringLiteral("le date") + from + QStringLiteral(" e ") + to + QStringLiteral(" ??"),
         QStringLiteral("Cancellazione Record"), platform::Icon::Information, platform::Buttons::YesNo, 1, this});
    if (Risposta != platform::Answer::Yes)
        return;

    std::shared_ptr<db::Recordset> remaining;
    std::optional<std::pair<QDate, QDate>> span;
    try {
        // `parsed` holds a DateRange here, because the error case returned above. The deletion and
        // both reads share one try, so a failure at any point leaves the boxes untouched.
        MenuCalendar::deleteRange(*m_ctx.CnAzienda, std::get<DateRange>(parsed));
        remaining = db::Recordset::open(m_ctx.CnAzienda, MenuCalendar::allDaysSql());
        span = MenuCalendar::span(*m_ctx.CnAzienda);
    } catch (const db::Error &error) {
        avvisoDatabase(QStringLiteral("Cancellazione dei menu"), error);
        return;
    }
    // The range boxes take the first and the last menu day left; each
    // change reviews its range on the way, and the grid ends on every day.
    if (span) {
        m_text3->setText(platform::Formats::date(span->first));
        m_text4->setText(platform::Formats::date(span->second));
    }
    // Binding last makes the grid end on every remaining day, whatever the box changes reviewed on
    // the way.
    bindGrid(remaining);
}

void GeneraMenu::mnuGenera_Click()
{
    setWindowTitle(QStringLiteral("GENERA nella tabella SCHEDAPRANZO i menu creati nella tabella MENU"));
    const QString from = m_text3->text();
    const QString to = m_text4->text();
    platform::Dialogs &dialogs = m_ctx.services.dialogs;
    const int Risposta = dialogs.messageBox(
        {QStringLiteral("Vuoi generare i menu dalla data ") + from + QStringLiteral(" alla data ") + to,
         QStringLiteral("Generazione Menu"), platform::Icon::Information, platform::Buttons::YesNo, 1, this});
    if (Risposta != platform::Answer::Yes)
        return;
    mostraProgresso(true);

    // The third field is Check12, the setting that asks for calorie balancing; it also decides
    // whether the busy cursor shows.
    CompileRequest request{from, to, m_check12->isChecked()};
    CompileProgress progress;
    // The end date is captured by value, so each day's caption names the same end however the
    // boxes change.
    progress.dayStarted = [this, to](const QString &day) {
        setWindowTitle(QStringLiteral("Elaborazione - Inserimento Menu del ") + day
                       + QStringLiteral(" -  fino alla data ") + to);
    };
    // Each step advances and repaints the bar; no event loop runs in between.
    progress.step = [this] { avanzaProgresso(); };

    CompileResult result;
    {
        // Balancing days takes its time: the hourglass shows until the end.
        std::optional<platform::BusyCursor> busy;
        if (request.balance)
            busy.emplace();
        result = MenuCompiler(*m_ctx.CnAzienda).compile(request, Household::of(m_ctx), progress);
    }

    // NothingToCompile returns the user to the settings panel. Refused hides the bar and restores
    // the caption before telling why.
    switch (result.outcome) {
    case CompileResult::Outcome::NothingToCompile:
        avviso(result.message);
        mnuCrea_Click();
        return;
    case CompileResult::Outcome::Refused:
        mostraProgresso(false);
        setWindowTitle(Titolo);
        avviso(result.message);
        return;
    case CompileResult::Outcome::Compiled:
        break;
    }
    mostraProgresso(false);
    // What the balancing left undone follows the success line, with the
    // exclamation icon.
    const QStringList lines = QStringList{QStringLiteral("Elaborazione effettuata con successo !!")} + result.remarks;
    dialogs.messageBox({lines.join(QStringLiteral("\r\n")), QStringLiteral("OK"),
                        result.remarks.isEmpty() ? platform::Icon::Information : platform::Icon::Exclamation,
                        platform::Buttons::Ok, 1, this});
    setWindowTitle(Titolo);
}

void GeneraMenu::MnukcCalcolo_Click()
{
    // The short calorie page is written to the working folder and handed to the launcher, with
    // failures reported through the dialogs.
    writeShortPage(m_ctx.services.folder, m_ctx.services.launcher, m_ctx.services.dialogs);
}

void GeneraMenu::mnuPreferiti_Click()
{
    // The favourites editor runs as a modal window of the application.
    m_ctx.showModal(Preferiti::ref(m_ctx));
}

} // namespace orvia
