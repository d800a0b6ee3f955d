#pragma once

#include "FamigliaFixture.h"
#include "SchedaDb.h"
#include "daysheet/FrmOrvia2.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "fixtures/TableRows.h"
#include "platform/Formats.h"
#include "platform/testing/Typing.h"
#include "widgets/DataCombo.h"
#include "widgets/RecordsetGrid.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QString>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace orvia::testing {

// A dish catalogue, dish compositions, foods and alternatives in a scratch
// database, a household of two, and the diet sheet over test doubles. Today
// is 15/03/2024.
class FrmOrvia2Fixture : public FamigliaFixture
{
protected:
    static constexpr const char *Oggi = "15/03/2024";
    static constexpr const char *Giorno = "07/03/2021";
    // What names a refusal for another program's change in every box that
    // tells it: the error's number.
    static inline const QString RigaCambiata = QString::number(db::Error::RowChanged) + QStringLiteral(" * ");

    FrmOrvia2Fixture() { catalogo(); }

    // The window goes while its database is still there.
    ~FrmOrvia2Fixture() override { delete t.forms.existing<FrmOrvia2>(); }

    // The sheet's connection.
    db::Connection &cn() { return *ctx.CnAzienda; }

    void catalogo()
    {
        const struct
        {
            const char *piatto, *tipo, *categoria;
        } piatti[] = {
            {"Colazione 1", "Colazione", ""},          {"Latte e biscotti", "colazione", ""},
            {"Yogurt e frutta", "Colazione", ""},      {"Spuntino 1", "Spuntino", ""},
            {"Mela", "Spuntino", "Frutta"},            {"Pasta al pomodoro", "Menu", "Pasta - Minestra"},
            {"Riso in bianco", "Menu", "Pasta - Minestra"}, {"Orata al forno", "menu", "Pesce"},
            {"Insalata", "Menu", "Contorno"},
        };
        for (const auto &p : piatti)
            cn().execute("INSERT INTO Sostituisci (Piatto, tipo, Categoria, KCalSelvira, KCalTobrin) "
                         "VALUES (?, ?, ?, 0, 0)",
                         {p.piatto, p.tipo, p.categoria});
        const struct
        {
            const char *piatto, *alimento;
            double kc100, q1, q2;
        } righe[] = {
            {"Pasta al pomodoro", "Pomodoro", 20, 100, 120},
            {"Pasta al pomodoro", "Pasta di semola", 353, 80, 110},
            {"Pasta al pomodoro", " Olio extravergine ", 899, 10, 12.5},
            {"Riso in bianco", "Riso", 332, 80, 100},
            {"Riso in bianco", "Burro", 717, 10, 10},
            {"Colazione 1", "Latte", 46, 200, 250},
            {"Colazione 1", "Fette biscottate", 410, 30, 40},
            {"Orata al forno", "Orata", 121, 150, 200},
            {"Mela", "Mela", 45, 150, 200},
        };
        for (const auto &r : righe)
            cn().execute("INSERT INTO Piatti (Piatto, Alimento, KC100gr, quantita, KcNominale, Totale1, quantita2, "
                         "KcNominale2, Totale2) VALUES (?, ?, ?, ?, 1400, ?, ?, 1900, ?)",
                         {r.piatto, r.alimento, r.kc100, r.q1, r.kc100 / 100 * r.q1, r.q2, r.kc100 / 100 * r.q2});
        cn().execute("INSERT INTO CategorieMaster (ID, categorie) VALUES (1, 'Frutta'), (2, 'Verdura'), (999, 'Altro')");
        cn().execute("INSERT INTO Categorie (ID, TIPO, Alimento, Kcal) VALUES (1, 1, 'Mela', 45), (2, 2, 'Carota', 35), "
                     "(3, 999, 'Sale', 0), (4, 2, ' Zucchina ', 17), (5, 1, 'Pera', 52.5)");
        cn().execute("INSERT INTO GruppoPiattiSostituiti (alimento, sostituisci) VALUES "
                     "('Pasta al pomodoro', 'Riso in bianco')");
    }

