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

// The last input typed into and left, by Tab (`leaveBy` "Tab") or by a click on another
// control: the focus goes back to the selected units option, highlighted, and the input
// shows `shown`.
struct LastInputLeft {
    const char* units;
    const char* lastInput;
    const char* typed;
    const char* leaveBy;
    const char* shown;
};

inline void CheckLeavingTheLastInputReturnsTheFocusToTheUnits(WindowDriver& w,
                                                              const LastInputLeft& c) {
    w.click(c.units);
    w.type(c.lastInput, c.typed);
    QCOMPARE(w.back(c.lastInput), kHighlight);
    if (QByteArray(c.leaveBy) == "Tab")
        w.tab();
    else
        w.click(c.leaveBy);
    QCoreApplication::processEvents();
    QCOMPARE(w.focused(), w.option(c.units));
    QCOMPARE(w.optionBack(c.units), kHighlight);
    const QColor base = QApplication::palette().color(QPalette::Base);
    QCOMPARE(w.back(c.lastInput), base);
    QCOMPARE(w.back("WirDia"), base);
    QCOMPARE(w.text(c.lastInput), QString::fromLatin1(c.shown));
}

} // namespace springcheck::ui::testing
