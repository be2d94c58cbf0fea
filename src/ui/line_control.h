// SPDX-License-Identifier: GPL-3.0-or-later
// A separator line of the design, and the painting of lines on the window's pixel grid that
// it is made of, which stays whole and crisp at any device pixel ratio.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QPainter;

namespace springcheck::ui {

// A pen of width 1 on integer coordinates straddles the edge between two pixels of the
// grid: at a device pixel ratio of 2 half of it falls into the next pixel or is clipped
// away, and at 1.25 or 1.5 it can miss altogether the device rows that a widget one pixel
// high paints. These fill the grid pixels' own device pixels instead: a band through their
// middle, as many device pixels thick as one grid pixel holds whole.

// The device pixels thick that band is at a device pixel ratio: at least one.
int DeviceThickness(qreal ratio);
// The grid pixels from `from` to `to`, both included, on a row or a column; any other run
// is drawn with a cosmetic pen as thick through the pixels' middles.
void FillGridLine(QPainter& painter, QPoint from, QPoint to, const QColor& color);
// The outline of the grid pixels of r: its top and bottom rows and its left and right
// columns, all inside r.
void FillGridOutline(QPainter& painter, const QRect& r, const QColor& color);

// A separator line: its end points are pixels of the parent's grid, both included. It takes
// no mouse input and no focus.
class LineControl : public QWidget {
public:
    // From and to in the parent's pixels; a line may be designed right to left.
    LineControl(QPoint from, QPoint to, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPoint from_;
    QPoint to_;
};

} // namespace springcheck::ui
