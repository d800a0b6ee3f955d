#pragma once

#include <QFont>
#include <QLabel>
#include <QStaticText>

namespace orvia::widgets {

// A label of fixed text beside a box: its text is laid out once and painted
// from that layout, with the very pixels a label paints, instead of being
// shaped anew at every paint. A caption that is not plain text on one line
// without frame, margin, indent, mnemonic or style sheet, or is disabled,
// paints as any label does.
class Caption : public QLabel
{
public:
    explicit Caption(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool paintsAsPlainLine() const;

    QStaticText m_layout;
    QFont m_layoutFont;
};

} // namespace orvia::widgets
