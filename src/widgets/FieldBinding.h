#pragma once

#include "db/RecordsetListener.h"

#include <QLineEdit>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace orvia::db {
class Field;
class Recordset;
} // namespace orvia::db

namespace orvia::widgets {

// Text boxes bound to fields of a recordset's current record. Every move
// shows the new record; what the user types goes into the field at once and
// the recordset stores it as a pending change when it moves or updates. A
// box typed back to the text it was given takes back the value it was given,
// and a field back at the value the file holds is no change: a row whose
// boxes all show again what they were given stores nothing. A typed text the
// field refuses (letters in a number, a text too long) stays in its box, the
// field keeping the last value it took: Return, or leaving the box for
// another control of the window (not for a menu, the menu bar or a box),
// announces the refusal, and commit() tries the text again and throws it, so
// a window calls commit() before it moves the recordset and nothing typed is
// lost unseen. A window's own rule for a box (grams below 0) refuses a text
// the same way. A box takes no typing while nothing typed into it could be
// stored: while its recordset is read-only or shows no record (none at all,
// or the current one deleted); it takes typing again once a record is shown.
// A box waiting for a record is made read-only only as the user reaches it
// (the focus, a key, a click, a drop, its menu, an input method), so a move
// past the last record repaints no box for it.
class FieldBinding : public QObject, private db::RecordsetListener
{
    Q_OBJECT

public:
    explicit FieldBinding(QObject *parent = nullptr);
    ~FieldBinding() override;

    // Follows another recordset (the boxes stay bound to their fields by
    // name) and shows its current record; null unbinds every box's data.
    void setRecordset(std::shared_ptr<db::Recordset> recordset);
    const std::shared_ptr<db::Recordset> &recordset() const { return m_recordset; }
    // Lets go of the recordset and leaves the boxes as they are, for a window
    // being closed: its boxes are bound afresh when it opens again.
    void release();

    // Binds a box to a field by name and shows it. The box takes at most the
    // field's defined size of characters for a text (a memo keeps the box's
    // length), 10 for a date; it is read-only while the recordset is, or
    // shows no record. Throws db::Error when the recordset has no such field.
    void bind(QLineEdit *box, const QString &fieldName);
    void unbind(QLineEdit *box);
    // The field a box shows, or empty when it is not bound.
    QString fieldOf(const QLineEdit *box) const;

    // What a box may hold beyond what its field's type takes: given the
    // value the field would take from the typed text, why it is refused, or
    // empty. The refusal reads as the field's own, the text typed first:
    // a rule answering `non può essere negativa.` refuses "-5" as
    // `"-5" non può essere negativa.`. The rule stays with the box whatever
    // field it is bound to next.
    using Rule = std::function<QString(const QVariant &value)>;
    // What the field takes from a value its box's rule accepts, when not the
    // text as typed: a day typed 7/3/2021 is kept as 07/03/2021.
    using Form = std::function<QVariant(const QVariant &value)>;
    void setRule(QLineEdit *box, Rule rule, Form form = {});

    // Shows the current record in every box; empty boxes without one.
    void refresh();
    // Writes into their fields the typed texts not taken yet; throws the
    // first refusal (db::Error), its box keeping the text as typed.
    void commit();
    // True while some box holds a typed text its field refused.
    bool hasRefusedText() const;
    // A box holding a typed text its field refused, and why it was refused.
    struct RefusedText
    {
        QLineEdit *box = nullptr;
        long number = 0;
        QString description;
    };
    // The boxes holding a typed text their field refused, in binding order:
    // the first is the one commit() throws for.
    QList<RefusedText> refusedTexts() const;
    // Drops what was typed into the box: it shows again the text it was
    // given, and its field takes back the value it held then.
    void giveBack(QLineEdit *box);
    // Whether the box's text differs from what it showed when its record was
    // shown; false for a box that is not bound.
    bool isChanged(const QLineEdit *box) const;
    // Whether the box takes no typing only because no record is shown: it
    // takes typing again, with the limits of its field, once one is.
    bool waitsForRecord(const QLineEdit *box) const;

signals:
    // The user left a box whose text its field refuses, or pressed Return in
    // it; the box keeps the text.
    void valueRefused(QLineEdit *box, long number, const QString &description);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Binding
    {
        QPointer<QLineEdit> box;
        const QObject *object = nullptr; // the box, for telling it apart while it is destroyed
        QString fieldName;
        int field = -1;
        bool refused = false;
        long refusalNumber = 0;      // why the typed text was refused
        QString refusal;
        bool lockedHere = false;     // made read-only here: nothing typed could be stored
        bool waitsForRecord = false; // takes no typing only for want of a record shown
        QString shown;               // the text the record gave the box
        QVariant shownValue;         // the field's value then
    };

    void moveComplete(db::Recordset &) override;
    void fieldChanged(db::Recordset &, int field) override;
    void recordChanged(db::Recordset &) override;

    // Tries the box's refused text again and announces the refusal.
    void announceRefusal(QLineEdit *box);
    void resolve(Binding &binding);
    // Lets the box take typing exactly while what is typed can be stored.
    void lock(Binding &binding);
    // Makes a box waiting for a record read-only, as an event that could
    // bring typing reaches it; whether it waits for one.
    bool lockWaiting(QObject *box);
    bool showsRecord() const;
    void show(Binding &binding);
    // Assigns the box's text to its field; throws db::Error when refused.
    void write(Binding &binding);
    // What the field takes from the box's text; throws db::Error when the
    // box's rule refuses it.
    QVariant applyRule(const Binding &binding, const db::Field &field) const;
    Binding *find(const QLineEdit *box);
    const Binding *find(const QLineEdit *box) const;

    std::shared_ptr<db::Recordset> m_recordset;
    QList<Binding> m_bindings;
    struct BoxRule
    {
        Rule rule;
        Form form;
    };
    QHash<const QObject *, BoxRule> m_rules;
    const QLineEdit *m_writing = nullptr;
};

} // namespace orvia::widgets
