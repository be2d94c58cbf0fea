// SPDX-License-Identifier: GPL-3.0-or-later
// The diameter interlock and the rewrite on lost focus, as every checker with coil
// diameters has them. Each check takes the checker's own cases and expected texts, and
// makes a fresh window of the checker's fixture `Window` where a case needs one; its state
// record has the fields WirDia, OutDia, MenDia and InsDia.
#pragma once

#include "form/window_values.h"
#include "window_driver.h"

#include <QString>
#include <QTest>

#include <cstddef>

namespace springcheck::ui::testing {

// A text typed into a box and left with Tab: what the box then shows and the value kept.
template <class State> struct Rewrite {
    const char* box;
    const char* typed;
    const char* shown;
    double value;
    double State::*field;
};

template <class Window, class State, std::size_t N>
void CheckLostFocusRewrites(const Rewrite<State> (&cases)[N]) {
    for (const Rewrite<State>& c : cases) {
        Window w;
        QVERIFY(w.active());
        w.type(c.box, c.typed);
        w.tab();
        QVERIFY2(w.focused() != w.box(c.box), c.box);
        QCOMPARE(w.text(c.box), QString::fromLatin1(c.shown));
        QCOMPARE(w.state().*c.field, c.value);
    }
}

// With a wire of 0.25, a "3" typed into one coil diameter: the texts of the other two and
// the mean diameter D kept.
struct CoilDiameterTyped {
    const char* typed;
    const char* first;
    const char* firstText;
    const char* second;
    const char* secondText;
    double D;
};

template <class Window, std::size_t N>
void CheckTypedCoilDiameterDerivesTheOtherTwoAtOnce(const CoilDiameterTyped (&cases)[N]) {
    for (const CoilDiameterTyped& c : cases) {
        Window w;
        QVERIFY(w.active());
        w.type("WirDia", "0.25");
        w.click(c.typed);
        QTest::keyClick(w.focused(), Qt::Key_3);
        // Written at once, while the typed box still has the focus ...
        QCOMPARE(w.focused(), w.box(c.typed));
        QCOMPARE(w.text(c.first), QString::fromLatin1(c.firstText));
        QCOMPARE(w.text(c.second), QString::fromLatin1(c.secondText));
        QCOMPARE(w.state().MenDia, c.D);
        // ... and recalculated on that keystroke: the spring index follows.
        QCOMPARE(w.text("SprInd"), QString::number(c.D / 0.25, 'f', 2));
    }
}

// A mean diameter typed, then a wire diameter typed and left: the outside and inside
// diameters the interlock writes while the wire is typed (in general format), and again
// after the wire's rewrite.
struct WireFill {
    const char* mean;
    double meanValue;
    const char* wire;
    const char* outside;
    double outsideValue;
    const char* inside;
    double insideValue;
    const char* wireShown; // after the rewrite
    double wireValue;
    const char* outsideAfter;
    const char* insideAfter;
};

template <class Window> void CheckWireDiameterFillsOutsideAndInside(const WireFill& c) {
    Window w;
    QVERIFY(w.active());
    w.type("MenDia", c.mean);
    w.type("WirDia", c.wire);
    QCOMPARE(w.text("OutDia"), QString::fromLatin1(c.outside));
    QCOMPARE(w.text("InsDia"), QString::fromLatin1(c.inside));
    QCOMPARE(w.state().OutDia, c.outsideValue);
    QCOMPARE(w.state().InsDia, c.insideValue);
    // Written by the program: no coil diameter derived the mean diameter again.
    QCOMPARE(w.state().MenDia, c.meanValue);
    w.tab();
    // The rounded wire diameter is the value now, and the interlock ran with it.
    QCOMPARE(w.text("WirDia"), QString::fromLatin1(c.wireShown));
    QCOMPARE(w.state().WirDia, c.wireValue);
    QCOMPARE(w.text("OutDia"), QString::fromLatin1(c.outsideAfter));
    QCOMPARE(w.text("InsDia"), QString::fromLatin1(c.insideAfter));
}

// An outside diameter of 3 typed before any wire, then a wire of 0.25, then the 3 again:
// what the outside diameter and the spring index show after the wire, and the mean
// diameter the second 3 derives.
struct CoilBeforeWire {
    const char* outsideShown;
    const char* index;
    const char* meanDerived;
};

template <class Window>
void CheckCoilDiameterBeforeWireIsStoredButDerivesNothing(const CoilBeforeWire& expected) {
    Window w;
    QVERIFY(w.active());
    w.type("OutDia", "3");
    QCOMPARE(w.state().OutDia, 3.0);
    QCOMPARE(w.text("MenDia"), QString());
    QCOMPARE(w.text("InsDia"), QString());
    // No mean diameter yet: the wire diameter fills nothing either.
    w.type("WirDia", "0.25");
    QCOMPARE(w.text("MenDia"), QString());
    QCOMPARE(w.text("InsDia"), QString());
    QCOMPARE(w.text("OutDia"), QString::fromLatin1(expected.outsideShown)); // its own rewrite only
    QCOMPARE(w.state().MenDia, 0.0);
    QCOMPARE(w.text("SprInd"), QString::fromLatin1(expected.index));
    // Typed again, the coil diameter now derives the others.
    w.type("OutDia", "3");
    QCOMPARE(w.text("MenDia"), QString::fromLatin1(expected.meanDerived));
}

// A coil diameter's box and the state's flag that says it is being edited.
struct EditingFlag {
    const char* box;
    bool form::WindowValues::*flag;
};

// Each flag is up exactly while its box has the focus; a click on `elsewhere` (no coil
// diameter) lowers them all.
template <class Window, std::size_t N>
void CheckEditingFlagIsSetExactlyWhileItsBoxHasTheFocus(const EditingFlag (&flags)[N],
                                                        const char* elsewhere) {
    Window w;
    QVERIFY(w.active());
    for (const EditingFlag& f : flags) {
        w.click(f.box);
        for (const EditingFlag& other : flags)
            QCOMPARE(w.window().*other.flag, other.flag == f.flag);
    }
    w.click(elsewhere);
    for (const EditingFlag& f : flags) QVERIFY(!(w.window().*f.flag));
}

} // namespace springcheck::ui::testing