    // Lunch of pasta, dinner of orata and pasta again, one day later a row.
    void giornata()
    {
        aggiungi(cn(), Giorno, {"Pranzo", "Pasta al pomodoro", "Pomodoro", 20.0, 100.0, 120.0});
        aggiungi(cn(), Giorno, {"Pranzo", "Pasta al pomodoro", "Pasta di semola", 353.0, 80.0, 110.0});
        aggiungi(cn(), Giorno, {"Pranzo", "Pasta al pomodoro", "Olio extravergine", 899.0, 10.0, 12.5});
        aggiungi(cn(), Giorno, {"Cena", "Orata al forno", "Orata", 121.0, 150.0, 200.0});
        aggiungi(cn(), Giorno, {"Cena", "Pasta al pomodoro", "Pomodoro", 20.0, 50.0, 60.0});
        aggiungi(cn(), "08/03/2021", {"Cena", "Orata al forno", "Orata", 121.0, 500.0, 500.0});
    }

    FrmOrvia2 &apri()
    {
        FrmOrvia2 &form = FrmOrvia2::ref(ctx, [this] { ++avanzamenti; });
        form.show();
        return form;
    }

    // The window active with the focus in that control, as a user working
    // in it has it.
    static void attiva(FrmOrvia2 &form, QWidget *focus)
    {
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        focus->setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // The sheet on the day, the window active, in a member's view on the
    // day's second row (Pasta di semola of the lunch).
    FrmOrvia2 &apriSecondaRiga(int member)
    {
        FrmOrvia2 &form = apri();
        scegli(form, Giorno);
        vistaSecondaRiga(form, member);
        return form;
    }
    // The member's view of the day shown, on its second row.
    void vistaSecondaRiga(FrmOrvia2 &form, int member)
    {
        attiva(form, form.TxtFields(3));
        QTest::mouseClick(member == 2 ? form.Command13() : form.Command12(), Qt::LeftButton);
        secondaRiga(form);
    }
    // Back on the day's second row, by the arrow keys in a row box.
    void secondaRiga(FrmOrvia2 &form)
    {
        attiva(form, form.TxtFields(3));
        for (int tries = 0; tries < 10 && mostrata(form).griglia > 1; ++tries)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(mostrata(form), riga(2));
    }

    // Closes the sheet with Esc in a row box, as the user does.
    static void chiudiConEsc(FrmOrvia2 &form)
    {
        attiva(form, form.TxtFields(3));
        QTest::keyClick(form.TxtFields(3), Qt::Key_Escape);
        QCoreApplication::processEvents();
    }

    // Opens "Record" by its letter and clicks the item in it, as the user
    // does.
    static void dalMenuRecord(FrmOrvia2 &form, const QString &item)
    {
        if (!form.isActiveWindow()) {
            QApplication::setActiveWindow(&form);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        }
        QTest::keyClick(&form, Qt::Key_R, Qt::AltModifier);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "Alt+R opens the menu";
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(form.menuItem(item)).center());
        QCoreApplication::processEvents();
    }

    // Opens the food frame with "Sostituisci Alimento" of "Record" and types
    // the item into its food list, as the user does.
    static void scriviAlimentoSostituto(FrmOrvia2 &form, const QString &item)
    {
        dalMenuRecord(form, "mnuSostituisci");
        ASSERT_TRUE(form.Frame2()->isVisible());
        QLineEdit *list = form.Combo2()->lineEdit();
        attiva(form, list);
        list->selectAll();
        platform::testing::typeText(list, item);
    }

    // Opens the date box's list with a click on its arrow, then clicks the day.
    static void clickInTheList(QComboBox *combo, const QString &day)
    {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.subControls = QStyle::SC_All;
        const QRect arrow =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
        QTest::mouseClick(combo, Qt::LeftButton, {}, arrow.center());
        QAbstractItemView *list = combo->view();
        ASSERT_TRUE(list->isVisible()) << "the click opens the list";
        const int row = combo->findText(day);
        ASSERT_GE(row, 0) << day.toStdString();
        // The list takes a click only once a double click's time has passed
        // since it opened, as for a user, and the event loop has run once
        // after that time: the wait may end before its last pass sees it.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QCoreApplication::processEvents();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
        EXPECT_FALSE(list->isVisible());
    }

    // A dish typed into the dish box, as the user types it.
    static void sceltoPiatto(FrmOrvia2 &form, const QString &dish)
    {
        QLineEdit *box = form.DataCombo1()->lineEdit();
        box->setFocus();
        box->selectAll();
        platform::testing::typeText(box, dish);
    }
    // Where an insertion goes, typed as the user types it: the meal into
    // "Tipo", chosen with Return, which lists its dishes, and the day into
    // the day field.
    static void scriviInserimento(FrmOrvia2 &form, const QString &meal, const QString &day)
    {
        QLineEdit *tipo = form.Combo1()->lineEdit();
        attiva(form, tipo);
        tipo->selectAll();
        platform::testing::typeText(tipo, meal + "\r");
        attiva(form, form.text1());
        form.text1()->selectAll();
        platform::testing::typeText(form.text1(), day);
    }

