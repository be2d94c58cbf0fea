// A load diagram laid out for a size and a font: every text with its measured rectangle,
// every stroke and dot in pixels. One layout feeds the window's paint, the PNG and PDF
// (through a painter) and the SVG (written from the same items), so all four agree.
#pragma once

#include "core/diagram.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QLineF>
#include <QRectF>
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
    QColor error;          // the checker's white-on-red red
    QColor tolerance = QColor(0x00, 0x80, 0x00);
    QColor limit = QColor(0xC0, 0x60, 0x00);
    QColor buckling = QColor(0x80, 0x00, 0x80);

    QColor of(diagram::Ink ink) const;
};

struct DiagramScene {
    enum class TextKind : unsigned char { Title, AxisTitle, Tick, Label, Note, Hint };
    struct Text {
        TextKind kind;
        QString text;
        QRectF rect;   // as measured; no two overlap
        qreal ascent;  // from rect's top to the baseline
        QColor color;
        QString name;  // the point or line a label belongs to
    };
    struct Stroke {
        QLineF line;
        QColor color;
        qreal width = 1;
        bool dashed = false;
        QString name;
    };
    struct Dot {
        QString name;
        QPointF at;
        qreal radius = 4;
        QColor color;
    };

    QSizeF size;
    QColor background;
    QFont font; // in pixels
    QRectF plot;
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

// Lays out the content in a picture of that size (pixels), with the font's face.
DiagramScene LayOut(const diagram::Content& content, QSizeF size, const QFont& font,
                    const DiagramColors& colors);

void Paint(const DiagramScene& scene, QPainter& painter);

// The scene as an SVG document (UTF-8): a circle per dot, named by its point.
QByteArray SceneSvg(const DiagramScene& scene, const QString& title);

} // namespace springcheck::ui
