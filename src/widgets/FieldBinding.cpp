#include "widgets/FieldBinding.h"

#include "db/ColumnType.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "widgets/CellText.h"
#include "widgets/LeavingFocus.h"

#include <QEvent>
#include <QLineEdit>
#include <utility>

namespace orvia::widgets {

namespace {
// Characters of a date as dd/MM/yyyy.
constexpr int DateLength = 10;

// The events through which a box could take typing: the user reaching it
// with the focus, keys (their shortcuts included), an input method, the
// mouse (a middle click pastes), a drop, its context menu.
bool mayBringTyping(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

db::Error fieldNotFound(const QString &name)
{
    return db::Error(db::Error::FieldNotFound, QStringLiteral("Campo %1 non trovato nel recordset.").arg(name));
}

// The same value of the same type: what the file holds, to the last bit.
bool identical(const QVariant &a, const QVariant &b)
{
    if (db::isNullValue(a) || db::isNullValue(b))
        return db::isNullValue(a) && db::isNullValue(b);
    return a.metaType() == b.metaType() && a == b;
}
} // namespace

FieldBinding::FieldBinding(QObject *parent)
    : QObject(parent)
{
}

FieldBinding::~FieldBinding()
{
    if (m_recordset)
        m_recordset->removeListener(this);
}

void FieldBinding::setRecordset(std::shared_ptr<db::Recordset> recordset)
{
    if (m_recordset)
        m_recordset->removeListener(this);
    m_recordset = std::move(recordset);
    if (m_recordset)
        m_recordset->addListener(this);
    for (Binding &binding : m_bindings)
        resolve(binding);
    refresh();
}

void FieldBinding::release()
{
    if (m_recordset)
        m_recordset->removeListener(this);
    m_recordset.reset();
    for (Binding &binding : m_bindings)
        binding.field = -1;
}

void FieldBinding::bind(QLineEdit *box, const QString &fieldName)
{
    // A box bound again to the field it shows needs nothing more: binding it
    // anew would only set the same text again.
    if (const Binding *bound = find(box);
        bound && m_recordset && bound->field >= 0 && !bound->refused && bound->fieldName == fieldName)
        return;
    unbind(box);
    if (m_recordset && m_recordset->fieldIndex(fieldName) < 0)
        throw fieldNotFound(fieldName);
    m_bindings.append(Binding{box, box, fieldName});
    Binding &added = m_bindings.last();
    resolve(added);
    show(added);
    // Every keystroke goes into the field; half-typed texts ("-", "1,") may
    // be refused on the way, which is news only when the user leaves the box.
    connect(box, &QLineEdit::textEdited, this, [this, box] {
        if (Binding *edited = find(box)) {
            try {
                write(*edited);
            } catch (const db::Error &) {
                // kept as refused; announced when editing finishes
            }
        }
    });
    connect(box, &QLineEdit::returnPressed, this, [this, box] { announceRefusal(box); });
    box->installEventFilter(this);
    // A box being destroyed is no longer a QLineEdit: it is compared as the
    // QObject it still is, never through its QPointer.
    connect(box, &QObject::destroyed, this, [this](QObject *gone) {
        m_bindings.removeIf([gone](const Binding &b) { return b.box.isNull() || b.object == gone; });
    });
}

void FieldBinding::unbind(QLineEdit *box)
{
    const Binding *bound = find(box);
    if (!bound)
        return;
    // The box goes back as the window made it: a lock of the binding's own
    // would read as the window's, and stay on the box bound anew.
    if (bound->lockedHere)
        box->setReadOnly(false);
    disconnect(box, nullptr, this, nullptr);
    box->removeEventFilter(this);
    m_bindings.removeIf([box](const Binding &b) { return b.box == box; });
}

bool FieldBinding::eventFilter(QObject *watched, QEvent *event)
{
    // A box waiting for a record is locked as the user reaches it; it then
    // handles the event as the read-only box it now is: every way of typing,
    // pasting or dropping is refused by its own rules. Only an input
    // method's text would still go in (a read-only box turns its input
    // method off, so none is sent to it once it has the focus): it is
    // dropped here.
    if (mayBringTyping(event) && lockWaiting(watched)) {
        if (event->type() == QEvent::InputMethod)
            return true;
    }
    if (leavesForAnotherControl(event)) {
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            announceRefusal(box);
    }
    return QObject::eventFilter(watched, event);
}

void FieldBinding::announceRefusal(QLineEdit *box)
{
    Binding *edited = find(box);
    if (!edited || !edited->refused)
        return;
    try {
        write(*edited);
    } catch (const db::Error &error) {
        emit valueRefused(box, error.number(), error.description());
    }
}

void FieldBinding::setRule(QLineEdit *box, Rule rule, Form form)
{
    if (!m_rules.contains(box))
        connect(box, &QObject::destroyed, this, [this](QObject *gone) { m_rules.remove(gone); });
    m_rules.insert(box, {std::move(rule), std::move(form)});
}

QVariant FieldBinding::applyRule(const Binding &binding, const db::Field &field) const
{
    const QString text = binding.box->text();
    const auto rule = m_rules.constFind(binding.object);
    if (rule == m_rules.constEnd() || !rule->rule)
        return text;
    // The value the field would take: a text it refuses is refused as always.
    const db::ColumnType type{field.Type(), field.DefinedSize(), field.isAutoNumber()};
    const QVariant value = db::convertForColumn(type, field.Name(), text);
    const QString why = rule->rule(value);
    if (!why.isEmpty())
        throw db::Error(db::Error::ValueRefused, db::quotedValue(text) + QLatin1Char(' ') + why);
    return rule->form ? rule->form(value) : QVariant(text);
}

QString FieldBinding::fieldOf(const QLineEdit *box) const
{
    const Binding *binding = find(box);
    return binding ? binding->fieldName : QString();
}

void FieldBinding::refresh()
{
    for (Binding &binding : m_bindings)
        show(binding);
}

void FieldBinding::commit()
{
    for (Binding &binding : m_bindings)
        if (binding.refused && !binding.box.isNull())
            write(binding);
}

bool FieldBinding::hasRefusedText() const
{
    return std::any_of(m_bindings.begin(), m_bindings.end(),
                       [](const Binding &b) { return b.refused && !b.box.isNull(); });
}

QList<FieldBinding::RefusedText> FieldBinding::refusedTexts() const
{
    QList<RefusedText> refused;
    for (const Binding &binding : m_bindings)
        if (binding.refused && !binding.box.isNull())
            refused.append({binding.box.data(), binding.refusalNumber, binding.refusal});
    return refused;
}

void FieldBinding::giveBack(QLineEdit *box)
{
    Binding *binding = find(box);
    if (!binding || binding->box.isNull())
        return;
    binding->box->setText(binding->shown);
    if (m_recordset && binding->field >= 0 && m_recordset->editMode() != db::Recordset::EditMode::None)
        write(*binding);
    binding->refused = false;
}

bool FieldBinding::isChanged(const QLineEdit *box) const
{
    const Binding *binding = find(box);
    return binding && !binding->box.isNull() && binding->box->text() != binding->shown;
}

bool FieldBinding::waitsForRecord(const QLineEdit *box) const
{
    const Binding *binding = find(box);
    return binding && binding->waitsForRecord;
}

void FieldBinding::moveComplete(db::Recordset &)
{
    refresh();
}

void FieldBinding::fieldChanged(db::Recordset &, int field)
{
    for (Binding &binding : m_bindings)
        if (binding.field == field && binding.box != m_writing)
            show(binding);
}

void FieldBinding::recordChanged(db::Recordset &)
{
    refresh();
}

void FieldBinding::resolve(Binding &binding)
{
    binding.field = m_recordset ? m_recordset->fieldIndex(binding.fieldName) : -1;
    if (binding.box.isNull() || binding.field < 0)
        return;
    const db::Field field = m_recordset->field(binding.field);
    if (db::isTextType(field.Type()) && field.DefinedSize() < db::MemoSize)
        binding.box->setMaxLength(field.DefinedSize());
    else if (field.Type() == db::AdoType::Date)
        binding.box->setMaxLength(DateLength);
}

bool FieldBinding::showsRecord() const
{
    return m_recordset && !m_recordset->isBOF() && !m_recordset->isEOF() && !m_recordset->isCurrentDeleted();
}

void FieldBinding::lock(Binding &binding)
{
    // Nothing typed into a box of a read-only recordset, or with no record
    // to go into, could be stored: such a box takes no typing, so nothing
    // typed waits to be refused at the next day, record or closing, and gets
    // it back once it can. A box the window made read-only stays so. A box
    // waiting for a record is locked only when the user reaches it: a move
    // past the last record and back would otherwise repaint every box twice.
    const bool storable = m_recordset && m_recordset->isUpdatable();
    const bool windowsOwn = binding.box->isReadOnly() && !binding.lockedHere;
    binding.waitsForRecord = storable && !showsRecord() && !windowsOwn;
    if (!storable && !binding.box->isReadOnly()) {
        binding.box->setReadOnly(true);
        binding.lockedHere = true;
    } else if (storable && !binding.waitsForRecord && binding.lockedHere) {
        binding.box->setReadOnly(false);
        binding.lockedHere = false;
    }
}

bool FieldBinding::lockWaiting(QObject *box)
{
    auto *lineEdit = qobject_cast<QLineEdit *>(box);
    Binding *binding = lineEdit ? find(lineEdit) : nullptr;
    if (!binding || !binding->waitsForRecord)
        return false;
    if (!lineEdit->isReadOnly()) {
        lineEdit->setReadOnly(true);
        binding->lockedHere = true;
    }
    return true;
}

void FieldBinding::show(Binding &binding)
{
    binding.refused = false;
    if (binding.box.isNull())
        return;
    lock(binding);
    QString text;
    QVariant value;
    if (m_recordset && binding.field >= 0 && !m_recordset->isBOF() && !m_recordset->isEOF()) {
        try {
            const db::Field field = m_recordset->field(binding.field);
            value = field.Value();
            text = cellText(value, field.Type());
        } catch (const db::Error &) {
            // The current record was deleted: nothing to show until a move.
        }
    }
    binding.box->setText(text);
    binding.shown = binding.box->text();
    binding.shownValue = value;
}

void FieldBinding::write(Binding &binding)
{
    const auto refuse = [&binding](const db::Error &error) {
        binding.refused = true;
        binding.refusalNumber = error.number();
        binding.refusal = error.description();
    };
    if (!m_recordset || binding.field < 0) {
        const db::Error error = fieldNotFound(binding.fieldName);
        refuse(error);
        throw error;
    }
    const QLineEdit *outer = std::exchange(m_writing, binding.box.data());
    try {
        db::Field field = m_recordset->field(binding.field);
        if (binding.box->text() != binding.shown || m_recordset->editMode() == db::Recordset::EditMode::Add)
            field.setValue(applyRule(binding, field));
        else if (identical(binding.shownValue, field.OriginalValue()))
            m_recordset->restoreField(binding.field);
        else
            field.setValue(binding.shownValue);
    } catch (const db::Error &error) {
        m_writing = outer;
        refuse(error);
        throw;
    } catch (...) {
        m_writing = outer;
        binding.refused = true;
        throw;
    }
    m_writing = outer;
    binding.refused = false;
}

FieldBinding::Binding *FieldBinding::find(const QLineEdit *box)
{
    return const_cast<Binding *>(std::as_const(*this).find(box));
}

const FieldBinding::Binding *FieldBinding::find(const QLineEdit *box) const
{
    for (const Binding &binding : m_bindings)
        if (binding.box == box)
            return &binding;
    return nullptr;
}

} // namespace orvia::widgets
