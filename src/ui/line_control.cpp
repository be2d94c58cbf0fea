#include "ui/line_control.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace springcheck::ui {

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

int LineControl::DeviceThickness(qreal ratio) {
    return std::max(1, int(std::floor(ratio + 1e-9)));
}

void LineControl::paintEvent(QPaintEvent*) {
    // At a fractional device pixel ratio this widget's one pixel of height spans one device
    // pixel and a part, and begins part way into one; only the device pixels it mostly
    // covers are painted. A pen of width 1 along the widget's top edge then falls on the
    // device row above those at every other place (at 1.5, every odd pixel of the grid), and
    // the line vanishes. So the line is a band of whole device pixels through the middle of
    // its pixels, which always lies on device pixels the widget paints, and is as crisp at
    // 1.25 and 1.5 as at 1 and 2.
    QPainter painter(this);
    const QColor ink = palette().color(QPalette::WindowText);
    const qreal ratio = devicePixelRatioF();
    const int devicePixels = DeviceThickness(ratio);
    const qreal thickness = devicePixels / ratio;
    if (from_.y() == to_.y()) {
        painter.fillRect(QRectF(0, 0.5 - thickness / 2, width(), thickness), ink);
    } else if (from_.x() == to_.x()) {
        painter.fillRect(QRectF(0.5 - thickness / 2, 0, thickness, height()), ink);
    } else {
        QPen pen(ink, devicePixels);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.drawLine(QPointF(from_) + QPointF(0.5, 0.5), QPointF(to_) + QPointF(0.5, 0.5));
    }
}

} // namespace springcheck::ui
