// SPDX-License-Identifier: GPL-3.0-or-later
// Automatic drag mode of a control: while the left mouse button is held on it, an outline
// of the control follows the mouse; releasing the button drops the outline and nothing
// else happens. The control itself never moves.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QRubberBand;
class QWidget;

namespace springcheck::ui {

class DragOutline : public QObject {
public:
    // Watches control; owned by it.
    explicit DragOutline(QWidget* control);

    // The outline while a drag is under way; nullptr otherwise.
    QRubberBand* outline() const { return outline_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* control_;
    QPoint grab_; // where the mouse took the control, in the control's coordinates
    QPointer<QRubberBand> outline_;
};

} // namespace springcheck::ui
