// SPDX-License-Identifier: GPL-3.0-or-later
// Designed places and sizes are in twips (1440 to the logical inch); the screen's logical
// resolution turns them into pixels.
#pragma once

#include "form/twip_rect.h"

#include <QPoint>
#include <QRect>

namespace springcheck::ui {

class TwipScale {
public:
    // The primary screen's logical resolution (96 when there is no screen).
    TwipScale();
    explicit TwipScale(double dotsPerInch) : dpi_(dotsPerInch) {}

    double dotsPerInch() const { return dpi_; }
    int pixels(int twips) const;
    QPoint point(int left, int top) const { return {pixels(left), pixels(top)}; }
    // Both edges are rounded, so controls that touch in twips touch on screen.
    QRect rect(const form::TwipRect& r) const;

private:
    double dpi_;
};

} // namespace springcheck::ui
