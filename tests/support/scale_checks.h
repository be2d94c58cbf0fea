// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of a checker window at the screen's scale (QT_SCALE_FACTOR, or a font setting that
// the platform turns into a device pixel ratio), made on what the window paints in device
// pixels: the scale takes effect; every separator line is drawn along its whole length in
// whole device pixels; every text's ink lies inside the place its control clips it to; and
// no text's ink meets another text or a control that it would be drawn over or hidden by.
// Each check gives one line per fault.
#pragma once

#include "rect_text.h"
#include "ui/checker_window.h"
#include "ui/frame_control.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace springcheck::ui::testing {

namespace scale {

using springcheck::testing::RectText;

inline QString NameOf(const form::ControlDef& def) {
    QString name = QString::fromUtf8(def.name.data(), qsizetype(def.name.size()));
    if (def.index >= 0) name += QStringLiteral("(%1)").arg(def.index);
    return name;
}

// The device pixels of the window's grid that a rectangle of its pixels covers at least in
// part (outer) or wholly (inner).
inline QRect OuterPixels(const QRect& r, qreal ratio) {
    const int left = int(std::floor(r.left() * ratio));
    const int top = int(std::floor(r.top() * ratio));
    return QRect(QPoint(left, top), QPoint(int(std::ceil((r.right() + 1) * ratio)) - 1,
                                           int(std::ceil((r.bottom() + 1) * ratio)) - 1));
}

inline QRect InnerPixels(const QRect& r, qreal ratio) {
    const int left = int(std::ceil(r.left() * ratio));
    const int top = int(std::ceil(r.top() * ratio));
    return QRect(QPoint(left, top), QPoint(int(std::floor((r.right() + 1) * ratio)) - 1,
                                           int(std::floor((r.bottom() + 1) * ratio)) - 1));
}

inline QRect InWindow(const QWidget* widget, const QRect& r, const QWidget* window) {
    return r.translated(widget->mapTo(window, QPoint(0, 0)));
}

} // namespace scale

// The scale the environment asks for: QT_SCALE_FACTOR, 1 without it.
inline qreal RequestedScale() {
    bool ok = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && factor > 0 ? factor : 1;
}

// The window is painted at the requested scale.
inline QStringList ScaleFaults(const QWidget& window, qreal requested) {
    if (std::abs(window.devicePixelRatioF() - requested) < 1e-3) return {};
    return {QStringLiteral("device pixel ratio %1, asked for %2")
                .arg(window.devicePixelRatioF())
                .arg(requested)};
}

// Every separator line of the window's data, as the window shows it: across every device
// pixel that its own pixels wholly cover, a straight band of pure ink as many device pixels
// thick as one pixel of the window's grid holds whole (at least one), nothing but ink and
// the window's background on the device rows it wholly covers, and no ink past its ends.
inline QStringList SeparatorFaults(CheckerWindow& w) {
    const qreal ratio = w.devicePixelRatioF();
    const QImage shot = w.grab().toImage();
    const QRgb back = w.clientArea()->palette().color(QPalette::Window).rgb();
    const int thickness = std::max(1, int(std::floor(ratio + 1e-9)));
    QStringList faults;
    for (const form::ControlDef& def : w.definition().controls) {
        if (def.kind != form::ControlKind::Line) continue;
        const QString name = scale::NameOf(def);
        const QWidget* line = w.control(name.toStdString());
        if (line == nullptr) {
            faults << name + QStringLiteral(": not found");
            continue;
        }
        const QRgb ink = line->palette().color(QPalette::WindowText).rgb();
        const QRect at = scale::InWindow(line, line->rect(), &w);
        if (at.height() != 1) {
            faults << name + QStringLiteral(": %1 px high, not a horizontal line").arg(at.height());
            continue;
        }
        const QRect inner = scale::InnerPixels(at, ratio);
        const QRect outer = scale::OuterPixels(at, ratio);
        // The device rows that the line's pixels touch; the neighbours' edges may share the
        // ones that it covers only in part.
        auto inkRows = [&](int x) {
            QList<int> rows;
            for (int y = outer.top(); y <= outer.bottom(); ++y)
                if (shot.pixel(x, y) == ink) rows << y;
            return rows;
        };
        const QList<int> first = inkRows(inner.center().x());
        int missing = 0;
        int crooked = 0;
        int blurred = 0;
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const QList<int> rows = inkRows(x);
            if (rows.isEmpty())
                ++missing;
            else if (rows != first)
                ++crooked;
            for (int y = inner.top(); y <= inner.bottom(); ++y)
                if (shot.pixel(x, y) != ink && shot.pixel(x, y) != back) ++blurred;
        }
        const int columns = inner.width();
        if (missing > 0)
            faults << name + QStringLiteral(": no ink in %1 of its %2 device columns at %3")
                                 .arg(missing)
                                 .arg(columns)
                                 .arg(scale::RectText(outer));
        if (crooked > 0)
            faults << name + QStringLiteral(": %1 device columns inked in other rows than "
                                            "its middle")
                                 .arg(crooked);
        if (!first.isEmpty() &&
            (first.size() != thickness || first.back() - first.front() + 1 != thickness))
            faults << name + QStringLiteral(": %1 device rows of ink from %2 to %3, not a band "
                                            "%4 thick")
                                 .arg(first.size())
                                 .arg(first.front())
                                 .arg(first.back())
                                 .arg(thickness);
        if (blurred > 0)
            faults << name + QStringLiteral(
                                 ": %1 device pixels on its rows neither ink nor background")
                                 .arg(blurred);
        for (int x : {outer.left() - 2, outer.right() + 2})
            if (!inkRows(x).isEmpty())
                faults << name + QStringLiteral(": ink past its end at device column %1").arg(x);
    }
    return faults;
}

