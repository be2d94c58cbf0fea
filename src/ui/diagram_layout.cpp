// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/diagram_layout.h"

#include "form/diagram_room.h"
#include "ui/text.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace springcheck::ui {

namespace {

using diagram::Ink;
using TextKind = DiagramScene::TextKind;

constexpr int kMaxSteps = 10;

// The toolkit-free room, in the toolkit's rectangles and lines.
diagram::Box Boxed(const QRectF& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}
diagram::Segment Segmented(const QLineF& l) {
    return {{l.x1(), l.y1()}, {l.x2(), l.y2()}};
}
bool Holds(const QRectF& outer, const QRectF& r) {
    return diagram::Holds(Boxed(outer), Boxed(r));
}
class Room {
public:
    explicit Room(const QRectF& bounds) : room_(Boxed(bounds)) {}
    void take(const QRectF& r) { room_.take(Boxed(r)); }
    void pass(const QLineF& line, qreal width) { room_.pass(Segmented(line), width); }
    bool free(const QRectF& r, const QRectF& within) const {
        return room_.free(Boxed(r), Boxed(within));
    }
    bool clear(const QLineF& line) const { return room_.clear(Segmented(line)); }

private:
    diagram::Room room_;
};


} // namespace

QColor DiagramColors::of(Ink ink) const {
    switch (ink) {
    case Ink::Curve:
        return curve;
    case Ink::Point:
        return point;
    case Ink::Error:
        return error;
    case Ink::Tolerance:
        return tolerance;
    case Ink::Limit:
        return limit;
    case Ink::Buckling:
        return buckling;
    }
    return point;
}

QColor DiagramColors::words(Ink ink) const {
    const QColor& set = wordInks[std::size_t(ink)];
    return set.isValid() ? set : of(ink);
}

namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
    const QColor rgb = c.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

QColor Mix(const QColor& a, const QColor& b, double share) {
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    const auto channel = [share](int p, int q) { return int(std::lround(p + (q - p) * share)); };
    return QColor(channel(x.red(), y.red()), channel(x.green(), y.green()),
                  channel(x.blue(), y.blue()));
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Legible(const QColor& ink, const QColor& background, double ratio) {
    if (ContrastRatio(ink, background) >= ratio) return ink;
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    const QColor toward =
        ContrastRatio(white, background) >= ContrastRatio(black, background) ? white : black;
    // In twentieths: the first mix that is enough, so the ink keeps as much of its hue as it
    // can. White or black itself meets 4.5:1 against any background.
    for (int i = 1; i < 20; ++i) {
        const QColor mixed = Mix(ink, toward, i / 20.0);
        if (ContrastRatio(mixed, background) >= ratio) return mixed;
    }
    return toward;
}

DiagramColors LegibleColors(const QColor& background, const QColor& error) {
    DiagramColors c;
    c.background = background;
    c.error = error;
    // The black inks (texts, frame, points) turn wholly white where black is too dark to
    // read: grey would only be dim. The coloured ones lighten or darken no more than needed,
    // to keep their hue.
    const QColor black(Qt::black);
    const QColor plain = ContrastRatio(black, background) >= kTextContrast ||
                                 ContrastRatio(black, background) >=
                                     ContrastRatio(QColor(Qt::white), background)
                             ? black
                             : QColor(Qt::white);
    c.text = c.frame = c.point = plain;
    c.grid = Mix(background, c.text, 0.25);
    for (QColor* mark : {&c.curve, &c.error, &c.tolerance, &c.limit, &c.buckling})
        *mark = Legible(*mark, background, kMarkContrast);
    for (std::size_t i = 0; i < diagram::kInkCount; ++i)
        c.wordInks[i] = Legible(c.of(Ink(i)), background, kTextContrast);
    return c;
}

std::vector<QString> Wrap(const QString& text, qreal width, TextMeasure& measure) {
    std::vector<QString> lines;
    if (measure.width(text) <= width) {
        lines.push_back(text);
        return lines;
    }
    // The notes come back keystroke after keystroke, mostly unchanged.
    auto& known = measure.wrapped();
    if (const auto it = known.constFind(text); it != known.constEnd() && it->width == width)
        return it->lines;
    if (known.size() > 256) known.clear();
    const qreal blank = measure.width(QStringLiteral(" "));
    QString current;
    qreal currentWidth = 0;
    const auto flush = [&] {
        if (!current.isEmpty()) lines.push_back(current);
        current.clear();
        currentWidth = 0;
    };
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qreal w = measure.width(word);
        if (!current.isEmpty() && currentWidth + blank + w <= width) {
            current += QLatin1Char(' ') + word;
            currentWidth += blank + w;
            continue;
        }
        flush();
        if (w <= width) {
            current = word;
            currentWidth = w;
            continue;
        }
        // A word wider than the line: as many characters to a line as fit, one at least.
        QString part;
        for (const QChar ch : word) {
            if (!part.isEmpty() && measure.metrics().horizontalAdvance(part + ch) > width) {
                lines.push_back(part);
                part.clear();
            }
            part += ch;
        }
        current = part;
        currentWidth = measure.width(part);
    }
    flush();
    known.insert(text, {width, lines});
    return lines;
}

