// Letters typed into a number box of the diet sheet or its "Data" box (and
// values below 0 into the kcal per 100 g and the grams boxes, a date that is
// none into "Data"), on a real database file, then every key, menu letter,
// button and click a user may press next, with boxes that wait as real ones
// do: the program survives each, a key brings at most the one box that names
// the box typed into and the value, the sheet stays on the row with the
// value typed, and every way of closing closes it with one box. The file
// never changes.
#include "FrmOrvia2Fixture.h"

#include "data/ScriptedModals.h"
#include "platform/testing/Typing.h"
#include "widgets/RecordsetGrid.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxKind;
using platform::testing::BoxMatch;
using platform::testing::BoxRecord;

// Letters alone; digits first, which the field takes before the letters.
const QString Typed = QStringLiteral("abc");
const QString TypedAfterDigits = QStringLiteral("12abc");

// A box a key is expected to bring: a refusal naming the box typed into, or
// a box of the command the key runs anyway.
struct Atteso
{
    BoxKind kind;
    QString title;
    QString contains; // empty: the caption of the box typed into
    int answer;
};

const Atteso Rifiuto{BoxKind::Message, QStringLiteral("Orvia"), {}, Answer::Ok};

// What a user presses with letters in a box; the sheet is left open.
struct Tasto
{
    const char *name;
    std::function<void(FrmOrvia2 &, QLineEdit *)> press;
    std::vector<Atteso> boxes;
};

// A way of closing the sheet with letters in a box.
struct Chiusura
{
    const char *name;
    std::function<void(FrmOrvia2 &, QLineEdit *)> close;
};

// A number box of the row and the caption that names it, before the member's
// name where it is the member's.
struct Casella
{
    int index;
    const char *caption;
    bool member;
};

const Casella Caselle[] = {{5, "Kcal 100 gr./ml", false},
                           {6, "KCal ", true},
                           {8, "Quantità ", true},
                           {10, "Totale ", true},
                           {0, "Data", false}};

// A value a box refuses: letters in every number box that takes typing and
// in the row's day, values below 0 in the kcal per 100 g box and in the
// grams box, which no row takes either, and a day that is none. The kcal box takes no typing (the program writes it):
// its caption stays among those no box may name.
struct Rifiutato
{
    const Casella &casella;
    QString typed;
};

std::vector<Rifiutato> rifiutati(const QString &letters)
{
    std::vector<Rifiutato> values;
    for (const Casella &c : Caselle)
        if (c.index != 10)
            values.push_back({c, letters});
    values.push_back({Caselle[0], QStringLiteral("-5")});
    values.push_back({Caselle[2], QStringLiteral("-5")});
    values.push_back({Caselle[4], QStringLiteral("31/02/2026")});
    return values;
}

// Lets what a key or click left behind run: a box a store raises comes once
// the event that led to the store is over.
void settle()
{
    QCoreApplication::processEvents();
}

// Opens the menu by its letter, then presses a key in it: an item's letter,
// or Return for the first item.
void menuLetter(FrmOrvia2 &form, Qt::Key item)
{
    QTest::keyClick(&form, Qt::Key_R, Qt::AltModifier);
    settle();
    QWidget *popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "Alt+R opens the menu";
    QTest::keyClick(popup, item);
}

// A click on a navigation button.
std::function<void(FrmOrvia2 &, QLineEdit *)> navigation(const char *button)
{
    return [button](FrmOrvia2 &form, QLineEdit *) {
        QTest::mouseClick(form.picStatBox()->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    };
}

void clickMenuBarItem(FrmOrvia2 &form, const char *name)
{
    QMenuBar *bar = form.menuBar();
    QAction *item = form.menuItem(QString::fromLatin1(name));
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(item).center());
}

class FrmOrvia2RefusedValue : public FrmOrvia2Fixture
{
protected:
    // The day's rows in the file, which the sheet opens through a connection
    // of its own: the bytes before are the file's once nobody holds it open.
    FrmOrvia2RefusedValue()
    {
        giornata();
        db.connection()->close();
        before = bytes();
        ctx.CnAzienda = db.openConnection();
        // No key here opens a window: a value refused stops every command
        // that would.
        noWindow.install(ctx);
    }

    // The sheet on the day's second row in the member's view, the letters
    // typed into the box, the focus there.
    FrmOrvia2 &conLettere(int member, int index, const QString &typed = Typed)
    {
        FrmOrvia2 &form = apri();
        scegli(form, Giorno);
        attiva(form, form.TxtFields(3));
        if (member == 2)
            form.Command13()->click();
        form.cmdNext_Click();
        EXPECT_EQ(mostrata(form), riga(2));
        QLineEdit *box = form.TxtFields(index);
        box->setFocus();
        box->selectAll();
        platform::testing::typeText(box, typed);
        return form;
    }

    static QString caption(const Casella &c, int member)
    {
        return QString::fromUtf8(c.caption) + (c.member ? (member == 2 ? "Tobrin" : "Selvira") : "");
    }

