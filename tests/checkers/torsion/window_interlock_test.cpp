// SPDX-License-Identifier: GPL-3.0-or-later
// The diameter interlock, the rewrite on lost focus, the focus highlight, the tab order and
// the return of the focus to the units, typed into the real torsion window.
#include "../../support/focus_checks.h"
#include "../../support/interlock_checks.h"
#include "window_fixture.h"

using namespace springcheck::torsion::testing;
using namespace springcheck::ui::testing;
using springcheck::torsion::TorsState;

// Types into the real torsion window and checks what moves between its boxes, the stored TorsState
// and the focus. Typing a coil diameter or the wire diameter fills the other diameters at once,
// and leaving a box may then rewrite its text and its stored number. The later tests follow the
// focus itself: the editing flags, the highlight, and the way from the last input back to the
// units. The tests that open a window here require it to be active first, since focus changes
// depend on that.
class WindowInterlock : public QObject {
    Q_OBJECT

private slots:
    // A row gives the box, the typed text, the text after the focus has left, and the number then
    // held in the state. For example, 0.12345 as wire diameter is shown as 0.123 and stored as
    // 0.123, while 1.23456 as mean diameter is shown as 1.235 but stays 1.23456 in the state. A
    // text such as 2.5x counts as 2.5 and is left standing.
    void lostFocusRewritesOnlyTheDiametersAndTheCoils() {
        const Rewrite<TorsState> cases[] = {
            // Angles, tolerances and the leg length stay as typed.
            {"LodAng1", "90", "90", 90, &TorsState::LodAng1},
            {"LodAng2", "90", "90", 90, &TorsState::LodAng2},
            {"LodTl1", "90", "90", 90, &TorsState::LodTl1},
            {"LodTl2", "90", "90", 90, &TorsState::LodTl2},
            {"FreAng", "90", "90", 90, &TorsState::FreAng},
            {"TtlLeg", "90", "90", 90, &TorsState::TtlLeg},
            {"FreAng", "90.12345", "90.12345", 90.12345, &TorsState::FreAng},
            {"TtlLeg", "2.5x", "2.5x", 2.5, &TorsState::TtlLeg},
            // The diameters in "##0.000", the coils in "##0.0##", the value then rounded.
            {"WirDia", ".1", "0.100", 0.1, &TorsState::WirDia},
            {"WirDia", "0.12345", "0.123", 0.123, &TorsState::WirDia},
            {"ActCls", "6", "6.0", 6, &TorsState::ActCls},
            {"ActCls", "6.12345", "6.123", 6.123, &TorsState::ActCls},
            // A coil diameter's rewrite changes its text only.
            {"MenDia", "1.23456", "1.235", 1.23456, &TorsState::MenDia},
            {"OutDia", "90", "90.000", 90, &TorsState::OutDia},
        };
        CheckLostFocusRewrites<Window>(cases);
    }

    // The rows fit a typed 3 and a wire of 0.25. As outside diameter, 3 gives the mean 3 - 0.25 =
    // 2.75 and the inside 2.5; as inside diameter it gives the mean 3.25 and the outside 3.5. The
    // last column is the mean diameter in each row.
    void typedCoilDiameterDerivesTheOtherTwoAtOnce() {
        const CoilDiameterTyped cases[] = {
            {"OutDia", "MenDia", "2.750", "InsDia", "2.500", 2.75},
            {"MenDia", "OutDia", "3.250", "InsDia", "2.750", 3},
            {"InsDia", "MenDia", "3.250", "OutDia", "3.500", 3.25},
        };
        CheckTypedCoilDiameterDerivesTheOtherTwoAtOnce<Window>(cases);
    }

    // The wire's own rewrite passes on to the derived boxes. While 0.12345 is being typed, the
    // outside is 2 + 0.12345 = 2.12345; once the wire is rounded to 0.123, the outside becomes
    // 2.123 and the inside 1.877.
    void wireDiameterFillsOutsideAndInsideInGeneralFormat() {
        CheckWireDiameterFillsOutsideAndInside<Window>({.mean = "2",
                                                        .meanValue = 2,
                                                        .wire = "0.12345",
                                                        .outside = "2.12345",
                                                        .outsideValue = 2.12345,
                                                        .inside = "1.87655",
                                                        .insideValue = 1.87655,
                                                        .wireShown = "0.123",
                                                        .wireValue = 0.123,
                                                        .outsideAfter = "2.123",
                                                        .insideAfter = "1.877"});
    }

    void coilDiameterBeforeWireIsStoredButDerivesNothing() {
        CheckCoilDiameterBeforeWireIsStoredButDerivesNothing<Window>(
            {.outsideShown = "3.000", .index = "0.00", .meanDerived = "2.750"});
    }

    void editingFlagIsSetExactlyWhileItsBoxHasTheFocus() {
        const EditingFlag flags[] = {
            {"OutDia", &springcheck::form::WindowValues::OutDiaEditing},
            {"MenDia", &springcheck::form::WindowValues::MenDiaEditing},
            {"InsDia", &springcheck::form::WindowValues::InsDiaEditing},
        };
        CheckEditingFlagIsSetExactlyWhileItsBoxHasTheFocus<Window>(flags, "ActCls");
    }

    void focusHighlightOfBoxesAndOptions() {
        Window w;
        QVERIFY(w.active());
        CheckFocusHighlightFollowsTheFocus(w, "ImpUni", {"TtlLeg", "LodAng1", "MetUni"});
    }

    void leavingLastInputReturnsTheFocusToTheSelectedUnits() {
        // By Tab and by a click elsewhere, in either unit system.
        CheckEveryWayOfLeavingTheLastInput<Window>({.box = "LodTl2", .typed = "5", .shown = "5"},
                                                   &TorsState::LodTl2, 5.0,
                                                   {"Tab", "WirDia", "SolLen", "FreAng"});
    }

    void tabVisitsTheInputsInOrder() {
        Window w;
        QVERIFY(w.active());
        CheckTabVisits(w, {"MtlTyp", "TtlLeg", "WirDia", "OutDia", "MenDia", "InsDia", "ActCls",
                           "FreAng", "LodAng1", "LodTl1", "LodAng2", "LodTl2", "ImpUni"});
        // A failed check inside a helper returns from the helper only, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed()) return;
        // The unselected units option is no tab stop; in Metric the tour ends there.
        w.click("MetUni");
        // Twelve tabs go from the material list to LodTl2, and the thirteenth returns to the
        // units. One tab stop too many or too few would leave the focus on another control.
        for (int i = 0; i < 13; ++i) w.tab();
        QCOMPARE(w.focused(), w.option("MetUni"));
    }
};

QTEST_MAIN(WindowInterlock)
#include "window_interlock_test.moc"