    // Chooses a day in the date box as the user does.
    static void scegli(FrmOrvia2 &form, const QString &day) { form.DataCombo2()->setCurrentText(day); }

    // The row the grid (its current and its highlighted row), the boxes and
    // the position label show, each.
    struct RigaMostrata
    {
        int griglia;
        int selezionata;
        QString id;
        QString etichetta;
        bool operator==(const RigaMostrata &) const = default;
        friend void PrintTo(const RigaMostrata &r, std::ostream *out)
        {
            *out << "grid " << r.griglia << ", highlighted " << r.selezionata << ", ID box " << r.id.toStdString()
                 << ", label \"" << r.etichetta.toStdString() << '"';
        }
    };
    static RigaMostrata mostrata(FrmOrvia2 &form)
    {
        const QModelIndexList selected = form.TDBGrid2()->selectionModel()->selectedRows();
        return {form.TDBGrid2()->currentIndex().row() + 1, selected.size() == 1 ? selected[0].row() + 1 : -1,
                form.TxtFields(11)->text(), form.lblStatus()->text()};
    }
    // The row at that position of the day as the sheet should show it.
    RigaMostrata riga(int position, const QString &day = Giorno)
    {
        const QString id = cn().scalar("SELECT ID FROM SchedaPranzo WHERE dataInserimento = ? ORDER BY ID LIMIT 1 "
                                       "OFFSET ?",
                                       {day, position - 1})
                               .toString();
        return {position, position, id, QString("F1 Help     *    Record: %1\\%2").arg(position).arg(righe(day))};
    }

    // Every column of every row exactly as stored, value and type: one line
    // a row, the columns as SQL literals.
    std::vector<std::string> righeEsatte() { return righeEsatte(cn()); }
    // The same, read through that connection.
    static std::vector<std::string> righeEsatte(db::Connection &connection)
    {
        QStringList columns;
        for (const QVariantList &column : connection.query("PRAGMA table_info(SchedaPranzo)"))
            columns << "quote(" + column.value(1).toString() + ")";
        std::vector<std::string> rows;
        for (const QVariantList &row :
             connection.query("SELECT " + columns.join(" || ' | ' || ") + " FROM SchedaPranzo ORDER BY ID"))
            rows.push_back(row.value(0).toString().toStdString());
        return rows;
    }

    int righe(const QString &day)
    {
        return cn().scalar("SELECT count(*) FROM SchedaPranzo WHERE dataInserimento = ?", {day}).toInt();
    }

    double somma(const QString &column, const QString &day)
    {
        return cn().scalar("SELECT sum(" + column + ") FROM SchedaPranzo WHERE dataInserimento = ?", {day}).toDouble();
    }

    // A member's day total as a connection reads it from the file, written
    // as the day-total box shows it.
    static QString totaleDelFile(db::Connection &connection, const QString &day, int member)
    {
        const QVariant sum =
            connection.scalar(QStringLiteral("SELECT sum(%1) FROM SchedaPranzo WHERE dataInserimento = ?")
                                  .arg(member == 2 ? QStringLiteral("Totale2") : QStringLiteral("Totale1")),
                              {day});
        return sum.isNull() ? QStringLiteral("0") : platform::Formats::number(sum.toDouble());
    }

    static QString caption(FrmOrvia2 &form, const QString &item)
    {
        QAction *action = form.menuItem(item);
        EXPECT_NE(action, nullptr) << item.toStdString();
        return action ? action->text().section('\t', 0, 0) : QString();
    }

    // The database refuses every write of that kind on SchedaPranzo.
    void rifiuta(const QString &what)
    {
        cn().execute("CREATE TRIGGER rifiuto BEFORE " + what +
                     " ON SchedaPranzo BEGIN SELECT RAISE(ABORT, 'scrittura rifiutata'); END");
    }

    int avanzamenti = 0;
};

// The sheet's commands that ask before they write.
enum class ComandoConDomanda { CancellaGiorno, CancellaGruppo, CancellaAlimento, InserisciPiatto };

// The sheet over a connection of its own, the file read through another:
// what the sheet shows or stored is compared with what the file holds.
class FrmOrvia2FileFixture : public FrmOrvia2Fixture
{
protected:
    FrmOrvia2FileFixture()
    {
        ctx.CnAzienda = db.openConnection();
        witness = db.openConnection();
    }

