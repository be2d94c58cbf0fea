// SPDX-License-Identifier: GPL-3.0-or-later
// The focus on a checker window as every checker has it: the highlight that follows the
// focus, the tab order, and the return of the focus to the selected units option once the
// last input is left. The checker's test names the controls.
#pragma once

#include "window_driver.h"

#include <QApplication>
#include <QString>
#include <QTest>

#include <initializer_list>

namespace springcheck::ui::testing {

// The background a control shows: a box its base, an option button its button role.
inline QColor BackgroundOf(const WindowDriver& w, const char* name) {
    return w.box(name) != nullptr ? w.back(name) : w.optionBack(name);
}

// The background a control shows without the focus.
inline QColor RestingBackgroundOf(const WindowDriver& w, const char* name) {
    return QApplication::palette().color(w.box(name) != nullptr ? QPalette::Base
                                                                : QPalette::Button);
}

// At start the focus is on the selected units option `start`, highlighted; each control
// clicked in turn takes the highlight, and the one before shows its own background again.
inline void CheckFocusHighlightFollowsTheFocus(WindowDriver& w, const char* start,
                                               std::initializer_list<const char*> clicked) {
    QCOMPARE(w.focused(), w.option(start));
    QCOMPARE(w.optionBack(start), kHighlight);
    QVERIFY(w.option(start)->autoFillBackground());
    const char* before = start;
    for (const char* name : clicked) {
        w.click(name);
        QVERIFY2(BackgroundOf(w, before) == RestingBackgroundOf(w, before), before);
        QVERIFY2(BackgroundOf(w, name) == kHighlight, name);
        before = name;
    }
}

// Tab from the focus at start visits these controls in turn.
inline void CheckTabVisits(WindowDriver& w, std::initializer_list<const char*> order) {
    for (const char* name : order) {
        w.tab();
        QVERIFY2(w.focused() != nullptr, name);
        QCOMPARE(w.focused()->objectName(), QString::fromLatin1(name));
    }
}

// The last input in tab order, what is typed into it and what it shows once left.
struct LastInput {
    const char* box;
    const char* typed;
    const char* shown;
};

// The last input typed into and left, by Tab (`leaveBy` "Tab") or by a click on another
// control: the focus goes back to the selected units option, highlighted, and the input
// shows its text unhighlighted.
inline void CheckLeavingTheLastInputReturnsTheFocusToTheUnits(WindowDriver& w, const char* units,
                                                              const LastInput& input,
                                                              const char* leaveBy) {
    w.click(units);
    w.type(input.box, input.typed);
    QCOMPARE(w.back(input.box), kHighlight);
    if (QByteArray(leaveBy) == "Tab")
        w.tab();
    else
        w.click(leaveBy);
    QCoreApplication::processEvents();
    QCOMPARE(w.focused(), w.option(units));
    QCOMPARE(w.optionBack(units), kHighlight);
    const QColor base = QApplication::palette().color(QPalette::Base);
    QCOMPARE(w.back(input.box), base);
    QCOMPARE(w.back("WirDia"), base);
    QCOMPARE(w.text(input.box), QString::fromLatin1(input.shown));
}

// The same in either unit system and for each way of leaving, each on a fresh window of the
// checker's fixture `Window`; the state record then holds `value` for the input.
template <class Window, class State>
void CheckEveryWayOfLeavingTheLastInput(const LastInput& input, double State::*field, double value,
                                        std::initializer_list<const char*> leaveBy) {
    for (const char* units : {"ImpUni", "MetUni"}) {
        for (const char* leave : leaveBy) {
            Window w;
            QVERIFY(w.active());
            CheckLeavingTheLastInputReturnsTheFocusToTheUnits(w, units, input, leave);
            if (QTest::currentTestFailed()) return;
            QCOMPARE(w.state().*field, value);
        }
    }
}

} // namespace springcheck::ui::testing