// A text as a control paints it: the text, font and flags, the rectangle it is laid out in
// and the rectangle the painting is clipped to, both in the window's pixels.
struct ShownText {
    const QWidget* control;
    QString text;
    QFont font;
    int flags;
    QRect room;
    QRect clip;
};

namespace scale {

inline void AddLabel(const QLabel* label, const QWidget* window, std::vector<ShownText>& out) {
    const QRect room = InWindow(label, label->contentsRect(), window);
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    out.push_back({label, label->text(), label->font(), flags, room, room});
}

// One line, left at the box's inner margin and centred in its height as QLineEdit does; the
// box clips it to its contents.
inline void AddBox(const QLineEdit* edit, const QWidget* window, std::vector<ShownText>& out) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    const QRect contents = edit->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                               .marginsRemoved(edit->textMargins());
    const QFontMetrics metrics = edit->fontMetrics();
    const int height = std::max(metrics.boundingRect(edit->text()).height(), metrics.height());
    constexpr int kInnerMargin = 2; // QLineEdit's own horizontal margin
    const QRect line(contents.x() + kInnerMargin,
                     contents.y() + (contents.height() - height + 1) / 2,
                     contents.width() - 2 * kInnerMargin, height);
    out.push_back({edit, edit->text(), edit->font(), int(Qt::AlignLeft | Qt::AlignTop),
                   InWindow(edit, line, window), InWindow(edit, contents, window)});
}

inline void AddOption(const QRadioButton* button, const QWidget* window,
                      std::vector<ShownText>& out) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    option.text = button->text();
    const QRect room = InWindow(
        button, button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button),
        window);
    out.push_back({button, button->text(), button->font(),
                   int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic), room, room});
}

inline void AddButton(const QPushButton* button, const QWidget* window,
                      std::vector<ShownText>& out) {
    const QRect room = InWindow(button, button->rect(), window);
    out.push_back({button, button->text(), button->font(),
                   int(Qt::AlignCenter | Qt::TextShowMnemonic), room, room});
}

inline void AddList(const QComboBox* list, const QWidget* window, std::vector<ShownText>& out) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.rect = list->rect();
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, list);
    out.push_back({list, list->currentText(), list->font(), int(Qt::AlignLeft | Qt::AlignVCenter),
                   InWindow(list, field.adjusted(1, 0, -1, 0), window),
                   InWindow(list, field, window)});
}

inline void AddFrame(const QGroupBox* frame, const QWidget* window, std::vector<ShownText>& out) {
    const auto* drawn = dynamic_cast<const FrameControl*>(frame);
    if (drawn == nullptr) return;
    const QRect caption = InWindow(frame, drawn->captionRect(), window);
    out.push_back({frame, frame->title(), frame->font(), int(Qt::AlignCenter), caption,
                   caption.intersected(InWindow(frame, frame->rect(), window))});
}

