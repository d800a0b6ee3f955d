#pragma once

#include "platform/Form.h"

class QAction;

namespace orvia {

struct AppContext;
class CreaGruppoFrame;

// The alternative-group window "Crea Gruppo dei piatti alternativi": creates
// a dish joined to the alternatives of an existing one, and removes duplicate
// pairs of GruppoPiattiSostituiti with "Utility" > "Cancella Doppione".
class CreaGruppo : public platform::Form
{
    Q_OBJECT

public:
    static inline const QString Nome = QStringLiteral("CreaGruppo");

    explicit CreaGruppo(AppContext &ctx, QWidget *parent = nullptr);

    // The window through the registry: made at its first reference.
    static CreaGruppo &ref(AppContext &ctx);

    CreaGruppoFrame *Frame2() const { return m_frame2; }
    QAction *mnuCancella() const { return m_mnuCancella; }

    void mnuCancella_Click();

protected:
    // Every opening shows the controls as designed.
    void formLoad() override;

private:
    AppContext &m_ctx;
    CreaGruppoFrame *m_frame2 = nullptr;
    QAction *m_mnuCancella = nullptr;
};

} // namespace orvia
