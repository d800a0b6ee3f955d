#pragma once

#include "db/TextList.h"

#include <QAbstractListModel>

namespace orvia::widgets {

// A list model of the texts of a db::TextList, each made as it is shown: a
// combo of fifty years of days holds no object per day.
class TextListModel : public QAbstractListModel
{
public:
    explicit TextListModel(QObject *parent = nullptr);

    // The texts listed, in place of the earlier ones.
    void setTexts(const db::TextList &texts);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    db::TextList m_texts;
};

} // namespace orvia::widgets
