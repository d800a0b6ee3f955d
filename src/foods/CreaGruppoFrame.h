#pragma once

#include "foods/CreaGruppoPiatto.h"

#include <QFrame>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvia::db {
class Recordset;
}
namespace orvia::widgets {
class DataCombo;
}

namespace orvia {

struct AppContext;

// The new-dish controls (frame `Frame2`): the name, the type and category
// lists, the dish whose group the new dish joins, "Inserisci Nuovo piatto"
// and "Annulla". The alternative-group window shows it always; the dish
// editor shows it on "New Ricetta" and also joins the new dish to the
// associated dish itself (setAncheAssociato).
class CreaGruppoFrame : public QFrame
{
    Q_OBJECT

public:
    explicit CreaGruppoFrame(AppContext &ctx, QWidget *parent = nullptr);
    ~CreaGruppoFrame() override;

    void setAncheAssociato(bool anche) { m_ancheAssociato = anche; }
    // The controls as designed: no name, "Colazione", "Bevanda", no dish list.
    void reset();

    QLineEdit *Text1() const { return m_text1; }
    QComboBox *ComboTipo() const { return m_comboTipo; }
    QComboBox *ComboCategoria() const { return m_comboCategoria; }
    widgets::DataCombo *DataCombo2() const { return m_dataCombo2; }

    // The handlers, also for a window that drives the frame.
    void ComboTipo_Click();
    void ComboCategoria_Click();
    void Command3_Click();

signals:
    // The dish was created with its pairs.
    void piattoInserito(const QString &nome);
    // The question was answered No. A blank name or refused writes emit
    // nothing: the frame stays as it is for another try.
    void piattoNonInserito();
    // "Annulla" was pressed.
    void annulla();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void riempiElenco(CreaGruppoPiatto::Evento evento);

    AppContext &m_ctx;
    bool m_ancheAssociato = false;
    std::shared_ptr<db::Recordset> m_elenco; // the list of DataCombo2
    // The event that filled it last; none since the frame was reset.
    std::optional<CreaGruppoPiatto::Evento> m_evento;
    QLineEdit *m_text1 = nullptr;
    QComboBox *m_comboTipo = nullptr;
    QComboBox *m_comboCategoria = nullptr;
    widgets::DataCombo *m_dataCombo2 = nullptr;
};

} // namespace orvia
