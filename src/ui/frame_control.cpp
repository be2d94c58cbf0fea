// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frame_control.h"

#include "ui/line_control.h"

#include <QFontMetrics>
#include <QPainter>

namespace springcheck::ui {

FrameControl::FrameControl(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
    setAutoFillBackground(true);
}

QRect FrameControl::captionRect() const {
    if (title().isEmpty()) return {};
    const QFontMetrics metrics(font());
    const QSize text = metrics.size(Qt::TextShowMnemonic, title());
    const int inset = metrics.height() / 2;
    return {inset, 0, text.width() + inset, text.height()};
}

void FrameControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect caption = captionRect();
    // The border's top runs through the middle of the caption. Filled on the pixel grid, so
    // that at any scale both etched lines are whole and none falls outside the frame (a
    // frame's top edge without a caption would).
    const QRect border = rect().adjusted(0, caption.height() / 2, -1, -1);
    FillGridOutline(painter, border, palette().color(QPalette::Mid));
    FillGridOutline(painter, border.translated(1, 1), palette().color(QPalette::Light));
    if (caption.isEmpty()) return;
    painter.fillRect(caption, palette().color(backgroundRole()));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter, title());
}

} // namespace springcheck::ui
