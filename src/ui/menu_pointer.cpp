// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menu_pointer.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPoint>

namespace springcheck::ui {

namespace {

class RestingPointerFilter final : public QObject {
public:
    explicit RestingPointerFilter(QMenu* menu) : QObject(menu) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            // Where the pointer is now, from the windowing system: the toolkit's own record
            // is the last mouse event it had, which may be older than the pointer's place.
            origin_ = QCursor::pos();
            moved_ = false;
            break;
        case QEvent::MouseMove: {
            if (moved_) break;
            const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            if ((at - origin_).manhattanLength() <= QApplication::startDragDistance())
                return true; // still resting: the item under it is not chosen
            moved_ = true;
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    QPoint origin_;
    bool moved_ = true;
};

} // namespace

void KeepMenuToKeysWhilePointerRests(QMenu* menu) {
    menu->installEventFilter(new RestingPointerFilter(menu));
}

} // namespace springcheck::ui
