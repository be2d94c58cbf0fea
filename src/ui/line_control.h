// A separator line of the design: its end points are pixels of the window's own grid, both
// included. It takes no mouse input and no focus.
#pragma once

#include <QPoint>
#include <QWidget>

namespace springcheck::ui {

class LineControl : public QWidget {
public:
    // From and to in the parent's pixels; a line may be designed right to left.
    LineControl(QPoint from, QPoint to, QWidget* parent);

    // The device pixels thick the line is drawn at a device pixel ratio: whole ones, the
    // number that one pixel of the window's grid holds, at least one.
    static int DeviceThickness(qreal ratio);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPoint from_;
    QPoint to_;
};

} // namespace springcheck::ui