    // Whether the box names a column of the row, or a number box other than
    // the one typed into.
    static QString altroCampo(const BoxRecord &box, const QString &own, int member)
    {
        static const QRegularExpression columns(
            QStringLiteral("\\b(dataInserimento|PranzoCenaSpuntino|KC100gr|KcNominale2?|quantita2?|Totale[12]|ID)\\b"));
        const QRegularExpressionMatch match = columns.match(box.text);
        if (match.hasMatch())
            return match.captured(0);
        for (const Casella &c : Caselle) {
            const QString other = caption(c, member);
            if (other != own && box.text.contains(other))
                return other;
        }
        return {};
    }

    // The boxes shown since `from` are those expected, each once, and none
    // names another field; a refusal names the box typed into and the value.
    void verifica(size_t from, const std::vector<Atteso> &expected, const QString &own, int member,
                  const QString &typed = Typed)
    {
        const auto &records = t.dialogs.records();
        ASSERT_EQ(records.size() - from, expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const BoxRecord &box = records[from + i];
            SCOPED_TRACE(box.title.toStdString() + ": " + box.text.toStdString());
            EXPECT_TRUE(box.expected);
            EXPECT_EQ(altroCampo(box, own, member), QString());
            if (expected[i].contains.isEmpty()) {
                EXPECT_TRUE(box.text.contains(own));
                EXPECT_TRUE(box.text.contains("\"" + typed + "\"", Qt::CaseInsensitive));
            }
        }
    }

    void aspetta(const std::vector<Atteso> &boxes, const QString &own)
    {
        for (const Atteso &box : boxes) {
            const BoxMatch match{box.title, box.contains.isEmpty() ? own : box.contains};
            if (box.kind == BoxKind::Message)
                t.dialogs.expectMessageBox(box.answer, match);
            else
                t.dialogs.expectExtendedBox(box.answer, match);
        }
    }