inline void AddShown(const QWidget* parent, const std::set<const QWidget*>& designed,
                     const QWidget* window, std::vector<QWidget*>& out) {
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || !widget->isVisibleTo(window)) continue;
        if (designed.count(widget) != 0) out.push_back(widget);
        AddShown(widget, designed, window, out);
    }
}

} // namespace scale

// The designed controls that the window shows, in the order they are painted: a control
// after another lies over it where they meet.
inline std::vector<QWidget*> ShownControls(const CheckerWindow& w) {
    std::set<const QWidget*> designed;
    for (const form::ControlDef& def : w.definition().controls)
        if (const QWidget* widget = w.control(scale::NameOf(def).toStdString()))
            designed.insert(widget);
    std::vector<QWidget*> shown;
    scale::AddShown(w.clientArea(), designed, &w, shown);
    return shown;
}

// Every non-empty text the window shows.
inline std::vector<ShownText> ShownTexts(const CheckerWindow& w) {
    std::vector<ShownText> texts;
    for (const QWidget* widget : ShownControls(w)) {
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            scale::AddLabel(label, &w, texts);
        else if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
            scale::AddBox(edit, &w, texts);
        else if (const auto* option = qobject_cast<const QRadioButton*>(widget))
            scale::AddOption(option, &w, texts);
        else if (const auto* button = qobject_cast<const QPushButton*>(widget))
            scale::AddButton(button, &w, texts);
        else if (const auto* list = qobject_cast<const QComboBox*>(widget))
            scale::AddList(list, &w, texts);
        else if (const auto* frame = qobject_cast<const QGroupBox*>(widget))
            scale::AddFrame(frame, &w, texts);
    }
    std::erase_if(texts, [](const ShownText& t) { return t.text.trimmed().isEmpty(); });
    // A control's painting is clipped to its own place and to every frame around it.
    for (ShownText& t : texts)
        for (const QWidget* p = t.control; p != w.clientArea(); p = p->parentWidget())
            t.clip &= scale::InWindow(p, p->rect(), &w);
    return texts;
}

// Where the text puts its ink at the device pixel ratio, in device pixels of the window's
// grid: painted unclipped, on the same grid, so that glyphs that reach past their place
// show. Pixels of less than a quarter of the ink's strength count as none.
inline QRect InkRect(const ShownText& t, qreal ratio) {
    const QRect laidOut = QFontMetrics(t.font).boundingRect(t.room, t.flags, t.text) | t.room;
    const QRect area = scale::OuterPixels(laidOut.adjusted(-8, -8, 8, 8), ratio);
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(ratio);
    {
        QPainter painter(&image);
        painter.translate(-area.left() / ratio, -area.top() / ratio);
        painter.setFont(t.font);
        painter.setPen(Qt::black);
        painter.drawText(t.room, t.flags | Qt::TextDontClip, t.text);
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) >= 64) ink |= QRect(x, y, 1, 1);
    }
    return ink.translated(area.topLeft());
}

inline QString Describe(const ShownText& t) {
    return QStringLiteral("%1 [%2]").arg(t.control->objectName(), t.text);
}

// Every text's ink inside the device pixels that its clip rectangle touches.
inline QStringList ClippedTextFaults(const CheckerWindow& w) {
    const qreal ratio = w.devicePixelRatioF();
    QStringList faults;
    for (const ShownText& t : ShownTexts(w)) {
        const QRect ink = InkRect(t, ratio);
        const QRect clip = scale::OuterPixels(t.clip, ratio);
        if (!ink.isEmpty() && !clip.contains(ink))
            faults << Describe(t) + QStringLiteral(": ink %1 beyond its clip %2 (device pixels)")
                                        .arg(scale::RectText(ink), scale::RectText(clip));
    }
    return faults;
}

inline bool IsAncestor(const QWidget* ancestor, const QWidget* widget) {
    for (const QWidget* p = widget->parentWidget(); p != nullptr; p = p->parentWidget())
        if (p == ancestor) return true;
    return false;
}

