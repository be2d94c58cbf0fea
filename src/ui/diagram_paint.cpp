// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/diagram_paint.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace springcheck::ui {

namespace {

// A dot and its ring, smoothed, as the painter is set.
void DrawDot(QPainter& p, const DiagramScene::Dot& d) {
    p.setPen(Qt::NoPen);
    p.setBrush(d.color);
    p.drawEllipse(d.at, d.radius, d.radius);
    if (!d.ring.isValid()) return;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(d.ring, 1.5));
    const qreal r = d.radius + DiagramScene::Dot::RingGap(d.radius);
    p.drawEllipse(d.at, r, r);
    p.setPen(Qt::NoPen);
}

// The pixels an item may touch, smoothing included.
QRectF Place(const DiagramScene::Stroke& st) {
    const qreal pad = st.width / 2 + 2;
    return QRectF(st.line.p1(), st.line.p2()).normalized().adjusted(-pad, -pad, pad, pad);
}
QRectF Place(const DiagramScene::Dot& d) {
    const qreal r = d.outer() + 2;
    return QRectF(d.at - QPointF(r, r), QSizeF(2 * r, 2 * r));
}
QRectF Place(const DiagramScene::Text& t) {
    return t.rect.adjusted(-2, -2, 2, 2);
}

template <class T>
void AddChanged(QRectF& place, const std::vector<T>& a, const std::vector<T>& b) {
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (i < a.size() && i < b.size() && a[i] == b[i]) continue;
        if (i < a.size()) place |= Place(a[i]);
        if (i < b.size()) place |= Place(b[i]);
    }
}

} // namespace

QRect ChangedRect(const DiagramScene& before, const DiagramScene& after) {
    const QRect whole(QPoint(0, 0), after.size.toSize());
    if (before.size != after.size || before.background != after.background ||
        before.font != after.font)
        return whole;
    // Every item that differs, the frame's and grid's too: new ticks repaint the frame and
    // its labels, not the titles and words around them.
    QRectF place;
    AddChanged(place, before.strokes, after.strokes);
    AddChanged(place, before.dots, after.dots);
    AddChanged(place, before.texts, after.texts);
    return place.toAlignedRect() & whole;
}

void TextSprites::begin(const QPainter& painter, const QFont& font) {
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1;
    if (ratio != ratio_ || font != font_ || sprites_.size() > 1024 || dots_.size() > 256) {
        sprites_.clear();
        dots_.clear();
        ratio_ = ratio;
        font_ = font;
    }
}

void TextSprites::draw(QPainter& painter, const DiagramScene& scene,
                       const DiagramScene::Text& text) {
    const std::pair<QRgb, QString> key(text.color.rgba(), text.text);
    auto it = sprites_.find(key);
    if (it == sprites_.end()) {
        // A pixel of room on every side for what the glyphs overhang.
        QPixmap sprite((text.rect.size() + QSizeF(2, 2)).toSize() * ratio_ + QSize(1, 1));
        sprite.setDevicePixelRatio(ratio_);
        sprite.fill(Qt::transparent);
        QPainter p(&sprite);
        p.setFont(scene.font);
        p.setPen(text.color);
        p.drawText(QPointF(1, 1 + text.ascent), text.text);
        p.end();
        it = sprites_.insert(key, sprite);
    }
    painter.drawPixmap(text.rect.topLeft() - QPointF(1, 1), *it);
}

void TextSprites::draw(QPainter& painter, const DiagramScene::Dot& dot) {
    // Where the device's pixel grid puts the dot's centre, to a quarter of a pixel.
    const QPointF device = dot.at * ratio_;
    const QPointF whole(std::floor(device.x()), std::floor(device.y()));
    const int qx = int(std::floor((device.x() - whole.x()) * 4)) & 3;
    const int qy = int(std::floor((device.y() - whole.y()) * 4)) & 3;
    const std::pair<quint64, quint64> key(
        quint64(dot.color.rgba()) << 32 | (dot.ring.isValid() ? dot.ring.rgba() : 0u),
        quint64(std::llround(dot.radius * 64)) << 8 | quint64(qx << 2 | qy));
    const qreal reach = dot.outer() + 2;
    const int side = int(std::ceil(2 * reach * ratio_)) + 2;
    auto it = dots_.find(key);
    if (it == dots_.end()) {
        QPixmap sprite(side, side);
        sprite.setDevicePixelRatio(ratio_);
        sprite.fill(Qt::transparent);
        QPainter p(&sprite);
        p.setRenderHint(QPainter::Antialiasing);
        // The centre at the pixel's corner plus its quarters, in device pixels.
        const QPointF centre(((side / 2) + (qx + 0.5) / 4) / ratio_,
                             ((side / 2) + (qy + 0.5) / 4) / ratio_);
        DiagramScene::Dot at = dot;
        at.at = centre;
        DrawDot(p, at);
        p.end();
        it = dots_.insert(key, sprite);
    }
    painter.drawPixmap(QPointF((whole.x() - side / 2) / ratio_, (whole.y() - side / 2) / ratio_),
                       *it);
}