QPointF DiagramScene::place(double vx, double vy) const {
    const double fx = x.high > x.low ? (vx - x.low) / (x.high - x.low) : 0;
    const double fy = y.high > y.low ? (vy - y.low) / (y.high - y.low) : 0;
    const double px =
        xReversed ? area.right() - fx * area.width() : area.left() + fx * area.width();
    return {px, area.bottom() - fy * area.height()};
}

const DiagramScene::Dot* DiagramScene::dot(const QString& name) const {
    for (const Dot& d : dots)
        if (d.name == name) return &d;
    return nullptr;
}

const QString& TextMeasure::text(const std::string& utf8) {
    const auto it = texts_.find(utf8);
    if (it != texts_.end()) return it->second;
    if (texts_.size() > 4096) texts_.clear();
    return texts_.emplace(utf8, ToQString(utf8))
        .first->second;
}

qreal TextMeasure::width(const QString& text) {
    const auto it = widths_.constFind(text);
    if (it != widths_.constEnd()) return *it;
    const qreal w = metrics_.horizontalAdvance(text);
    if (widths_.size() > 4096) widths_.clear(); // a long session of typing
    widths_.insert(text, w);
    return w;
}
DiagramScene LayOut(const diagram::Content& content, QSizeF size, const QFont& font,
                    const DiagramColors& colors) {
    TextMeasure measure(font);
    return LayOut(content, size, measure, colors);
}

DiagramScene LayOut(const diagram::Content& content, QSizeF size, TextMeasure& measure,
                    const DiagramColors& colors, std::span<const QString> titleBlock) {
    DiagramScene s;
    LayOut(content, size, measure, colors, s, titleBlock);
    return s;
}

