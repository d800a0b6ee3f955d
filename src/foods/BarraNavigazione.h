#pragma once

#include <QWidget>

class QLabel;

namespace orvia {

enum class NavigationMove;

// The navigation box `picStatBox` of the dish windows: the picture buttons
// `cmdFirst`, `cmdPrevious`, `cmdNext`, `cmdLast` around the position label
// `lblStatus`.
class BarraNavigazione : public QWidget
{
    Q_OBJECT

public:
    explicit BarraNavigazione(QWidget *parent = nullptr);

    QLabel *lblStatus() const { return m_lblStatus; }

signals:
    void mossa(NavigationMove move);

private:
    QLabel *m_lblStatus = nullptr;
};

} // namespace orvia
