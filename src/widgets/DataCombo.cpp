/*
 * Two combo boxes for bound windows. DataCombo lists one field of a row-source recordset and keeps
 * each row's bound column as the item's data. It listens to a data-source recordset: a user's
 * choice writes the item data into the data field, and every move, field change or record change
 * selects the matching item again. DayCombo shows day texts through a text model and sizes itself
 * from one sample date rather than from its items.
 */
#include "widgets/DataCombo.h"

#include "db/Error.h"
#include "db/Recordset.h"
#include "widgets/CellText.h"
#include "widgets/ItemShown.h"
#include "widgets/SameValue.h"
#include "widgets/TextListModel.h"

#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>

namespace orvia::widgets {

DataCombo::DataCombo(QWidget *parent)
    : QComboBox(parent)
{
    // activated comes only from the user, so the index changes that showField makes never write
    // back into the data field.
    connect(this, &QComboBox::activated, this, &DataCombo::choose);
}

DataCombo::~DataCombo()
{
    // Both recordsets are shared and may outlive the combo, so it stops listening before it is
    // destroyed.
    if (m_rowSource)
        m_rowSource->removeListener(this);
    if (m_dataSource)
        m_dataSource->removeListener(this);
}

void DataCombo::setRowSource(std::shared_ptr<db::Recordset> rowSource, const QString &listField,
                             const QString &boundColumn)
{
    if (m_rowSource)
        m_rowSource->removeListener(this);
    m_rowSource = std::move(rowSource);
    m_listField = listField;
    m_boundColumn = boundColumn;
    if (m_rowSource)
        m_rowSource->addListener(this);
    refill();
}

void DataCombo::setDataSource(std::shared_ptr<db::Recordset> dataSource, const QString &dataField)
{
    if (m_dataSource)
        m_dataSource->removeListener(this);
    m_dataSource = std::move(dataSource);
    m_dataField = dataField;
    m_dataIndex = -1;
    if (m_dataSource) {
        // The index is looked up once, so fieldChanged and showField compare and read without a
        // name lookup.
        m_dataIndex = m_dataSource->field(dataField).index();
        m_dataSource->addListener(this);
    }
    showField();
}

void DataCombo::refill()
{
    // Clearing and adding move the current index; signals stay quiet until showField picks the
    // item.
    const QSignalBlocker quiet(this);
    clear();
    if (m_rowSource) {
        const int list = m_rowSource->field(m_listField).index();
        const int bound = m_rowSource->field(m_boundColumn).index();
        // The list column's type lets cellText show SINGLE values with the digits they hold.
        const int listType = m_rowSource->field(list).Type();
        for (int row = 0; row < m_rowSource->RecordCount(); ++row)
            addItem(cellText(m_rowSource->valueAt(row, list), listType), m_rowSource->valueAt(row, bound));
    }
    showField();
}

db::TextAsRead DataCombo::textAsRead() const
{
    const QString text = currentText();
    if (!m_rowSource)
        return text;
    const int item = itemShown(*this);
    // The items are the row source's rows in its order, as refill read them.
    if (item < 0 || item >= m_rowSource->RecordCount())
        return text;
    return db::TextAsRead::fromStored(m_rowSource->storedValueAt(item, m_rowSource->fieldIndex(m_listField)))
        .ifShowing(text);
}

QVariant DataCombo::boundValue() const
{
    // With no item chosen, the answer is a Null QVariant, not the data of some item.
    return currentIndex() >= 0 ? currentData() : QVariant();
}

void DataCombo::setBoundValue(const QVariant &value)
{
    if (!m_dataSource)
        return;
    try {
        m_dataSource->field(m_dataIndex).setValue(value);
    } catch (const db::Error &) {
        // Showing the field again before rethrowing puts the combo back on the stored value once
        // the field refuses the new one.
        showField();
        throw;
    }
    showField();
}

void DataCombo::moveComplete(db::Recordset &recordset)
{
    if (&recordset == m_dataSource.get())
        showField();
}

void DataCombo::fieldChanged(db::Recordset &recordset, int field)
{
    if (&recordset == m_dataSource.get() && field == m_dataIndex)
        showField();
}

void DataCombo::recordChanged(db::Recordset &recordset)
{
    if (&recordset == m_dataSource.get())
        showField();
}

void DataCombo::showField()
{
    int index = -1;
    // At BOF or EOF there is no current record, so the index stays -1 and the combo shows no item.
    if (m_dataSource && m_dataIndex >= 0 && !m_dataSource->isBOF() && !m_dataSource->isEOF()) {
        try {
            const QVariant value = m_dataSource->field(m_dataIndex).Value();
            // The first item whose data matches wins; when the bound column has duplicates, the
            // earliest row is shown.
            for (int i = 0; index < 0 && i < count(); ++i)
                if (sameValue(itemData(i), value))
                    index = i;
        } catch (const db::Error &) {
            // A deleted current record shows no item.
        }
    }
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
}

void DataCombo::choose(int index)
{
    // Index -1 means nothing was chosen; with no data source there is nowhere to write.
    if (index < 0 || !m_dataSource)
        return;
    try {
        setBoundValue(itemData(index));
    } catch (const db::Error &error) {
        // The refusal leaves as a signal, so no exception escapes the Qt slot.
        emit valueRefused(error.number(), error.description());
    }
}

DayCombo::DayCombo(QWidget *parent) : QComboBox(parent), m_days(new TextListModel(this))
{
    setModel(m_days);
}

void DayCombo::setDays(const db::TextList &days)
{
    m_days->setTexts(days);
}

void DayCombo::showDay(const QString &day)
{
    const QSignalBlocker quiet(this);
    // Exact, case-sensitive match; a day that is not listed gives -1, which clears the current
    // item.
    const int item = findText(day, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (currentIndex() != item)
        setCurrentIndex(item);
    // Setting index -1 empties the edit text, so the day is written back by hand.
    if (currentText() != day)
        setEditText(day);
}

QSize DayCombo::sizeHint() const
{
    // The contents a combo measures for its widest item, with a day text of
    // wide digits standing for every item.
    const QFontMetrics metrics = fontMetrics();
    // The height is the font's line height rounded up, at least 14, plus 2.
    const QSize contents(metrics.boundingRect(QStringLiteral("00/00/0000")).width(),
                         qMax(qCeil(QFontMetricsF(metrics).height()), 14) + 2);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
}

QSize DayCombo::minimumSizeHint() const
{
    // The same as sizeHint, so a layout never squeezes the combo below one whole day text.
    return sizeHint();
}

} // namespace orvia::widgets
