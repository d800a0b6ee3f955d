/*
 * Implements the GeneraMenuTest helpers. The constructor gives the shared context the test
 * database and a two-member household, fixes the clock and installs modals. ref and open create
 * the window through t.forms and hook up the Anagrafica callback. The other helpers find widgets
 * by object name, drive them with real key and mouse events, and read the grid and the window's
 * state back. addMenuDays seeds menu days in the database.
 */
#include "GeneraMenuFixture.h"

#include "menugen/DateRange.h"
#include "platform/TextFile.h"

#include <QAbstractItemModel>
#include <QTest>

namespace orvia {

GeneraMenuTest::GeneraMenuTest()
{
    // The window uses the same connection the tests seed through db.
    ctx.CnAzienda = db.shared();
    ctx.Nome1 = QStringLiteral("Selvira");
    ctx.Nome2 = QStringLiteral("Tobrin");
    ctx.KcalGiornaliere1 = QStringLiteral("1800");
    ctx.KcalGiornaliere2 = QStringLiteral("2500");
    // Any date taken from the clock is 15/01/2024.
    t.clock.setDate(QDate(2024, 1, 15));
    modals.install(ctx);
}

GeneraMenu &GeneraMenuTest::ref()
{
    // The factory's callback counts each Anagrafica call in anagrafiche and runs duranteAnagrafica
    // if it is set, so a test can change ctx while the window is open.
    return t.forms.ref<GeneraMenu>([this] {
        return new GeneraMenu(ctx, [this] {
            ++anagrafiche;
            if (duranteAnagrafica)
                duranteAnagrafica();
        });
    });
}

GeneraMenu &GeneraMenuTest::open()
{
    GeneraMenu &window = ref();
    window.show();
    return window;
}

bool GeneraMenuTest::panelVisible(GeneraMenu &window, const QString &name)
{
    // isVisibleTo is measured against the window, so the answer does not depend on whether the
    // window itself is shown.
    return child<QFrame>(window, name)->isVisibleTo(&window);
}

void GeneraMenuTest::type(GeneraMenu &window, const QString &name, const QString &text)
{
    QLineEdit *edit = box(window, name);
    // Focusing and selecting all first makes keyClicks replace the existing text instead of
    // inserting into it.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void GeneraMenuTest::click(GeneraMenu &window, const QString &name)
{
    auto *button = child<QAbstractButton>(window, name);
    // Push buttons are clicked at their centre; other buttons are clicked 6 pixels from the left,
    // halfway down.
    if (qobject_cast<QPushButton *>(button))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void GeneraMenuTest::trigger(GeneraMenu &window, const QString &item)
{
    child<QAction>(window, item)->trigger();
}

void GeneraMenuTest::tick(GeneraMenu &window, const QString &name, bool ticked)
{
    auto *button = child<QAbstractButton>(window, name);
    // Clicks only when the state differs, so ticking twice leaves the box ticked. The assertion
    // confirms the click took effect.
    if (button->isChecked() != ticked)
        click(window, name);
    ASSERT_EQ(button->isChecked(), ticked) << name.toStdString();
}

QStringList GeneraMenuTest::gridColumn(GeneraMenu &window, int column)
{
    // Reads each row's display text from TDBGrid1's model.
    QAbstractItemModel *model = child<QTableView>(window, QStringLiteral("TDBGrid1"))->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->data(model->index(row, column)).toString();
    return texts;
}

QStringList GeneraMenuTest::gridHeaders(GeneraMenu &window)
{
    QAbstractItemModel *model = child<QTableView>(window, QStringLiteral("TDBGrid1"))->model();
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column)
        headers << model->headerData(column, Qt::Horizontal).toString();
    return headers;
}

QStringList GeneraMenuTest::snapshot(GeneraMenu &window)
{
    // Collects the caption, every edit, button, frame's visibility, ten grid columns and the bar
    // width into one list, so two states of the window can be compared in a single check.
    QStringList seen{window.windowTitle()};
    for (QLineEdit *edit : window.findChildren<QLineEdit *>())
        seen << edit->objectName() + "=" + edit->text();
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
        seen << button->objectName() + "=" + button->text() + (button->isChecked() ? "[x]" : "[ ]");
    for (QFrame *frame : window.findChildren<QFrame *>())
        seen << frame->objectName() + (frame->isVisibleTo(&window) ? " shown" : " hidden");
    for (int column = 0; column < 10; ++column)
        seen << gridColumn(window, column).join("|");
    seen << QString::number(window.larghezzaBarra());
    return seen;
}

void GeneraMenuTest::writeCheckLog(const QStringList &lines)
{
    platform::TextFile::writeLines(checkLogPath(), lines);
}

QString GeneraMenuTest::checkLogPath() const
{
    return t.folder.path(QStringLiteral("Check.log"));
}

void GeneraMenuTest::addMenuDays(const QDate &from, const QDate &to, const QStringList &dishes)
{
    // The loop includes both ends. With an empty list each day gets its own dish, for example
    // "Colazione del 15".
    for (QDate day = from; day <= to; day = day.addDays(1))
        db.addMenuDay(day, dishes.isEmpty() ? QStringList{"Colazione del " + day.toString("dd")} : dishes);
}

} // namespace orvia
