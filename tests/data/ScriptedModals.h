#pragma once

#include "data/AppContext.h"
#include "platform/Form.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace orvia::testing {

// Answers the modal windows of a test in the order they come, each named by
// its objectName: each expected window is shown (not modally), handed to its
// action, which works it as a user would, and closed as Esc closes it when
// the action leaves it open. A window nobody expected fails the test and is
// closed the same way; one expected and never shown fails it at the end.
class ScriptedModals
{
public:
    using Action = std::function<void(platform::Form &)>;

    void install(AppContext &ctx)
    {
        ctx.mostraModale = [this](platform::Form &form) { return show(form); };
    }

    ScriptedModals &expect(const QString &objectName, Action action = {})
    {
        m_queue.push_back({objectName, std::move(action)});
        return *this;
    }

    // The windows shown so far, by objectName.
    const QStringList &shown() const { return m_shown; }
    qsizetype pending() const { return qsizetype(m_queue.size()); }

    ~ScriptedModals()
    {
        for (const auto &left : m_queue)
            ADD_FAILURE() << "expected window never shown: " << left.name.toStdString();
    }

private:
    struct Expected
    {
        QString name;
        Action action;
    };

    int show(platform::Form &form)
    {
        m_shown << form.objectName();
        form.setResult(0);
        form.show();
        if (m_queue.empty() || m_queue.front().name != form.objectName()) {
            ADD_FAILURE() << "unexpected window shown: " << form.objectName().toStdString();
        } else {
            const Expected expected = std::move(m_queue.front());
            m_queue.pop_front();
            if (expected.action)
                expected.action(form);
        }
        if (form.isVisible())
            form.reject();
        return form.result();
    }

    std::deque<Expected> m_queue;
    QStringList m_shown;
};

} // namespace orvia::testing
