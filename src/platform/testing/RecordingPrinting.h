#pragma once

#include "platform/Printing.h"

#include <QStringList>

namespace orvia::platform::testing {

// Records set-ups and printed windows (by objectName); prints nothing.
class RecordingPrinting : public Printing
{
public:
    bool setup(QWidget *parent) override;
    bool printWindow(QWidget *window) override;
    QString lastError() const override { return m_error; }

    int setups() const { return m_setups; }
    const QStringList &printedWindows() const { return m_printed; }
    void setSetupAnswer(bool answer) { m_setupAnswer = answer; }
    // An empty reason prints; any other makes printWindow fail with it.
    void setPrintFailure(const QString &reason) { m_failure = reason; }

private:
    int m_setups = 0;
    bool m_setupAnswer = true;
    QStringList m_printed;
    QString m_failure;
    QString m_error;
};

} // namespace orvia::platform::testing
