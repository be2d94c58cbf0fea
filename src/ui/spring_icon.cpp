#include "ui/spring_icon.h"

#include "core/spring_drawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace springcheck::ui {

namespace {

QPixmap DrawSpring(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const core::Stroke& stroke : core::SpringDrawing(size)) {
        const QColor colour(stroke.colour.red, stroke.colour.green, stroke.colour.blue);
        painter.setPen(QPen(colour, stroke.width, Qt::SolidLine,
                            stroke.cap == core::LineCap::Round ? Qt::RoundCap : Qt::FlatCap));
        const QPointF start(stroke.start.x, stroke.start.y);
        const QPointF end(stroke.end.x, stroke.end.y);
        if (stroke.control1 && stroke.control2) {
            QPainterPath path;
            path.moveTo(start);
            path.cubicTo(QPointF(stroke.control1->x, stroke.control1->y),
                         QPointF(stroke.control2->x, stroke.control2->y), end);
            painter.drawPath(path);
        } else {
            painter.drawLine(start, end);
        }
    }
    return pixmap;
}

} // namespace

QIcon SpringIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(DrawSpring(size));
    return icon;
}

} // namespace springcheck::ui
