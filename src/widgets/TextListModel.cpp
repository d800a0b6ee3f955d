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
    // The combo asks for the text of no row (an invalid index) whenever no
    // day is current: that is no text, not a mistake to warn of.
    if (!index.isValid() || index.row() >= m_texts.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_texts.at(index.row());
}

} // namespace orvia::widgets
