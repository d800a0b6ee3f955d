#pragma once

#include "platform/Form.h"

class QLabel;
class QPushButton;

namespace orvia {

struct AppContext;

// The member chooser "Inserimento Kcal": a question and a button for each
// member that has a name, captioned with it. The pressed button's name goes
// into MembroScelto, and the chooser keeps which member it was; closed
// without a choice, MembroScelto stays empty and no member is chosen.
class InserimentoKCal : public platform::Form
{
    Q_OBJECT

public:
    explicit InserimentoKCal(AppContext &ctx, QWidget *parent = nullptr);

    // The chooser through the registry, loaded anew with the question set and
    // the members' names as they stand now; a member whose name is empty or
    // blank gets no button.
    static InserimentoKCal &conDomanda(AppContext &ctx, const QString &domanda, const QString &nome1,
                                       const QString &nome2);

    // The member whose button was pressed at the last showing (1 or 2), or 0.
    int membroScelto() const { return m_membroScelto; }

protected:
    void formLoad() override;

private:
    void scegli(int membro);

    AppContext &m_ctx;
    QLabel *m_label1 = nullptr;
    QPushButton *m_command[2] = {};
    QString m_nomi[2];
    int m_membroScelto = 0;
};

} // namespace orvia
