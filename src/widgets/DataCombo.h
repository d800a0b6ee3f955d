#pragma once

#include "db/RecordsetListener.h"
#include "db/TextAsRead.h"

#include <QComboBox>
#include <QVariant>
#include <memory>

namespace orvia::db {
class Recordset;
class TextList;
} // namespace orvia::db

namespace orvia::widgets {

class TextListModel;

// A combo filled from a recordset and bound to a field of another: the list
// shows the list field of every row of the row source; choosing an item
// writes its bound column into the data field of the data source's current
// record, and every move of the data source shows the item whose bound
// column matches that field (no item when none does).
class DataCombo : public QComboBox, private db::RecordsetListener
{
    Q_OBJECT

public:
    explicit DataCombo(QWidget *parent = nullptr);
    ~DataCombo() override;

    // Reads the list from the row source.
    // Throws db::Error when a field is missing.
    void setRowSource(std::shared_ptr<db::Recordset> rowSource, const QString &listField,
                      const QString &boundColumn);
    // Binds the combo to a field of the data source's current record.
    // Throws db::Error when the field is missing.
    void setDataSource(std::shared_ptr<db::Recordset> dataSource, const QString &dataField);
    // Reads the row source again (after it was requeried, filtered or sorted).
    void refill();

    // The text shown as the file holds it: the list field of the item that
    // shows it (the current one, else the first), as its row source holds
    // it, or the text itself when no item shows it (one typed).
    db::TextAsRead textAsRead() const;

    // The bound column of the chosen item; Null when none is chosen.
    QVariant boundValue() const;
    // Writes a bound value into the data field, as choosing its item does.
    // Throws db::Error when the field refuses it.
    void setBoundValue(const QVariant &value);

signals:
    // A chosen item whose value the data field refused; the combo shows the
    // field's value again.
    void valueRefused(long number, const QString &description);

private:
    void moveComplete(db::Recordset &recordset) override;
    void fieldChanged(db::Recordset &recordset, int field) override;
    void recordChanged(db::Recordset &recordset) override;

    void showField();
    void choose(int index);

    std::shared_ptr<db::Recordset> m_rowSource;
    QString m_listField;
    QString m_boundColumn;
    std::shared_ptr<db::Recordset> m_dataSource;
    QString m_dataField;
    int m_dataIndex = -1;
};

// An editable combo of day texts ("dd/mm/yyyy"), sized as a combo sized to
// its widest item would be when every item is a day text. The size comes
// from one sample text: ten years of days are not measured one by one. Its
// list is a list of texts, not an item object per day.
class DayCombo : public QComboBox
{
public:
    explicit DayCombo(QWidget *parent = nullptr);

    // The days listed, in their order, in place of the earlier ones; the
    // first becomes current.
    void setDays(const db::TextList &days);
    // Names the day without telling anyone: its text, and its item when it
    // is listed (no item when it is not), so that the list opens and the
    // wheel turns from it.
    void showDay(const QString &day);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    TextListModel *m_days;
};

} // namespace orvia::widgets
