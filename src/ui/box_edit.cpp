// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/box_edit.h"

#include "ui/fonts.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace springcheck::ui {

namespace {

// The line edit's own margins around its line, inside the contents rectangle: 2 px each side
// and 1 px above and below (the toolkit's fixed values).
constexpr int kHorizontalMargin = 2;

} // namespace

BoxEdit::BoxEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] { updateTip(); });
}

QRect BoxEdit::lineRect() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    r = r.marginsRemoved(textMargins());
    const QFontMetrics metrics = fontMetrics();
    const int top = r.y() + (r.height() - metrics.height() + 1) / 2;
    return QRect(r.x() + kHorizontalMargin, top, r.width() - 2 * kHorizontalMargin,
                 metrics.height());
}

bool BoxEdit::elided() const {
    const QString whole = text();
    return !whole.isEmpty() && LineMeasure::of(font()).width(whole) > lineRect().width();
}

QString BoxEdit::shownText() const {
    if (!elided()) return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, lineRect().width());
}

void BoxEdit::paintEvent(QPaintEvent* event) {
    // With the focus the user edits the whole text: the caret, the selection and the
    // scrolling are the line edit's.
    if (hasFocus() || !elided()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect line = lineRect();
    painter.setClipRect(line.adjusted(-kHorizontalMargin, 0, kHorizontalMargin, 0));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::Text));
    // Drawn where the line edit draws its own line, from the left as a text shown from
    // its start.
    painter.drawText(QPoint(line.x(), line.y() + fontMetrics().ascent()), shownText());
}

void BoxEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    updateTip();
}

void BoxEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) updateTip();
}

void BoxEdit::updateTip() {
    const QString tip = elided() ? text() : QString();
    if (toolTip() != tip) setToolTip(tip);
}

} // namespace springcheck::ui
