// SPDX-License-Identifier: GPL-3.0-or-later
// A text too long for its box even in the smallest face, in a checker window: the box keeps
// the whole text (its text, its accessible value, the report), shows its start and "…" at
// the cut as a line edit would draw that shorter text, and gives the whole text as its
// tooltip; a text that fits shows whole, with no tooltip. Each check takes the checker's own
// window after the design was entered.
#pragma once

#include "ui/box_edit.h"
#include "window_driver.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include <string>

namespace springcheck::ui::testing {

inline const QChar kElision(0x2026);

// The box as the window paints it, against a plain line edit of the same place, font and
// colours showing the given text from its start without the focus.
inline bool PaintsAs(QLineEdit* box, const QString& text) {
    QLineEdit plain(box->parentWidget());
    plain.setGeometry(box->geometry());
    plain.setFont(box->font());
    plain.setPalette(box->palette());
    plain.setFocusPolicy(Qt::NoFocus);
    plain.setText(text);
    plain.setCursorPosition(0);
    plain.show();
    const QImage want = plain.grab().toImage();
    const QImage shown = box->grab().toImage();
    return !shown.isNull() && shown == want;
}

inline QString AccessibleValue(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face == nullptr ? QString() : face->text(QAccessible::Value);
}

// The tooltip the box shows when the pointer rests on it.
inline QString ShownTooltip(QWidget* widget) {
    QToolTip::hideText();
    const QPoint at(widget->width() / 2, widget->height() / 2);
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &help);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

// `cut` holds the whole text of a box too long for it; `whole` one that fits.
inline void CheckLongTextIsMarkedAtTheCut(WindowDriver& w, const char* cut, const char* whole,
                                          const char* copy) {
    auto* box = qobject_cast<BoxEdit*>(w.box(cut));
    QVERIFY(box != nullptr);
    const auto focusAway = [&w] {
        w.box("WirDia")->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    };
    focusAway();
    QVERIFY(!box->hasFocus());
    const QString text = box->text();
    QVERIFY2(box->elided(), qPrintable(text));
    const QString shown = box->shownText();
    QVERIFY2(shown.endsWith(kElision), qPrintable(shown));
    QVERIFY2(shown.size() >= 4 && text.startsWith(shown.chopped(1)), qPrintable(shown));
    QVERIFY2(box->fontMetrics().horizontalAdvance(text) > box->width(), qPrintable(text));
    // The mark is drawn: the box paints what a line edit paints of that shorter text, and
    // not what it paints of the whole one.
    QVERIFY(PaintsAs(box, shown));
    QVERIFY(!PaintsAs(box, text));
    QCOMPARE(box->toolTip(), text);
    QCOMPARE(ShownTooltip(box), text);
    QCOMPARE(AccessibleValue(box), text);

    auto* fits = qobject_cast<BoxEdit*>(w.box(whole));
    QVERIFY(fits != nullptr);
    QVERIFY2(!fits->elided(), qPrintable(fits->text()));
    QCOMPARE(fits->shownText(), fits->text());
    QVERIFY(!fits->shownText().contains(kElision));
    QCOMPARE(fits->toolTip(), QString());
    QVERIFY(PaintsAs(fits, fits->text()));

    // The report keeps the whole texts.
    w.platform().textAnswers = {QStringLiteral("Cap")};
    w->menuAction(copy)->trigger();
    const QString report = w.platform().clipboard;
    QVERIFY2(report.contains(text), qPrintable(report));
    QVERIFY(report.contains(fits->text()));
    QVERIFY(!report.contains(kElision));

    // With the focus the box shows and edits the whole text as a line edit does; leaving it
    // marks the cut again.
    w.click(cut);
    QVERIFY(box->hasFocus());
    QVERIFY(!PaintsAs(box, shown));
    focusAway();
    QVERIFY(!box->hasFocus());
    QVERIFY(PaintsAs(box, shown));
}

} // namespace springcheck::ui::testing