    // The catalogue and the day as each case of a table starts from.
    void daCapo()
    {
        for (const char *table :
             {"SchedaPranzo", "Piatti", "Sostituisci", "GruppoPiattiSostituiti", "Categorie", "CategorieMaster"})
            witness->execute(QString("DELETE FROM ") + table);
        catalogo();
        giornata();
    }

    // The command chosen on the sheet as the user chooses it, up to its
    // question: the deletions on the row shown, an insertion of the dish into
    // the meal of the day Giorno. Answers the question's title.
    QString scegliComando(FrmOrvia2 &form, ComandoConDomanda comando, const QString &pasto, const QString &piatto)
    {
        switch (comando) {
        case ComandoConDomanda::CancellaGiorno:
            dalMenuRecord(form, "mnucancellagiorno");
            return QString("Cancello menu ") + Giorno;
        case ComandoConDomanda::CancellaGruppo:
            attiva(form, form.TxtFields(3));
            QTest::keyClick(form.TxtFields(3), Qt::Key_F3);
            return "Cancellazione gruppo";
        case ComandoConDomanda::CancellaAlimento:
            dalMenuRecord(form, "mnuCancellaAlimento");
            return "Cancellazione Record";
        case ComandoConDomanda::InserisciPiatto:
            scriviInserimento(form, pasto, Giorno);
            sceltoPiatto(form, piatto);
            QTest::mouseClick(form.Command1(), Qt::LeftButton);
            return QString("Nuovo inserimento del ") + Giorno;
        }
        return {};
    }

    int righeDelFile(const QString &day)
    {
        return witness->scalar("SELECT count(*) FROM SchedaPranzo WHERE dataInserimento = ?", {day}).toInt();
    }

    // Every table an action of the sheet may write, as the file holds it.
    std::vector<std::vector<std::string>> tabelle()
    {
        return {tableRows(*witness, "SchedaPranzo"), tableRows(*witness, "Piatti"),
                tableRows(*witness, "Sostituisci"), tableRows(*witness, "GruppoPiattiSostituiti")};
    }

    // What the sheet shows of the day: each grid row's meal, food, kcal per
    // 100 g and the member's grams, the day totals and the meals' kcal.
    static std::vector<std::string> schermo(FrmOrvia2 &form)
    {
        QStringList shown;
        const QAbstractItemModel *grid = form.TDBGrid2()->model();
        for (int row = 0; row < grid->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 4; ++column)
                cells << grid->index(row, column).data().toString();
            shown << cells.join(" | ");
        }
        shown << "totals " + form.Text2()->text() + " " + form.Text3()->text();
        for (int label : {20, 21, 22, 23})
            shown << form.LbLabel(label)->text();
        return testi(shown);
    }

    // The same as the file holds it, read through the witness; a meal's kcal
    // as the sheet sums them, row by row in the day's order.
    std::vector<std::string> file(int member, const QString &day = Giorno)
    {
        QStringList rows;
        QStringList meals;
        QList<double> mealKcal;
        const QString grams = member == 2 ? "quantita2" : "quantita";
        for (const QVariantList &row : witness->query("SELECT PranzoCenaSpuntino, Alimento, KC100gr, " + grams +
                                                          " FROM SchedaPranzo WHERE dataInserimento = ? ORDER BY ID",
                                                      {day})) {
            const QString meal = row.value(0).toString();
            rows << meal + " | " + row.value(1).toString() + " | " + platform::Formats::number(row.value(2).toDouble()) +
                        " | " + platform::Formats::number(row.value(3).toDouble());
            if (!meals.contains(meal)) {
                meals << meal;
                mealKcal << 0;
            }
            mealKcal[meals.indexOf(meal)] += row.value(2).toDouble() / 100 * row.value(3).toDouble();
        }
        rows << "totals " + totaleDelFile(*witness, day, 1) + " " + totaleDelFile(*witness, day, 2);
        for (int i = 0; i < 4; ++i)
            rows << (i < mealKcal.size() ? platform::Formats::number(mealKcal[i]) : QString());
        return testi(rows);
    }

    // The rows and the day totals the sheet shows, without the meals' kcal,
    // which follow a food substitution only at the day's next loading.
    static std::vector<std::string> righeETotali(std::vector<std::string> shown)
    {
        shown.resize(shown.size() - 4);
        return shown;
    }

    static std::vector<std::string> testi(const QStringList &lines)
    {
        std::vector<std::string> texts;
        for (const QString &line : lines)
            texts.push_back(line.toStdString());
        return texts;
    }

    std::shared_ptr<db::Connection> witness;
};

} // namespace orvia::testing