namespace {

// The pixels the raster engine fills for a rectangle without smoothing: its edges rounded.
QRect FilledPixels(const QRectF& r) {
    int x1 = qRound(r.x());
    int y1 = qRound(r.y());
    int x2 = qRound(r.right());
    int y2 = qRound(r.bottom());
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

// Filled by the painter, a line one pixel wide down the picture costs a call per row it
// crosses: most of the repaint of a grid; a dashed line across it a call per dash. Where the
// painter draws straight into an image in memory (the screen's backing store, a PNG) at whole
// pixels, such an opaque thin line is written into the pixels themselves instead: the same
// pixels the fill sets, within the same clip.
class Columns {
public:
    explicit Columns(QPainter& p) {
        QPaintEngine* engine = p.paintEngine();
        if (engine == nullptr || engine->type() != QPaintEngine::Raster || p.hasClipping() ||
            p.compositionMode() != QPainter::CompositionMode_SourceOver || p.opacity() != 1)
            return;
        QPaintDevice* device = engine->paintDevice();
        if (device == nullptr || device->devType() != QInternal::Image) return;
        auto* image = static_cast<QImage*>(device);
        if (image->format() != QImage::Format_RGB32 &&
            image->format() != QImage::Format_ARGB32_Premultiplied)
            return;
        const QTransform& m = p.deviceTransform();
        if (m.type() > QTransform::TxTranslate || m.dx() != std::round(m.dx()) ||
            m.dy() != std::round(m.dy()))
            return;
        image_ = image;
        offset_ = QPoint(int(m.dx()), int(m.dy()));
        clip_ = engine->systemClip();
        if (clip_.isEmpty()) clip_ = QRegion(image->rect());
        clip_ &= image->rect();
    }
    // False where the rectangle is to be filled by the painter.
    bool draw(const QRectF& r, const QColor& color) {
        if (image_ == nullptr || color.alpha() != 255) return false;
        const QRect px = FilledPixels(r.translated(offset_));
        if (px.width() > 2 && px.height() > 2) return false;
        const QRgb value = color.rgba();
        // The engine took the image's buffer for its own when it began and paints there:
        // written there too, past QImage's check for sharing, which the painter has done.
        auto* bits = const_cast<uchar*>(image_->constBits());
        const qsizetype stride = image_->bytesPerLine();
        for (const QRect& part : clip_) {
            const QRect cut = part & px;
            for (int y = cut.top(); y <= cut.bottom(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
                for (int x = cut.left(); x <= cut.right(); ++x) row[x] = value;
            }
        }
        return true;
    }

private:
    QImage* image_ = nullptr;
    QPoint offset_;
    QRegion clip_;
};

} // namespace

void Paint(const DiagramScene& s, QPainter& p, DiagramLayer layer, TextSprites* sprites,
           const QRectF& dirty) {
    const bool fixed = layer != DiagramLayer::Moving;
    const bool moving = layer != DiagramLayer::Fixed;
    // What lies wholly outside the part repainted is not handed to the painter at all: its
    // clip would throw every pixel away, after the cost of setting it up. A pixel of room
    // for the clip's rounding at fractional scales.
    const QRectF reach = dirty.adjusted(-1, -1, 1, 1);
    const auto outside = [&reach, &dirty](const auto& item) {
        return !dirty.isEmpty() && !reach.intersects(Place(item));
    };
    // The painter's smoothing is switched only where it changes: each switch costs it a
    // state update.
    int smooth = -1;
    const auto smoothing = [&p, &smooth](bool on) {
        if (smooth == int(on)) return;
        p.setRenderHint(QPainter::Antialiasing, on);
        smooth = int(on);
    };
    p.save();
    if (sprites != nullptr) sprites->begin(p, s.font);
    if (fixed) p.fillRect(QRectF(QPointF(0, 0), s.size), s.background);
    Columns columns(p);
    for (const DiagramScene::Stroke& st : s.strokes) {
        if (st.fixed ? !fixed : !moving) continue;
        if (outside(st)) continue;
        const bool slanted = st.line.dx() != 0 && st.line.dy() != 0;
        if (!slanted) {
            // Along an axis a line is a rectangle, or a row of them when dashed: filled at
            // once, where the stroker would dash, smooth and fill it at many times the cost.
            smoothing(false);
            const bool across = st.line.dy() == 0;
            const qreal length = across ? std::abs(st.line.dx()) : std::abs(st.line.dy());
            const QPointF start(std::min(st.line.x1(), st.line.x2()),
                                std::min(st.line.y1(), st.line.y2()));
            const qreal dash = st.dashed ? 4 * st.width : length;
            const qreal pitch = st.dashed ? 6 * st.width : length;
            for (qreal at = 0; at < length || (length == 0 && at == 0); at += pitch) {
                const qreal part = std::min(dash, length - at);
                const QRectF r =
                    across ? QRectF(start.x() + at, start.y() - st.width / 2, part, st.width)
                           : QRectF(start.x() - st.width / 2, start.y() + at, st.width, part);
                if (!columns.draw(r, st.color)) p.fillRect(r, st.color);
                if (length == 0) break;
            }
            continue;
        }
        // Only a slanted line needs smoothing.
        smoothing(true);
        QPen pen(st.color, st.width, st.dashed ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(st.line);
    }
    if (moving) {
        smoothing(true);
        p.setPen(Qt::NoPen);
        for (const DiagramScene::Dot& d : s.dots) {
            if (outside(d)) continue;
            if (sprites != nullptr)
                sprites->draw(p, d);
            else
                DrawDot(p, d);
        }
        p.setBrush(Qt::NoBrush);
    }
    p.setFont(s.font);
    for (const DiagramScene::Text& t : s.texts) {
        if (t.fixed() ? !fixed : !moving) continue;
        if (outside(t)) continue;
        if (sprites != nullptr) {
            sprites->draw(p, s, t);
            continue;
        }
        p.setPen(t.color);
        p.drawText(QPointF(t.rect.left(), t.rect.top() + t.ascent), t.text);
    }
    p.restore();
}

} // namespace springcheck::ui
