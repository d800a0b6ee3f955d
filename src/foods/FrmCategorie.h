#pragma once

#include "recordform/FormSourceFile.h"
#include "recordform/RecordForm.h"

#include <memory>

class QLabel;

namespace orvia {

namespace widgets {
class DataCombo;
}

// The food card: the food table `Categorie` one food at a time on the
// generic data form, with the food's category in a combo fed by
// `CategorieMaster`. It offers no adding, duplicating or deleting of foods.
class FrmCategorie : public RecordForm
{
    Q_OBJECT

public:
    explicit FrmCategorie(AppContext &context, QWidget *parent = nullptr);

    // The categories behind the combo.
    std::shared_ptr<db::Recordset> CategorieMaster225Rs;

    widgets::DataCombo *DataCombo1() const { return m_combo; }
    QLabel *LbLabel(int index) const;

protected:
    void Form_Load() override;
    void formUnload() override;

private:
    // Runs one step of the load; a failure is logged and the load goes on.
    template<class Step>
    void guarded(Step &&step);

    widgets::DataCombo *m_combo = nullptr;
    QList<QLabel *> m_labels;
    FormSourceFile m_sourceFile;
};

} // namespace orvia