    QByteArray bytes()
    {
        QFile file(db.path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QByteArray before;

    ScriptedModals noWindow;
};

TEST_F(FrmOrvia2RefusedValue, everyKeyWithLettersInANumberBox_bringsAtMostOneBoxNamingIt_andTheSheetStays)
{
    const QString esportazione = t.folder.path("InteroRecordSet.txt");
    const std::vector<Tasto> tasti = {
        {"Alt", [](FrmOrvia2 &form, QLineEdit *) {
             QTest::keyClick(&form, Qt::Key_Alt);
             settle();
             QTest::keyClick(&form, Qt::Key_Alt);
         }, {}},
        {"Alt+R, Esc", [](FrmOrvia2 &form, QLineEdit *) {
             QTest::keyClick(&form, Qt::Key_R, Qt::AltModifier);
             settle();
             ASSERT_NE(QApplication::activePopupWidget(), nullptr);
             QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
         }, {}},
        {"Alt+R, Return (Sostituisci Piatto)", [](FrmOrvia2 &form, QLineEdit *) { menuLetter(form, Qt::Key_Return); },
         {Rifiuto}},
        {"Record clicked", [](FrmOrvia2 &form, QLineEdit *) {
             clickMenuBarItem(form, "MnuView");
             settle();
             ASSERT_NE(QApplication::activePopupWidget(), nullptr);
             QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
         }, {}},
        {"F2", [](FrmOrvia2 &, QLineEdit *box) { QTest::keyClick(box, Qt::Key_F2); }, {}},
        {"F3", [](FrmOrvia2 &, QLineEdit *box) { QTest::keyClick(box, Qt::Key_F3); }, {Rifiuto}},
        {"F4", [](FrmOrvia2 &, QLineEdit *box) { QTest::keyClick(box, Qt::Key_F4); }, {Rifiuto}},
        {"F5", [](FrmOrvia2 &, QLineEdit *box) { QTest::keyClick(box, Qt::Key_F5); }, {Rifiuto}},
        {"F6", [](FrmOrvia2 &, QLineEdit *box) { QTest::keyClick(box, Qt::Key_F6); },
         {{BoxKind::Extended, "Operazione NON consentita", "Modifica", Answer::Yes}}},
        {"F7", [](FrmOrvia2 &, QLineEdit *box) { QTest::keyClick(box, Qt::Key_F7); },
         {{BoxKind::Extended, "Contattare il programmatore della procedura", "Ricerca", Answer::Yes}}},
        {"F8", [](FrmOrvia2 &, QLineEdit *box) { QTest::keyClick(box, Qt::Key_F8); }, {}},
        {"F9", [](FrmOrvia2 &, QLineEdit *box) { QTest::keyClick(box, Qt::Key_F9); },
         {{BoxKind::Extended, "Esportazione Tabella in Files Testo...", "Excell", Answer::Yes},
          {BoxKind::Extended, "File creato con successo", esportazione, Answer::Yes}}},
        {"F10", [](FrmOrvia2 &, QLineEdit *box) { QTest::keyClick(box, Qt::Key_F10); }, {}},
        {"Down", [](FrmOrvia2 &, QLineEdit *box) { QTest::keyClick(box, Qt::Key_Down); }, {Rifiuto}},
        {"Tab", [](FrmOrvia2 &, QLineEdit *box) { QTest::keyClick(box, Qt::Key_Tab); }, {Rifiuto}},
        {"cmdFirst", navigation("cmdFirst"), {Rifiuto}},
        {"cmdPrevious", navigation("cmdPrevious"), {Rifiuto}},
        {"cmdNext", navigation("cmdNext"), {Rifiuto}},
        {"cmdLast", navigation("cmdLast"), {Rifiuto}},
        {"grid click", [](FrmOrvia2 &form, QLineEdit *) {
             widgets::RecordsetGrid *grid = form.TDBGrid2();
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                               grid->visualRect(grid->model()->index(3, 1)).center());
         }, {Rifiuto}},
    };
    for (int member : {1, 2}) {
        for (const Rifiutato &value : rifiutati(Typed)) {
            const Casella &c = value.casella;
            const QString own = caption(c, member);
            SCOPED_TRACE(own.toStdString() + ": " + value.typed.toStdString());
            FrmOrvia2 &form = conLettere(member, c.index, value.typed);
            QLineEdit *box = form.TxtFields(c.index);
            for (const Tasto &tasto : tasti) {
                SCOPED_TRACE(tasto.name);
                const size_t from = t.dialogs.records().size();
                aspetta(tasto.boxes, own);
                box->setFocus();
                tasto.press(form, box);
                // The refusal comes once the key's or click's event is over:
                // only the command's own boxes are shown inside it.
                EXPECT_EQ(t.dialogs.records().size() - from,
                          size_t(std::count_if(tasto.boxes.begin(), tasto.boxes.end(),
                                               [](const Atteso &a) { return !a.contains.isEmpty(); })));
                settle();
                EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
                verifica(from, tasto.boxes, own, member, value.typed);
                ASSERT_TRUE(form.isFormLoaded());
                // The row stays (the search keys write the dish list's
                // count into the label, as they always do).
                RigaMostrata shown = mostrata(form), second = riga(2);
                shown.etichetta = second.etichetta = {};
                EXPECT_EQ(shown, second);
                EXPECT_EQ(box->text().compare(value.typed, Qt::CaseInsensitive), 0) << box->text().toStdString();
            }
            form.unload();
        }
    }
    EXPECT_EQ(t.launcher.launches().size(), 2 * 2 * rifiutati(Typed).size())
        << "the calculator and the export's file, in each session";
    EXPECT_EQ(righe(Giorno), 5);
    cn().close();
    EXPECT_EQ(bytes(), before) << "the file is unchanged, byte for byte";
}

// Letters typed after digits, which the field took on the way: closing
// gives the field back its stored value too.
TEST_F(FrmOrvia2RefusedValue, everyWayOfClosingWithLettersInANumberBox_tellsOnceAndCloses)
{
    const Chiusura chiusure[] = {
        {"Esc", [](FrmOrvia2 &, QLineEdit *box) { QTest::keyClick(box, Qt::Key_Escape); }},
        {"F11", [](FrmOrvia2 &, QLineEdit *box) { QTest::keyClick(box, Qt::Key_F11); }},
        {"Alt+E (Esci)", [](FrmOrvia2 &form, QLineEdit *) { QTest::keyClick(&form, Qt::Key_E, Qt::AltModifier); }},
        {"Esci clicked", [](FrmOrvia2 &form, QLineEdit *) { clickMenuBarItem(form, "MnuEsci"); }},
        {"Alt+R, C (Chiudi)", [](FrmOrvia2 &form, QLineEdit *) { menuLetter(form, Qt::Key_C); }},
        {"close box", [](FrmOrvia2 &form, QLineEdit *) { form.close(); }},
    };
    for (int member : {1, 2}) {
        for (const Rifiutato &value : rifiutati(TypedAfterDigits)) {
            const Casella &c = value.casella;
            const QString own = caption(c, member);
            SCOPED_TRACE(own.toStdString() + ": " + value.typed.toStdString());
            for (const Chiusura &chiusura : chiusure) {
                SCOPED_TRACE(chiusura.name);
                FrmOrvia2 &form = conLettere(member, c.index, value.typed);
                const size_t from = t.dialogs.records().size();
                aspetta({Rifiuto}, own);
                chiusura.close(form, form.TxtFields(c.index));
                EXPECT_EQ(t.dialogs.records().size(), from) << "no box inside the closing's own event";
                settle();
                EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
                verifica(from, {Rifiuto}, own, member, value.typed);
                EXPECT_TRUE(t.dialogs.last().text.contains("non è stato salvato")) << t.dialogs.last().text.toStdString();
                EXPECT_FALSE(form.isFormLoaded());
                EXPECT_FALSE(form.isVisible());
            }
        }
    }
    cn().close();
    EXPECT_EQ(bytes(), before) << "the file is unchanged, byte for byte";
}

} // namespace
} // namespace orvia::testing
