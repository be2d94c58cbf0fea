// SPDX-License-Identifier: GPL-3.0-or-later
// A load diagram laid out for a size and a font: every text with its measured rectangle,
// every stroke and dot in pixels. One layout feeds the window's paint, the PNG and PDF
// (through a painter) and the SVG (written from the same items), so all four agree.
#pragma once

#include "form/diagram.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QLineF>
#include <QPixmap>
#include <QRectF>
#include <QRegion>
#include <QString>

#include <vector>

class QPainter;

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

    QColor of(diagram::Ink ink) const;
};

// Text widths in one font, each measured once: most texts come back keystroke after
// keystroke (tick labels, titles), and measuring is the costly part of a layout.
class TextMeasure {
public:
    explicit TextMeasure(const QFont& font) : font_(font), metrics_(font) {}
    const QFont& font() const { return font_; }
    const QFontMetricsF& metrics() const { return metrics_; }
    qreal width(const QString& text);

private:
    QFont font_;
    QFontMetricsF metrics_;
    QHash<QString, qreal> widths_;
};

struct DiagramScene {
    enum class TextKind : unsigned char { Title, AxisTitle, Tick, Label, Note, Hint };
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
        bool fixed = false; // frame and grid, which the axes alone decide
        bool operator==(const Stroke&) const = default;
    };
    struct Dot {
        QString name;
        QPointF at;
        qreal radius = 4;
        QColor color;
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

    // Where a value pair of the content lands; only meaningful for a complete design.
    QPointF place(double x, double y) const;
    const Dot* dot(const QString& name) const;
};

// What must be painted again to go from one scene to the next: around the items that differ
// (one rectangle: a finer region costs more to paint through than it saves), or the whole
// picture for another size, background or font.
QRect ChangedRect(const DiagramScene& before, const DiagramScene& after);

// Lays out the content in a picture of that size (pixels), in the measure's font.
DiagramScene LayOut(const diagram::Content& content, QSizeF size, TextMeasure& measure,
                    const DiagramColors& colors);
DiagramScene LayOut(const diagram::Content& content, QSizeF size, const QFont& font,
                    const DiagramColors& colors);

// What to paint: the background with what only the axes decide (frame, grid, ticks, titles),
// the content's marks and words over it, or both.
enum class DiagramLayer { Fixed, Moving, All };

// Each text painted once into a picture of its own, then copied: on screen the same texts
// come back keystroke after keystroke, and copying is far cheaper than setting them again.
class TextSprites {
public:
    void draw(QPainter& painter, const DiagramScene& scene, const DiagramScene::Text& text);

private:
    QHash<std::pair<QRgb, QString>, QPixmap> sprites_;
    QFont font_;
    qreal ratio_ = 0;
};

// Texts go through sprites when given (the screen), else straight to the painter (files,
// the printer), where they stay texts. dirty: the part to repaint, when not the whole.
void Paint(const DiagramScene& scene, QPainter& painter, DiagramLayer layer = DiagramLayer::All,
           TextSprites* sprites = nullptr, const QRectF& dirty = {});

// The scene as an SVG document (UTF-8): a circle per dot, named by its point.
QByteArray SceneSvg(const DiagramScene& scene, const QString& title);

} // namespace springcheck::ui
