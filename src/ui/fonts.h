// SPDX-License-Identifier: GPL-3.0-or-later
// The designed font, "MS Sans Serif", or a face fitted in its place where it is missing.
#pragma once

#include <array>

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QRect>
#include <QString>

namespace springcheck::ui {

// The designed face at its point size when the system has it. Otherwise a sans serif face
// of the same kind (Liberation Sans first, which has Arial's measures; a narrow cut where
// that fits bigger letters) at the largest pixel size whose lines are no taller than the
// designed cell, 1.1 em of the designed size. The windows' places were sized for the
// designed face; the fallback faces' lines run 1.15 to 1.45 em, so at the same point size
// their text would overrun the designed labels and boxes.
QFont DesignFont(double points, double dotsPerInch);
// At the logical resolution that turns the designed twips into pixels (TwipScale).
QFont DesignFont(double points);

// The font for a word-wrapped caption in `room`: the designed font, or where one of the
// caption's words is wider than the place designed for it, a narrow face at the same size
// or else smaller letters of the designed face.
QFont CaptionFont(const QFont& design, const QString& caption, const QRect& room);
// The same for one line of text in a box that shows width pixels of it.
QFont LineFont(const QFont& design, const QString& text, int width);

// A quick measure of one line in a font: the sum of its characters' advances, from a table
// of the printable ASCII characters (a full layout costs microseconds, and every write of a
// result box measures); text outside that range is measured in full. Kerning is left out:
// the faces used here kern pairs of digits and signs only closer ("11" in Liberation Sans),
// though DejaVu Sans spaces a few pairs of letters wider ("-J", "AA"). The advances are summed
// as the layout sums them, in fractions of a pixel, and the sum rounded once: rounded one
// by one, fourteen digits came out 4 px short of the line at 144 and 192 dpi.
class LineMeasure {
public:
    explicit LineMeasure(const QFont& font);
    // The one table of a font, made on first use.
    static const LineMeasure& of(const QFont& font);
    int width(const QString& text) const;

private:
    static constexpr char16_t kFirst = 0x20;
    static constexpr char16_t kLast = 0x7E;
    static constexpr qreal kUnmeasured = -1;
    QFontMetrics metrics_;
    QFontMetricsF exact_;
    // Each character measured when a text first holds it: the whole range at once would load
    // some ninety glyphs per font at start-up, where the boxes show digits and a few signs.
    mutable std::array<qreal, kLast - kFirst + 1> advances_{};
};

// The height in pixels of a line of the designed face at that size and resolution.
int DesignCell(double points, double dotsPerInch);
// The height a line of the font takes on screen, in a label and in a multi-line box alike:
// a label stacks its lines lineSpacing apart and ends the last one a full height below its
// top, and a multi-line box steps by height where the face's leading is negative.
int LineHeight(const QFont& font);

} // namespace springcheck::ui