void LayOut(const diagram::Content& content, QSizeF size, TextMeasure& measure,
            const DiagramColors& colors, DiagramScene& s, std::span<const QString> titleBlock) {
    {
        // The lists keep their memory from the last layout: typing lays out again and again.
        auto strokes = std::move(s.strokes);
        auto dots = std::move(s.dots);
        auto texts = std::move(s.texts);
        strokes.clear();
        dots.clear();
        texts.clear();
        s = DiagramScene{};
        s.strokes = std::move(strokes);
        s.dots = std::move(dots);
        s.texts = std::move(texts);
    }
    s.size = size;
    s.background = colors.background;
    s.font = measure.font();
    const QFontMetricsF& fm = measure.metrics();
    const auto advance = [&measure](const QString& t) { return measure.width(t); };
    const auto T = [&measure](const std::string& t) -> const QString& { return measure.text(t); };
    s.texts.reserve(64);
    s.strokes.reserve(64);
    const qreal line = fm.height();
    // Asked of the font engine on every call: once for every text.
    const qreal ascent = fm.ascent();
    const qreal gap = std::ceil(line / 3);
    const auto text = [&](TextKind kind, const QString& t, QPointF topLeft, const QColor& color,
                          const QString& name = {}) {
        const QRectF r(topLeft, QSizeF(advance(t), line));
        s.texts.push_back({kind, t, r, ascent, color, name});
        return r;
    };
    const QRectF whole(QPointF(0, 0), size);
    const qreal across = std::max<qreal>(size.width() - 2 * gap, line);
    const auto wrapped = [&](const std::string& t, qreal width = -1) {
        return Wrap(T(t), width < 0 ? across : width, measure);
    };

    // The title on top; the title block and the notes at the bottom, each wrapped to the
    // picture's width: no word is ever cut.
    qreal topEdge = gap / 2;
    for (const QString& part : wrapped(content.title)) {
        text(TextKind::Title, part, {gap, topEdge}, colors.text);
        topEdge += line;
    }
    qreal bottom = size.height() - gap / 2;
    if (!titleBlock.empty()) {
        std::vector<QString> rows;
        for (const QString& row : titleBlock)
            for (QString& part : Wrap(row, across - 2 * gap, measure)) rows.push_back(std::move(part));
        const qreal height = qreal(rows.size()) * line + gap;
        const QRectF box(gap, bottom - height, size.width() - 2 * gap, height);
        for (std::size_t i = 0; i < rows.size(); ++i)
            text(TextKind::Block, rows[i], {box.left() + gap, box.top() + gap / 2 + qreal(i) * line},
                 colors.text);
        const QPointF corners[] = {box.topLeft(), box.topRight(), box.bottomRight(),
                                   box.bottomLeft()};
        for (int k = 0; k < 4; ++k)
            s.strokes.push_back(
                {QLineF(corners[k], corners[(k + 1) % 4]), colors.frame, 1, false, {}, true});
        bottom = box.top() - gap / 2;
    }
    std::vector<QString> noteLines;
    for (const std::string& note : content.notes)
        for (QString& part : wrapped(note)) noteLines.push_back(std::move(part));
    bottom -= qreal(noteLines.size()) * line;
    for (std::size_t i = 0; i < noteLines.size(); ++i)
        text(TextKind::Note, noteLines[i], {gap, bottom + qreal(i) * line}, colors.text);

    // The frame: room for the y title above it (the travel's title beside it or under it,
    // then the travel's tick labels) and half a tick label, the tick labels left of and below
    // it (below the half label of the lowest y tick), and the x title under those.
    const bool travel = content.complete() && !content.travel.title.empty();
    const qreal yTitleTop = topEdge + gap / 2;
    const QString yTitle = T(content.y.title);
    const QString travelTitle = travel ? T(content.travel.title) : QString();
    const bool travelBeside =
        travel && advance(yTitle) + 2 * gap + advance(travelTitle) <= across;
    const std::vector<QString> yTitleLines = Wrap(yTitle, across, measure);
    std::vector<QString> travelTitleLines;
    if (travel && !travelBeside) travelTitleLines = Wrap(travelTitle, across, measure);
    const qreal headerBottom =
        yTitleTop + qreal(yTitleLines.size() + travelTitleLines.size()) * line;
    const qreal travelTickTop = headerBottom + gap / 4;
    const qreal top = (travel ? travelTickTop + line + gap / 4 : headerBottom + gap / 2) + line / 2;
    const std::vector<QString> xTitleLines = wrapped(content.x.title);
    const qreal xTitleTop = bottom - gap / 2 - qreal(xTitleLines.size()) * line;
    const qreal xTickTop = xTitleTop - gap / 4 - line;
    const qreal plotBottom = xTickTop - line / 2 - gap / 4;

    // Tick counts from the room they have: x labels need their width and a gap between them,
    // y labels a line and a half each.
    // The ranges cover every mark the content draws: a tolerance bar may reach past the
    // loads the content's axis was made for.
    diagram::Axis xAxis = content.x;
    diagram::Axis yAxis = content.y;
    if (content.complete()) {
        const auto cover = [](diagram::Axis& a, double v) {
            if (!std::isfinite(v)) return;
            a.low = std::min(a.low, v);
            a.high = std::max(a.high, v);
        };
        for (const diagram::Point& p : content.points) {
            cover(xAxis, p.x);
            cover(yAxis, p.y);
        }
        for (const diagram::Bar& b : content.bars) {
            cover(xAxis, b.x);
            cover(yAxis, b.low);
            cover(yAxis, b.high);
        }
        for (const diagram::Line& l : content.lines) {
            cover(xAxis, l.x1);
            cover(xAxis, l.x2);
            cover(yAxis, l.y1);
            cover(yAxis, l.y2);
        }
    }
    diagram::Scale ys;
    qreal yLabelWidth = 0;
    const qreal plotHeight = std::max<qreal>(plotBottom - top, line);
    if (content.complete()) {
        int steps = std::clamp(int(plotHeight / (line * 2.5)), 1, kMaxSteps);
        ys = diagram::MakeScale(yAxis, steps);
        for (const diagram::Tick& t : ys.ticks)
            yLabelWidth = std::max(yLabelWidth, advance(T(t.label)));
    }
    const qreal left = gap + std::max(yLabelWidth, advance(QStringLiteral("0"))) + gap;
    // The x scale: as many ticks as their labels have room for. The labels at both ends
    // stand out of the frame by half their width: the right margin makes room for it.
    diagram::Scale xs;
    qreal rightMargin = gap + advance(QStringLiteral("0.0")) / 2;
    const qreal plotBottomKept = std::max(plotBottom, top + line);
    for (int pass = 0; pass < 2; ++pass) {
        const qreal right = std::max(size.width() - rightMargin, left + line);
        s.plot = QRectF(QPointF(left, top), QPointF(right, plotBottomKept));
        if (!content.complete()) break;
        // No label is narrower than "0": no more steps than that many fit.
        const int most = int(s.plot.width() / (advance(QStringLiteral("0")) + 4 * gap));
        for (int steps = std::clamp(most, 1, kMaxSteps); steps >= 1; --steps) {
            xs = diagram::MakeScale(xAxis, steps);
            qreal widest = 0;
            for (const diagram::Tick& t : xs.ticks) widest = std::max(widest, advance(T(t.label)));
            const qreal pitch = xs.ticks.size() > 1 ? s.plot.width() / (xs.ticks.size() - 1) : 1e9;
            if (widest + 4 * gap <= pitch) break;
        }
        if (xs.ticks.empty()) break;
        const diagram::Tick& end = content.x.reversed ? xs.ticks.front() : xs.ticks.back();
        const qreal needed = gap + advance(T(end.label)) / 2;
        if (needed <= rightMargin) break;
        rightMargin = needed;
    }
    s.x = xs;
    s.y = ys;
    s.xReversed = content.x.reversed;
    // Points and the caps of their bars at the ends of the ranges stay inside the frame,
    // clear of its lines.
    const qreal pen = std::max<qreal>(1, std::round(line / 8));
    const qreal cap = std::ceil(line / 4);
    const qreal radius = std::max<qreal>(3, std::round(line / 3.5));
    const qreal reach = std::max(radius, cap) + pen + 1;
    s.area = s.plot;
    if (s.plot.width() > 4 * reach && s.plot.height() > 4 * reach)
        s.area = s.plot.adjusted(reach, reach, -reach, -reach);

    // Axis titles.
    for (std::size_t i = 0; i < yTitleLines.size(); ++i)
        text(TextKind::AxisTitle, yTitleLines[i], {gap, yTitleTop + qreal(i) * line}, colors.text);
    if (travelBeside) {
        text(TextKind::AxisTitle, travelTitle,
             {size.width() - gap - advance(travelTitle), yTitleTop}, colors.text);
    }
    for (std::size_t i = 0; i < travelTitleLines.size(); ++i)
        text(TextKind::AxisTitle, travelTitleLines[i],
             {std::max(gap, size.width() - gap - advance(travelTitleLines[i])),
              yTitleTop + qreal(i + yTitleLines.size()) * line},
             colors.text);
    for (std::size_t i = 0; i < xTitleLines.size(); ++i) {
        const QString& part = xTitleLines[i];
        text(TextKind::AxisTitle, part,
             {std::clamp(s.plot.center().x() - advance(part) / 2, gap,
                         std::max(gap, size.width() - gap - advance(part))),
              xTitleTop + qreal(i) * line},
             colors.text);
    }

    // The frame's four sides, drawn whether or not the design can be drawn.
    const auto addFrame = [&] {
        const QPointF corners[] = {s.plot.topLeft(), s.plot.topRight(), s.plot.bottomRight(),
                                   s.plot.bottomLeft()};
        for (int k = 0; k < 4; ++k)
            s.strokes.push_back(
                {QLineF(corners[k], corners[(k + 1) % 4]), colors.frame, 1, false, {}, true});
    };
    if (!content.complete()) {
        addFrame();
        const std::vector<QString> hint =
            Wrap(T(content.hint), std::max<qreal>(s.plot.width() - 2 * gap, line), measure);
        qreal at = s.plot.center().y() - qreal(hint.size()) * line / 2;
        for (const QString& part : hint) {
            text(TextKind::Hint, part,
                 {std::max(gap, s.plot.center().x() - advance(part) / 2), at}, colors.text);
            at += line;
        }
        return;
    }

    // Grid and ticks.
    for (const diagram::Tick& t : xs.ticks) {
        const qreal px = s.place(t.value, ys.low).x();
        s.strokes.push_back(
            {QLineF(px, s.plot.top(), px, s.plot.bottom()), colors.grid, 1, false, {}, true});
        const QString label = T(t.label);
        text(TextKind::Tick, label, {px - advance(label) / 2, xTickTop}, colors.text);
    }
    for (const diagram::Tick& t : ys.ticks) {
        const qreal py = s.place(xs.low, t.value).y();
        s.strokes.push_back(
            {QLineF(s.plot.left(), py, s.plot.right(), py), colors.grid, 1, false, {}, true});
        const QString label = T(t.label);
        text(TextKind::Tick, label, {s.plot.left() - gap - advance(label), py - line / 2},
             colors.text);
    }
    if (travel) {
        // The travel's round values along the top, at most as many as the length's ticks and
        // only where their labels have room; short marks down from the frame's top.
        const diagram::TravelAxis& t = content.travel;
        diagram::Axis tAxis;
        tAxis.mask = t.mask;
        tAxis.low = t.sign * (xs.low - t.origin);
        tAxis.high = t.sign * (xs.high - t.origin);
        if (tAxis.low > tAxis.high) std::swap(tAxis.low, tAxis.high);
        tAxis.low = std::max(tAxis.low, 0.0);
        const int most = std::max(1, int(xs.ticks.size()) - 1);
        diagram::Scale ts;
        std::vector<std::pair<qreal, QString>> marks;
        for (int steps = most; steps >= 1; --steps) {
            ts = diagram::MakeScale(tAxis, steps);
            marks.clear();
            qreal last = -1e9;
            bool fits = true;
            for (const diagram::Tick& tick : ts.ticks) {
                const double at = t.origin + t.sign * tick.value;
                const double span = xs.high - xs.low;
                if (at < xs.low - span * 1e-9 || at > xs.high + span * 1e-9) continue;
                const qreal px = s.place(at, ys.low).x();
                const QString label = T(tick.label);
                const qreal w = advance(label);
                const qreal from = std::min(px, last);
                const qreal to = std::max(px, last);
                if (!marks.empty() && to - from < (w + advance(marks.back().second)) / 2 + 2 * gap)
                    fits = false;
                last = px;
                marks.emplace_back(px, label);
            }
            if (fits) break;
        }
        for (const auto& [px, label] : marks) {
            const QRectF r(QPointF(px - advance(label) / 2, travelTickTop),
                           QSizeF(advance(label), line));
            if (!whole.contains(r)) continue;
            s.texts.push_back({TextKind::Tick, label, r, ascent, colors.text, {}});
            s.strokes.push_back({QLineF(px, s.plot.top(), px, s.plot.top() + cap), colors.frame,
                                 1, false, {}, true});
        }
    }
    addFrame();

    for (const diagram::Line& l : content.lines)
        s.strokes.push_back({QLineF(s.place(l.x1, l.y1), s.place(l.x2, l.y2)), colors.of(l.ink),
                             pen + (l.ink == Ink::Curve ? 0.5 : 0), l.dashed, T(l.name)});
    for (const diagram::Bar& b : content.bars) {
        const QPointF low = s.place(b.x, b.low);
        const QPointF high = s.place(b.x, b.high);
        const QColor c = colors.of(b.ink);
        s.strokes.push_back({QLineF(low, high), c, pen + 1, false, T(b.name)});
        s.strokes.push_back(
            {QLineF(low.x() - cap, low.y(), low.x() + cap, low.y()), c, pen, false, T(b.name)});
        s.strokes.push_back(
            {QLineF(high.x() - cap, high.y(), high.x() + cap, high.y()), c, pen, false, T(b.name)});
    }
    for (const diagram::Point& p : content.points)
        s.dots.push_back({T(p.name), s.place(p.x, p.y), radius, colors.of(p.ink),
                          p.buckled ? colors.buckling : QColor()});

    // Labels: at the nearest free place around what they belong to, within the frame and
    // clear of every other text, every dot and every line. One that finds none (in a picture
    // too small for it) is left out rather than drawn over them.
    Room room(QRectF(QPointF(0, 0), size).adjusted(1, 1, -1, -1));
    for (const DiagramScene::Text& t : s.texts) room.take(t.rect);
    for (const DiagramScene::Dot& d : s.dots) {
        const qreal r = d.outer();
        room.take(QRectF(d.at - QPointF(r, r), QSizeF(2 * r, 2 * r)));
    }
    for (const DiagramScene::Stroke& st : s.strokes)
        if (!st.fixed) room.pass(st.line, st.width);
    // Every label stays inside the frame, clear of its lines (the axes among them), by the
    // point or line it names.
    const QRectF within = s.plot.adjusted(2, 2, -2, -2);
    struct Spot {
        qreal distance;
        QPointF topLeft;
    };
    std::vector<Spot> spots;
    s.labelReach = LabelReach(line);
    QHash<QString, QPointF>& places = measure.labelPlaces();
    const qreal reach2 = s.labelReach * s.labelReach;
    // A label on one line, or where it finds no room so, on lines one under the other.
    const auto placeLines = [&](std::span<const QString> lines, std::span<const QPointF> anchors,
                                const QColor& color, const QString& name, qreal clearance) {
        qreal w = 0;
        for (const QString& part : lines) w = std::max(w, advance(part));
        const qreal h = qreal(lines.size()) * line;
        // Where it stood is kept for the next layout, but not a place found only by
        // searching the whole frame or on two lines: once the picture has room again, the
        // label comes back beside its point.
        bool remember = lines.size() == 1;
        const auto add = [&](const QRectF& rect) {
            for (std::size_t i = 0; i < lines.size(); ++i)
                s.texts.push_back({TextKind::Label, lines[i],
                                   QRectF(rect.topLeft() + QPointF(0, qreal(i) * line),
                                          QSizeF(advance(lines[i]), line)),
                                   ascent, color, name});
        };
        const qreal r = radius + gap / 2;
        const QPointF offsets[] = {
            {r, -h - r / 2},        {-w - r, -h - r / 2},        {r, r / 2},       {-w - r, r / 2},
            {r, -h / 2},            {-w - r, -h / 2},            {-w / 2, -h - r}, {-w / 2, r},
            {r, -h - line - r},     {-w - r, -h - line - r},     {r, line + r},    {-w - r, line + r},
        };
        const auto tryAt = [&](const QRectF& rect) {
            if (!room.free(rect, within)) return false;
            room.take(rect);
            add(rect);
            if (remember) places.insert(name, rect.topLeft() - anchors[0]);
            return true;
        };
        // Beyond the reach, a label is drawn only with a leader from its point, which crosses
        // no other text nor dot on the way.
        const auto tryLeader = [&](const QRectF& rect, QPointF at) {
            if (!room.free(rect, within)) return false;
            const QPointF end(std::clamp(at.x(), rect.left(), rect.right()),
                              std::clamp(at.y(), rect.top(), rect.bottom()));
            QLineF leader(at, end);
            const qreal length = leader.length();
            if (length <= clearance + 3) return false;
            leader = QLineF(leader.pointAt(clearance / length), leader.pointAt((length - 2) / length));
            if (!room.clear(leader)) return false;
            room.take(rect);
            room.pass(leader, 1);
            add(rect);
            if (remember) places.insert(name, rect.topLeft() - anchors[0]);
            s.strokes.push_back({leader, color, 1, true, name, false, true});
            return true;
        };
        // No label is drawn across a line: one with no free place is left out, as one that
        // would cover another text is.
        // The usual places around the anchor first, then the nearest free place further
        // out, by steps of half a line down and an eighth of the label across: within the
        // reach around every anchor, then beyond it with a leader.
        // Where it stood last time, if that is still free.
        if (const auto last = places.constFind(name); last != places.constEnd()) {
            const QRectF rect(anchors[0] + *last, QSizeF(w, h));
            const QPointF at = anchors[0];
            const qreal dx = std::max({rect.left() - at.x(), at.x() - rect.right(), 0.0});
            const qreal dy = std::max({rect.top() - at.y(), at.y() - rect.bottom(), 0.0});
            if (dx * dx + dy * dy <= reach2 ? tryAt(rect) : tryLeader(rect, at)) return true;
        }
        for (const QPointF& at : anchors)
            for (const QPointF& o : offsets)
                if (tryAt(QRectF(at + o, QSizeF(w, h)))) return true;
        const auto farther = [](const Spot& a, const Spot& b) { return a.distance > b.distance; };
        // Six lines up and down by half lines, three widths either way by eighths; in a
        // picture so crowded that none of those is free (the smallest window), anywhere in the
        // frame with a leader, rather than the label left out.
        constexpr int kRows = 12;
        constexpr int kColumns = 24;
        enum class Search { Near, Far, Frame };
        for (const Search search : {Search::Near, Search::Far, Search::Frame}) {
            const bool near = search == Search::Near;
            if (search == Search::Frame) remember = false;
            for (const QPointF& at : anchors) {
                spots.clear();
                int rowsUp = -kRows;
                int rowsDown = kRows;
                int columnsLeft = -kColumns;
                int columnsRight = kColumns;
                if (search == Search::Frame) {
                    rowsUp = int(std::floor((within.top() - at.y() + h / 2) / (line / 2)));
                    rowsDown = int(std::ceil((within.bottom() - at.y() - h / 2) / (line / 2)));
                    columnsLeft = int(std::floor((within.left() - at.x() + w / 2) / (w / 8)));
                    columnsRight = int(std::ceil((within.right() - at.x() - w / 2) / (w / 8)));
                }
                for (int iy = rowsUp; iy <= rowsDown; ++iy) {
                    // A row above or below the frame holds no place.
                    const qreal top = at.y() - h / 2 + iy * line / 2;
                    if (!Holds(within, QRectF(within.x(), top, within.width(), h))) continue;
                    for (int ix = columnsLeft; ix <= columnsRight; ++ix) {
                        // The frame's search leaves out the places the far one tried.
                        if (search == Search::Frame && std::abs(iy) <= kRows &&
                            std::abs(ix) <= kColumns)
                            continue;
                        const QPointF topLeft(at.x() - w / 2 + ix * w / 8, top);
                        const QRectF rect(topLeft, QSizeF(w, h));
                        if (!Holds(within, rect)) continue;
                        const qreal dx =
                            std::max({rect.left() - at.x(), at.x() - rect.right(), 0.0});
                        const qreal dy =
                            std::max({rect.top() - at.y(), at.y() - rect.bottom(), 0.0});
                        if (dx < r && dy < r) continue; // over the anchor itself
                        const qreal distance = dx * dx + dy * dy;
                        if ((distance <= reach2) != near) continue;
                        spots.push_back({distance, topLeft});
                    }
                }
                // Nearest first; a heap, as the first few usually do.
                std::make_heap(spots.begin(), spots.end(), farther);
                for (auto end = spots.end(); end != spots.begin(); --end) {
                    std::pop_heap(spots.begin(), end, farther);
                    const QRectF rect((end - 1)->topLeft, QSizeF(w, h));
                    if (near ? tryAt(rect) : tryLeader(rect, at)) return true;
                }
            }
        }
        return false;
    };
    const auto placeLabel = [&](const QString& label, std::span<const QPointF> anchors,
                                const QColor& color, const QString& name, qreal clearance) {
        if (placeLines(std::span(&label, 1), anchors, color, name, clearance)) return;
        // Its values one to a line: "Load 2: 1.250 in," over "14.186 lbs (buckles)".
        const qsizetype values = label.indexOf(QLatin1String(": "));
        const qsizetype cut = values < 0 ? -1 : label.indexOf(QLatin1String(", "), values);
        if (cut < 0) return;
        const QString lines[] = {label.left(cut + 1), label.mid(cut + 2)};
        placeLines(lines, anchors, color, name, clearance);
    };
    for (std::size_t i = 0; i < content.points.size(); ++i) {
        const diagram::Point& p = content.points[i];
        if (p.label.empty()) continue;
        placeLabel(T(p.label), std::array{s.dots[i].at},
                   p.ink == Ink::Error ? colors.words(Ink::Error) : colors.text, T(p.name),
                   s.dots[i].outer() + 2);
    }
    for (const diagram::Bar& b : content.bars) {
        if (b.label.empty()) continue;
        // Beside the bar's middle, or one of its ends.
        const QPointF low = s.place(b.x, b.low);
        const QPointF high = s.place(b.x, b.high);
        const QPointF anchors[] = {(low + high) / 2, high, low};
        placeLabel(T(b.label), anchors, colors.words(b.ink), T(b.name), cap + 2);
    }
    for (const diagram::Line& l : content.lines) {
        if (l.label.empty()) continue;
        // Near the line's upper or left end, else its middle, else its other end: the
        // first of them that leaves the label clear of the other lines.
        const QPointF a = s.place(l.x1, l.y1);
        const QPointF b = s.place(l.x2, l.y2);
        const bool aFirst = a.y() < b.y() || (a.y() == b.y() && a.x() < b.x());
        const QPointF first = aFirst ? a : b;
        const QPointF last = aFirst ? b : a;
        const auto inside = [&](QPointF p) {
            return QPointF(std::clamp(p.x(), s.plot.left() + gap, s.plot.right() - gap),
                           std::clamp(p.y(), s.plot.top() + line, s.plot.bottom() - gap));
        };
        const QPointF anchors[] = {inside(first), inside((first + last) / 2), inside(last)};
        placeLabel(T(l.label), anchors, colors.words(l.ink), T(l.name), 2);
    }
}


} // namespace springcheck::ui
