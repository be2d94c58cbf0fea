#include "ui/flat_button.h"

#include <QPainter>
#include <QStyle>

namespace springcheck::ui {

FlatButton::FlatButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void FlatButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect face = rect();
    painter.fillRect(face, palette().color(QPalette::Button));

    // Raised: light top and left, dark bottom and right; pressed the other way round.
    const bool down = isDown() || isChecked();
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Shadow);
    const QRect edge = face.adjusted(0, 0, -1, -1);
    painter.setPen(down ? dark : light);
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    painter.setPen(down ? light : dark);
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());

    QRect textArea = face;
    if (down) textArea.translate(1, 1);
    style()->drawItemText(&painter, textArea, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), text(), QPalette::ButtonText);

    if (hasFocus()) {
        // A dotted mark inside the border, whatever the style's rule for keyboard focus.
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        painter.drawRect(face.adjusted(3, 3, -4, -4));
    }
}

} // namespace springcheck::ui