// No text's ink meets another's, nor a control that paints its own face: a box, list,
// option, button or frame lying over the ink would hide it, and under it the ink would be
// drawn over its border or face; a separator line through it would strike it out. Only
// the frame that holds an option is left out for the option's text. Labels paint nothing
// but their text, so a label may reach under a control as long as its text stays clear.
inline QStringList OverlapFaults(const CheckerWindow& w) {
    const qreal ratio = w.devicePixelRatioF();
    const std::vector<ShownText> texts = ShownTexts(w);
    std::vector<QRect> inks;
    for (const ShownText& t : texts) inks.push_back(InkRect(t, ratio));
    QStringList faults;
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (inks[i].intersects(inks[j]))
                faults << Describe(texts[i]) + QStringLiteral(" and ") + Describe(texts[j]) +
                              QStringLiteral(": their ink meets at %1 (device pixels)")
                                  .arg(scale::RectText(inks[i].intersected(inks[j])));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (const QWidget* other : ShownControls(w)) {
            if (other == texts[i].control || IsAncestor(other, texts[i].control)) continue;
            if (qobject_cast<const QLabel*>(other) != nullptr && !other->autoFillBackground())
                continue;
            const QRect face = scale::InnerPixels(scale::InWindow(other, other->rect(), &w), ratio);
            if (inks[i].intersects(face))
                faults << Describe(texts[i]) +
                              QStringLiteral(": ink meets %1 at %2 (device pixels)")
                                  .arg(other->objectName(),
                                       scale::RectText(inks[i].intersected(face)));
        }
    }
    return faults;
}

// The pairs of shown controls whose places overlap in the window's design, with the overlap
// in twips and in pixels at this scale (the later one lies over the earlier), and the
// controls that reach out of their frame, which cuts them off there. Not faults in
// themselves (the other checks tell whether a text suffers), but worth knowing when a text
// comes close. A line counts as one twip thick.
inline QStringList DesignedOverlaps(const CheckerWindow& w) {
    const form::CheckerDefinition& def = w.definition();
    auto frameOf = [&def](const form::ControlDef& c) -> const form::ControlDef* {
        for (const form::ControlDef& frame : def.controls)
            if (!c.frame.empty() && frame.name == c.frame) return &frame;
        return nullptr;
    };
    auto twips = [&frameOf](const form::ControlDef& c) {
        if (c.kind == form::ControlKind::Line)
            return QRect(std::min(c.line.x1, c.line.x2), std::min(c.line.y1, c.line.y2),
                         std::abs(c.line.x2 - c.line.x1) + 1, std::abs(c.line.y2 - c.line.y1) + 1);
        QRect r(c.at.left, c.at.top, c.at.width, c.at.height);
        if (const form::ControlDef* frame = frameOf(c)) r.translate(frame->at.left, frame->at.top);
        return r;
    };
    std::vector<const form::ControlDef*> defs;
    std::vector<QWidget*> widgets;
    for (QWidget* shown : ShownControls(w))
        for (const form::ControlDef& c : def.controls)
            if (w.control(scale::NameOf(c).toStdString()) == shown) {
                defs.push_back(&c);
                widgets.push_back(shown);
            }
    QStringList found;
    for (std::size_t i = 0; i < defs.size(); ++i) {
        if (const form::ControlDef* frame = frameOf(*defs[i])) {
            const QRect inside(0, 0, frame->at.width, frame->at.height);
            const form::TwipRect& at = defs[i]->at;
            const int right = at.left + at.width - inside.width();
            const int bottom = at.top + at.height - inside.height();
            if (right > 0)
                found << QStringLiteral("%1 reaches %2 twips past the right edge of %3")
                             .arg(widgets[i]->objectName())
                             .arg(right)
                             .arg(widgets[i]->parentWidget()->objectName());
            if (bottom > 0)
                found << QStringLiteral("%1 reaches %2 twips past the bottom edge of %3")
                             .arg(widgets[i]->objectName())
                             .arg(bottom)
                             .arg(widgets[i]->parentWidget()->objectName());
        }
        for (std::size_t j = i + 1; j < defs.size(); ++j) {
            if (IsAncestor(widgets[i], widgets[j]) || IsAncestor(widgets[j], widgets[i])) continue;
            const QRect both = twips(*defs[i]).intersected(twips(*defs[j]));
            if (both.isEmpty()) continue;
            const QRect pixels =
                scale::InWindow(widgets[i], widgets[i]->rect(), &w)
                    .intersected(scale::InWindow(widgets[j], widgets[j]->rect(), &w));
            found << QStringLiteral(
                         "%1 and %2 overlap by %3 x %4 twips (%5 x %6 px), %2 lying over")
                         .arg(widgets[i]->objectName(), widgets[j]->objectName())
                         .arg(both.width())
                         .arg(both.height())
                         .arg(pixels.width())
                         .arg(pixels.height());
        }
    }
    return found;
}

} // namespace springcheck::ui::testing
