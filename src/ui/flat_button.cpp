// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/flat_button.h"

#include "ui/line_control.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace springcheck::ui {

namespace {

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double Luminance(const QColor& color) {
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

FlatButton::FlatButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void FlatButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect face = rect();
    painter.fillRect(face, palette().color(QPalette::Button));

    // Raised: light top and left, dark bottom and right; pressed the other way round. The
    // edges are filled on the pixel grid, so that at any scale each is whole and where it
    // is at a scale of 1.
    const bool down = isDown() || isChecked();
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Shadow);
    const QRect edge = face.adjusted(0, 0, -1, -1);
    FillGridLine(painter, edge.topLeft(), edge.topRight(), down ? dark : light);
    FillGridLine(painter, edge.topLeft(), edge.bottomLeft(), down ? dark : light);
    FillGridLine(painter, edge.bottomLeft(), edge.bottomRight(), down ? light : dark);
    FillGridLine(painter, edge.topRight(), edge.bottomRight(), down ? light : dark);

    QRect textArea = face;
    if (down) textArea.translate(1, 1);
    // The caption in whichever of the button text colour and white reads on the face: the
    // designed blue would all but hide dark letters.
    QPalette ink = palette();
    if (Contrast(ink.color(QPalette::Button), ink.color(QPalette::ButtonText)) < 4.5)
        ink.setColor(QPalette::ButtonText, Qt::white);
    style()->drawItemText(&painter, textArea, Qt::AlignCenter | Qt::TextShowMnemonic, ink,
                          isEnabled(), text(), QPalette::ButtonText);

    if (hasFocus()) {
        // A dotted mark inside the border, whatever the style's rule for keyboard focus.
        painter.setPen(QPen(ink.color(QPalette::ButtonText), 1, Qt::DotLine));
        painter.drawRect(face.adjusted(3, 3, -4, -4));
    }
}

} // namespace springcheck::ui
