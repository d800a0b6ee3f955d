#pragma once

#include "platform/FileAsRead.h"
#include "platform/Form.h"

#include <QUrl>
#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace orvia {

struct AppContext;

// The household profile window "Anagrafica di 1 o 2 componenti nucleo
// familiare": start date, name, start weight and daily kcal target of one or
// two members, saved to ini/Anagrafica.txt and the shared profile strings,
// with a daily-kcal calculator that hands its result to a chosen member.
class FrmAnagrafica : public platform::Form
{
    Q_OBJECT

public:
    static inline const QString InterruttoreCalorie = QStringLiteral("INI/Calorie.ini");

    explicit FrmAnagrafica(AppContext &ctx, QWidget *parent = nullptr);

    static FrmAnagrafica &ref(AppContext &ctx);

    // Saves the eight boxes ("Registra nuovi dati"); false when a value is
    // refused, the file cannot be written or another program saved the
    // profile since the window read it, which is told once the event at hand
    // is over, the window staying open.
    bool Command3_Click();

    // How an outside address is opened (the desktop's browser by default);
    // false when nothing could open it.
    void setApriIndirizzo(std::function<bool(const QUrl &)> open) { m_apriIndirizzo = std::move(open); }

protected:
    void formLoad() override;
    // The profile as the file holds it now, in the boxes and the shared
    // profile strings.
    void showFile() override;

private:
    void buildUi();
    QWidget *buildFrame4();
    void mnuChiudi_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    // Why the eight boxes were not saved, and the box to correct (none when
    // the file could not be written); an empty reason when they were saved.
    struct Rifiuto
    {
        QString motivo;
        QLineEdit *casella = nullptr;
        // Another program saved the profile since the window read it.
        bool altroProgramma = false;
    };
    Rifiuto salva();
    // Tells, once the event at hand is over, why the profile was not saved.
    void avvisaRifiuto(const Rifiuto &rifiuto, const QString &text);
    void mostraMembro(int member);
    bool avvisa(const QString &text, const QString &title = QStringLiteral("Anagrafica"));

    AppContext &m_ctx;
    // Text1 .. Text11 by number; [0] unused.
    QLineEdit *m_text[12] = {};
    QGroupBox *m_frame1 = nullptr;
    QGroupBox *m_frame2 = nullptr;
    QGroupBox *m_frame4 = nullptr;
    QRadioButton *m_maschio = nullptr;
    QRadioButton *m_femmina = nullptr;
    QCheckBox *m_attivita[4] = {};
    std::function<bool(const QUrl &)> m_apriIndirizzo;
    // The profile file as the boxes were last filled from it or saved to it,
    // read at every load, which comes before any save.
    std::optional<platform::FileAsRead> m_profiloLetto;
};

} // namespace orvia
