// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/line_control.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace springcheck::ui {

int DeviceThickness(qreal ratio) {
    return std::max(1, int(std::floor(ratio + 1e-9)));
}

void FillGridLine(QPainter& painter, QPoint from, QPoint to, const QColor& color) {
    // The band's edges, its ends too, lie inside the grid pixels, as far in from their edges
    // on every side, so the painter rounds them to the same whole device pixels all along,
    // wherever the widget starts on the device grid, and two runs that share an end pixel
    // meet flush there.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatio() : 1;
    const int devicePixels = DeviceThickness(ratio);
    const qreal band = devicePixels / ratio;
    const qreal inset = (1 - band) / 2;
    const QRect pixels(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                       QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
    if (from.y() == to.y() || from.x() == to.x()) {
        painter.fillRect(QRectF(pixels).adjusted(inset, inset, -inset, -inset), color);
        return;
    }
    QPen pen(color, devicePixels);
    pen.setCosmetic(true);
    painter.save();
    painter.setPen(pen);
    painter.drawLine(QPointF(from) + QPointF(0.5, 0.5), QPointF(to) + QPointF(0.5, 0.5));
    painter.restore();
}

void FillGridOutline(QPainter& painter, const QRect& r, const QColor& color) {
    FillGridLine(painter, r.topLeft(), r.topRight(), color);
    FillGridLine(painter, r.bottomLeft(), r.bottomRight(), color);
    FillGridLine(painter, r.topLeft(), r.bottomLeft(), color);
    FillGridLine(painter, r.topRight(), r.bottomRight(), color);
}

LineControl::LineControl(QPoint from, QPoint to, QWidget* parent) : QWidget(parent) {
    // QRect::normalized() would drop the end pixels of a line designed right to left.
    const QRect area(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                     QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
    setGeometry(area);
    from_ = from - area.topLeft();
    to_ = to - area.topLeft();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void LineControl::paintEvent(QPaintEvent*) {
    // This widget is one pixel high: at a fractional ratio that pixel spans one device pixel
    // and a part and begins part way into one, and only the device rows it mostly covers are
    // painted. A pen along its top edge fell on the row above them at every other place (at
    // 1.5, on every odd pixel of the grid), and the line vanished.
    QPainter painter(this);
    FillGridLine(painter, from_, to_, palette().color(QPalette::WindowText));
}

} // namespace springcheck::ui
