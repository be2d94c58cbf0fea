// SPDX-License-Identifier: GPL-3.0-or-later
// A load diagram laid out for a size and a font: every text with its measured rectangle,
// every stroke and dot in pixels. One layout feeds the window's paint, the PNG and PDF
// (through a painter, diagram_paint.h) and the SVG (written from the same items,
// diagram_svg.h), so all four agree. Where each label goes is found by the toolkit-free
// room (form/diagram_room.h).
#pragma once

#include "form/diagram.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <array>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace springcheck::ui {

struct DiagramColors {
    QColor background;
    QColor text = Qt::black;
    QColor frame = Qt::black;
    QColor grid = QColor(0xC8, 0xC8, 0xC8);
    QColor curve = QColor(0x00, 0x00, 0x80);
    QColor point = Qt::black;
    QColor error; // the checker's white-on-red red
    QColor tolerance = QColor(0x00, 0x80, 0x00);
    QColor limit = QColor(0xC0, 0x60, 0x00);
    QColor buckling = QColor(0x80, 0x00, 0x80);
    // The words written in an ink, where they need more contrast than its marks; unset,
    // the marks' colour.
    std::array<QColor, diagram::kInkCount> wordInks{};

    // The colour of a mark (line, bar, dot) in that ink.
    QColor of(diagram::Ink ink) const;
    // The colour of a text in that ink.
    QColor words(diagram::Ink ink) const;
};

// The WCAG 2 contrast ratio of two colours, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);
// The colour itself when it stands out from the background by the ratio, else the nearest
// mix of it towards white or black (whichever the background lets stand out more) that does.
QColor Legible(const QColor& ink, const QColor& background, double ratio);
// The least contrast against the background: texts, and lines and dots.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kMarkContrast = 3.0;
// The picture's inks for that background and the checker's error red: texts at 4.5:1 at
// least, lines and dots at 3:1, the grid a quarter of the way from the background to the
// text.
DiagramColors LegibleColors(const QColor& background, const QColor& error);

// Text widths in one font, each measured once: most texts come back keystroke after
// keystroke (tick labels, titles), and measuring is the costly part of a layout.
class TextMeasure {
public:
    explicit TextMeasure(const QFont& font) : font_(font), metrics_(font) {}
    const QFont& font() const { return font_; }
    const QFontMetricsF& metrics() const { return metrics_; }
    qreal width(const QString& text);
    // The text as the toolkit holds it, each converted once: ticks, titles and most labels
    // come back keystroke after keystroke.
    const QString& text(const std::string& utf8);

    // Where a label stood from its point in the last layout, by the point's name: tried
    // first, as a keystroke moves a point a little and the place beside it mostly stays free.
    QHash<QString, QPointF>& labelPlaces() { return labelPlaces_; }
    // The lines a text was last wrapped into, and at what width.
    struct Wrapped {
        qreal width = -1;
        std::vector<QString> lines;
    };
    QHash<QString, Wrapped>& wrapped() { return wrapped_; }

private:
    QFont font_;
    QFontMetricsF metrics_;
    QHash<QString, qreal> widths_;
    QHash<QString, QPointF> labelPlaces_;
    QHash<QString, Wrapped> wrapped_;
    std::unordered_map<std::string, QString> texts_;
};

struct DiagramScene {
    enum class TextKind : unsigned char { Title, AxisTitle, Tick, Label, Note, Hint, Block };
    struct Text {
        TextKind kind;
        QString text;
        QRectF rect;  // as measured; no two overlap
        qreal ascent; // from rect's top to the baseline
        QColor color;
        QString name; // the point or line a label belongs to
        bool fixed() const { return kind != TextKind::Label && kind != TextKind::Note; }
        bool operator==(const Text&) const = default;
    };
    struct Stroke {
        QLineF line;
        QColor color;
        qreal width = 1;
        bool dashed = false;
        QString name;
        bool fixed = false;  // frame and grid, which the axes alone decide
        bool leader = false; // from a point or line to its label, named by it
        bool operator==(const Stroke&) const = default;
    };
    struct Dot {
        QString name;
        QPointF at;
        qreal radius = 4;
        QColor color;
        QColor ring; // around a buckled point; invalid: none
        // How far the dot and its ring reach from its centre.
        qreal outer() const { return ring.isValid() ? radius + RingGap(radius) + 1 : radius; }
        static qreal RingGap(qreal radius) { return std::max<qreal>(2, radius / 2); }
        bool operator==(const Dot&) const = default;
    };

    QSizeF size;
    QColor background;
    QFont font;  // in pixels
    QRectF plot; // the frame
    QRectF area; // where the values land: inside the frame by a dot's and a bar's reach
    std::vector<Stroke> strokes; // grid and axes first, then the content's lines and bars
    std::vector<Dot> dots;
    std::vector<Text> texts;
    diagram::Scale x;
    diagram::Scale y;
    bool xReversed = false;
    // How far a label may stand from its point (or line) without a leader to it.
    qreal labelReach = 0;

    // Where a value pair of the content lands; only meaningful for a complete design.
    QPointF place(double x, double y) const;
    const Dot* dot(const QString& name) const;
};

// The text broken at its blanks into lines no wider than the width, each word whole; a
// word wider than the width alone is broken between its characters.
std::vector<QString> Wrap(const QString& text, qreal width, TextMeasure& measure);

// A label's reach from its point in a font of that line height.
inline qreal LabelReach(qreal lineHeight) {
    return 3 * lineHeight;
}

// Lays out the content in a picture of that size (pixels), in the measure's font. A title
// block (exports) goes in a box at the bottom, one row per text, wrapped.
DiagramScene LayOut(const diagram::Content& content, QSizeF size, TextMeasure& measure,
                    const DiagramColors& colors, std::span<const QString> titleBlock = {});
DiagramScene LayOut(const diagram::Content& content, QSizeF size, const QFont& font,
                    const DiagramColors& colors);
// The same, into a scene laid out before: its lists are refilled, keeping their memory.
void LayOut(const diagram::Content& content, QSizeF size, TextMeasure& measure,
            const DiagramColors& colors, DiagramScene& into,
            std::span<const QString> titleBlock = {});

} // namespace springcheck::ui
