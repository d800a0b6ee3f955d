#pragma once

#include <QList>
#include <QStatusBar>
#include <QString>

class QLabel;

namespace orvia::widgets {

// The function-key bar of the data windows: a status bar of clickable
// panels. A disabled panel looks greyed but still reports its clicks, so the
// window can answer them with a beep.
class KeyBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit KeyBar(QWidget *parent = nullptr);

    // Adds a panel at the end and answers its index. The label carries
    // objectName when given, else "Panel(index)".
    int addPanel(const QString &text, const QString &toolTip = {}, const QString &objectName = {});

    int count() const { return int(m_panels.size()); }
    QLabel *panel(int index) const;
    QString text(int index) const;
    // The first panel whose text is exactly this one, or -1.
    int indexOf(const QString &text) const;

    void setPanelEnabled(int index, bool enabled);
    bool isPanelEnabled(int index) const;
    // A hidden panel takes no room and cannot be clicked.
    void setPanelVisible(int index, bool visible);
    bool isPanelVisible(int index) const;

signals:
    // A click on a panel, enabled or not.
    void panelClicked(int index, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QLabel *> m_panels;
    QList<bool> m_visible;
};

} // namespace orvia::widgets
