// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spring_icon.h"

#include "core/spring_drawing.h"

#include <QIconEngine>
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

QIcon DrawnIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(DrawSpring(size));
    return icon;
}

// The icon of the six drawings, drawn when it is first asked for anything: where no title
// bar or task bar shows it (offscreen, and Qt's Wayland windows) nothing ever asks, and the
// drawings take over a millisecond of the start-up. Every question is put to the drawn icon
// as the engine of an icon of pixmaps gets it, so the answers are that icon's own.
class SpringIconEngine final : public QIconEngine {
public:
    QIconEngine* clone() const override { return new SpringIconEngine(*this); }
    QString key() const override { return QStringLiteral("SpringIconEngine"); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // At a ratio of 1 an icon hands the call to its engine unchanged.
        return drawn().pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // QIcon::actualSize scales by the screen's ratio. Every mode and state shows the same
        // drawings, and a normal pixmap is made in the actual size.
        Q_UNUSED(mode);
        Q_UNUSED(state);
        return drawn().pixmap(size, 1.0, QIcon::Normal, QIcon::Off).size();
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // QIcon::paint has made the rectangle the actual size already, which keeps it so.
        drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return drawn().availableSizes(mode, state);
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override {
        drawn().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
                 QIcon::State state) override {
        drawn().addFile(fileName, size, mode, state);
    }

private:
    QIcon& drawn() {
        if (drawn_.isNull()) drawn_ = DrawnIcon();
        return drawn_;
    }

    QIcon drawn_;
};

} // namespace

QIcon SpringIcon() {
    return QIcon(new SpringIconEngine);
}

} // namespace springcheck::ui
