// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/drag_outline.h"

#include <QEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWidget>

namespace springcheck::ui {

// Filters one control's mouse events: a left press lays a rubber band over it on its parent, moves
// shift the band, and the release removes it, all without the control seeing them.
DragOutline::DragOutline(QWidget* control) : QObject(control), control_(control) {
    control->installEventFilter(this);
}

bool DragOutline::eventFilter(QObject* watched, QEvent* event) {
    if (watched != control_) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) break;
        grab_ = mouse->position().toPoint();
        QWidget* area = control_->parentWidget();
        if (outline_ == nullptr) outline_ = new QRubberBand(QRubberBand::Rectangle, area);
        outline_->setGeometry(control_->geometry());
        outline_->show();
        return true;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (outline_ == nullptr || !(mouse->buttons() & Qt::LeftButton)) break;
        const QPoint moved = mouse->position().toPoint() - grab_;
        // The band lives in the parent's coordinates: a control at (100, 40), grabbed at (5, 5)
        // with the mouse now at (25, 10), puts it at (120, 45).
        outline_->move(control_->pos() + moved);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (outline_ == nullptr || mouse->button() != Qt::LeftButton) break;
        // The drop lands nowhere: the outline goes, the control stays where it was.
        delete outline_.data();
        // Deleting the band clears the QPointer, so later moves pass through until a press makes a
        // new one.
        return true;
    }
    default:
        break;
    }
    return false;
}

} // namespace springcheck::ui
