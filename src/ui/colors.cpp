// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/colors.h"

#include <QApplication>

namespace springcheck::ui {

namespace {

// The platform's counterpart of each system colour index; anything unlisted reads as the
// window colour.
QPalette::ColorRole SystemRole(form::ColorValue index) {
    switch (index) {
    case 4: // menu
    case 15:
        return QPalette::Button;
    case 5:
        return QPalette::Base;
    case 7: // menu text
    case 8:
        return QPalette::Text;
    case 9:
        return QPalette::HighlightedText; // caption text
    case 12:
        return QPalette::Dark; // application workspace
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 16:
        return QPalette::Mid;
    case 17:
        return QPalette::PlaceholderText;
    case 18:
        return QPalette::ButtonText;
    case 20:
        return QPalette::Light;
    case 21:
        return QPalette::Shadow;
    case 22:
        return QPalette::Midlight;
    case 23:
        return QPalette::ToolTipText;
    case 24:
        return QPalette::ToolTipBase;
    default:
        return QPalette::Window;
    }
}

} // namespace

QColor ColorFromValue(form::ColorValue value) {
    // The palette is read anew on each call, so a palette change shows in the next colour asked
    // for.
    return ColorFromValue(value, QApplication::palette());
}

QColor ColorFromValue(form::ColorValue value, const QPalette& palette) {
    // With the flag set only the low byte counts, as the index for SystemRole; the other bits are
    // ignored.
    if (value & form::kSystemColorFlag) return palette.color(SystemRole(value & 0xFF));
    // Red is the lowest byte, then green, then blue: 0xC08040 gives red 64, green 128, blue 192.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

form::ColorValue ValueFromColor(const QColor& color) {
    // A colour held in another model, such as HSV, is converted first, so that the three
    // components are RGB.
    const QColor rgb = color.toRgb();
    // Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023; the bits above blue stay zero.
    return form::ColorValue(rgb.red()) | form::ColorValue(rgb.green()) << 8 | form::ColorValue(rgb.blue()) << 16;
}

} // namespace springcheck::ui
