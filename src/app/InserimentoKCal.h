#pragma once

#include "platform/Form.h"

class QLabel;
class QPushButton;

namespace orvia {

struct AppContext;

// The member chooser "Inserimento Kcal": a question and one button per
// member, captioned with the saved names; the pressed button's caption goes
// into MembroScelto, which stays empty when the chooser is closed.
class InserimentoKCal : public platform::Form
{
    Q_OBJECT

public:
    explicit InserimentoKCal(AppContext &ctx, QWidget *parent = nullptr);

    // The chooser through the registry, loaded anew with the question set.
    static InserimentoKCal &conDomanda(AppContext &ctx, const QString &domanda);

protected:
    void formLoad() override;

private:
    void scegli(QPushButton *button);

    AppContext &m_ctx;
    QLabel *m_label1 = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
};

} // namespace orvia
