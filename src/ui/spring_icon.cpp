#include "ui/spring_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace springcheck::ui {

namespace {

constexpr int kCoils = 5;

// A compression spring seen from the side: ground end plates and coils whose back halves
// are lighter than their front halves, so the helix reads at any size.
QPixmap DrawSpring(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    const double margin = size * 0.14;
    const double left = margin;
    const double width = size - 2 * margin;
    const double top = size * 0.12;
    const double bottom = size * 0.88;
    const double pitch = (bottom - top) / kCoils;
    const double wire = std::max(1.0, size / 14.0);
    const double tilt = pitch * 0.45; // how far the front half sinks below the back half

    const QColor back(150, 168, 190);
    const QColor front(40, 62, 96);

    QPen pen(back, wire, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    for (int k = 0; k < kCoils; ++k) {
        const double y = top + pitch * (k + 0.5);
        QPainterPath path;
        path.moveTo(left, y);
        path.cubicTo(left, y - tilt, left + width, y - tilt, left + width, y);
        painter.drawPath(path);
    }
    pen.setColor(front);
    painter.setPen(pen);
    for (int k = 0; k < kCoils; ++k) {
        const double y = top + pitch * (k + 0.5);
        QPainterPath path;
        path.moveTo(left + width, y);
        path.cubicTo(left + width, y + tilt + pitch * 0.5, left, y + tilt, left, y + pitch);
        painter.drawPath(path);
    }
    // Ground ends.
    pen.setWidthF(wire * 1.3);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(left - wire * 0.5, top + pitch * 0.5 - tilt * 0.5),
                     QPointF(left + width + wire * 0.5, top + pitch * 0.5 - tilt * 0.5));
    painter.drawLine(QPointF(left - wire * 0.5, bottom + wire * 0.2),
                     QPointF(left + width + wire * 0.5, bottom + wire * 0.2));
    return pixmap;
}

} // namespace

QIcon SpringIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(DrawSpring(size));
    return icon;
}

} // namespace springcheck::ui
