#include "widgets/TextListModel.h"

namespace orvia::widgets {

TextListModel::TextListModel(QObject *parent) : QAbstractListModel(parent) {}

void TextListModel::setTexts(const db::TextList &texts)
{
    beginResetModel();
    m_texts = texts;
    endResetModel();
}

int TextListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_texts.size());
}

QVariant TextListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_texts.at(index.row());
}

} // namespace orvia::widgets
