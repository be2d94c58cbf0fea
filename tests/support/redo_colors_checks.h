// SPDX-License-Identifier: GPL-3.0-or-later
// Redo and Colors as every checker window has them: what the "RedKey" button empties and
// where it leaves the focus, its clear of a wire thicker than the mean diameter, and the
// colour that "mnuColor" puts on the window. Each check takes the checker's own control
// names; Colors takes the checker's fixture, whose window values have FormBackColor.
#pragma once

#include "outline_checks.h"
#include "scheme_checks.h"
#include "ui/colors.h"
#include "window_driver.h"

#include <QAction>
#include <QColor>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <span>

namespace springcheck::ui::testing {

// Redo empties every input box and the error label, and leaves the focus on the selected
// units option, highlighted.
inline void CheckRedoEmptiesTheInputs(WindowDriver& w, std::span<const char* const> inputs,
                                      const char* units) {
    w.click("RedKey");
    for (const char* box : inputs) QVERIFY2(w.text(box).isEmpty(), box);
    QCOMPARE(w.label("ErrLab")->text(), QString());
    QCOMPARE(w.focused(), w.option(units));
    QCOMPARE(w.optionBack(units), kHighlight);
}

// A wire thicker than the mean diameter shows "ERROR" and beeps; Redo then beeps
// `beepsOnClear` more times (its clears recalculate while both diameters are still there
// only for boxes emptied before the wire diameter that held text) and "ERROR" is gone.
inline void CheckRedoOfAWireThickerThanTheMean(WindowDriver& w, int beepsOnClear) {
    w.type("WirDia", "0.6");
    w.type("MenDia", "0.5");
    QCOMPARE(w.label("ErrLab")->text(), QStringLiteral("ERROR"));
    const int beeps = w.platform().beeps;
    QVERIFY(beeps > 0);
    w.click("RedKey");
    QCOMPARE(w.platform().beeps, beeps + beepsOnClear);
    QCOMPARE(w.label("ErrLab")->text(), QString());
}

// The same on fresh windows of the checker's fixture `Window`, without and with `first`
// typed beforehand: a box that Redo empties before the wire diameter, whose clear then beeps
// `beepsWhenTyped` more times.
template <class Window>
void CheckRedoOfAWireThickerThanTheMeanWithAndWithout(const Entry& first, int beepsWhenTyped) {
    for (const bool typed : {false, true}) {
        Window w;
        QVERIFY(w.active());
        if (typed) w.type(first.box, first.text);
        CheckRedoOfAWireThickerThanTheMean(w, typed ? beepsWhenTyped : 0);
        if (QTest::currentTestFailed()) return;
    }
}

// Colors, answered with `chosen`: the state keeps the colour; the window, the caption labels
// 0 to `last` and the named controls show it; "Imperial", focused as at start, keeps the
// highlight.
template <class Window>
void CheckColorsRecolour(Window& w, const QColor& chosen, int last,
                         std::initializer_list<const char*> named) {
    w.platform().colorAnswers = {chosen};
    w->menuAction("mnuColor")->trigger();
    QCOMPARE(w.window().FormBackColor, ValueFromColor(chosen));
    const QString missing = MissingSchemeColour(*w.get(), chosen, last, named);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    QCOMPARE(w.optionBack("ImpUni"), kHighlight);
}

// Colors, answered with `chosen`, leaves the outlines of the boxes, the list and the option
// circles as they were: only what lies around them takes the colour.
template <class Window> void CheckColorsKeepTheOutlines(Window& w, const QColor& chosen) {
    const std::map<QString, QColor> before = Outlines(w->clientArea());
    QVERIFY(!before.empty());
    w.platform().colorAnswers = {chosen};
    w->menuAction("mnuColor")->trigger();
    const std::map<QString, QColor> after = Outlines(w->clientArea());
    for (const auto& [name, outline] : before) {
        const QColor now = after.at(name);
        // A circle's edge pixel is a blend of the outline with the option's face, which
        // takes the colour: it may move a little, not to a shade of the chosen colour (as
        // from (171,171,171) to (23,137,91) for #20C080).
        const bool option = w.option(name.toLatin1().constData()) != nullptr;
        const int tolerance = option ? 24 : 0;
        const int moved = std::max({std::abs(now.red() - outline.red()),
                                    std::abs(now.green() - outline.green()),
                                    std::abs(now.blue() - outline.blue())});
        QVERIFY2(moved <= tolerance,
                 qPrintable(QStringLiteral("%1: the outline went from %2 to %3 after Colors")
                                .arg(name, outline.name(), now.name())));
    }
}

} // namespace springcheck::ui::testing
