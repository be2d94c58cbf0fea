// SPDX-License-Identifier: GPL-3.0-or-later
// A laid-out load diagram painted: on screen through sprites of its texts and dots, into
// files and on the printer straight through the painter; and what must be painted again to
// go from one layout to the next.
#pragma once

#include "ui/diagram_layout.h"

#include <QHash>
#include <QPixmap>
#include <QRect>

#include <utility>

class QPainter;

namespace springcheck::ui {

// What must be painted again to go from one scene to the next: around the items that differ
// (one rectangle: a finer region costs more to paint through than it saves), or the whole
// picture for another size, background or font.
QRect ChangedRect(const DiagramScene& before, const DiagramScene& after);

// What to paint: the background with what only the axes decide (frame, grid, ticks, titles),
// the content's marks and words over it, or both.
enum class DiagramLayer { Fixed, Moving, All };

// Each text and each kind of dot painted once into a picture of its own, then copied: on
// screen the same texts come back keystroke after keystroke, and copying is far cheaper than
// setting them again or filling a smoothed circle. Dots are kept at quarters of a pixel, so a
// copy stands within an eighth of a pixel of its place.
class TextSprites {
public:
    // Before the draws of one paint: the sprites made for another device's scale or another
    // font are dropped (once a paint, not once a text: comparing fonts costs).
    void begin(const QPainter& painter, const QFont& font);
    void draw(QPainter& painter, const DiagramScene& scene, const DiagramScene::Text& text);
    void draw(QPainter& painter, const DiagramScene::Dot& dot);

private:

    QHash<std::pair<QRgb, QString>, QPixmap> sprites_;
    QHash<std::pair<quint64, quint64>, QPixmap> dots_;
    QFont font_;
    qreal ratio_ = 0;
};

// Texts and dots go through sprites when given (the screen), else straight to the painter
// (files, the printer), where texts stay texts. dirty: the part to repaint, when not the whole.
void Paint(const DiagramScene& scene, QPainter& painter, DiagramLayer layer = DiagramLayer::All,
           TextSprites* sprites = nullptr, const QRectF& dirty = {});

} // namespace springcheck::ui
