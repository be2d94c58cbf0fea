// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace springcheck::ui {

namespace {
// Converts twips to whole pixels at the resolution the scale was built with.
constexpr double kTwipsPerInch = 1440;

double ScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen != nullptr ? screen->logicalDotsPerInch() : 0;
    return dpi > 0 ? dpi : 96;
}
} // namespace

TwipScale::TwipScale() : dpi_(ScreenDpi()) {}

int TwipScale::pixels(int twips) const {
    return int(std::lround(twips * dpi_ / kTwipsPerInch));
}

QRect TwipScale::rect(const form::TwipRect& r) const {
    // At 96 dpi, left 20 and width 20 put the edges at 1.33 and 2.67, rounded to 1 and 3: width 2,
    // where pixels(20) gives 1.
    const int left = pixels(r.left);
    const int top = pixels(r.top);
    return QRect(left, top, pixels(r.left + r.width) - left, pixels(r.top + r.height) - top);
}

} // namespace springcheck::ui
