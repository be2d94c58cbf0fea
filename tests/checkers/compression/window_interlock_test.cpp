// SPDX-License-Identifier: GPL-3.0-or-later
// The diameter interlock, the rewrite on lost focus, the focus highlight and the return of
// the focus to the units, typed into the real compression window.
#include "../../support/focus_checks.h"
#include "../../support/interlock_checks.h"
#include "window_fixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QWheelEvent>

using namespace springcheck::compression::testing;
using namespace springcheck::ui::testing;
using springcheck::compression::CompState;

// Every test that holds a Window builds a new one, so no typed value carries over to another test.
// Each checks active() before it types, since Qt gives keyboard focus only to widgets of the
// active window and these tests depend on focus moving.
class WindowInterlock : public QObject {
    Q_OBJECT

private slots:
    // With mean 2 and wire 0.5 the outside is 2 + 0.5 = 2.5 and the inside 2 - 0.5 = 1.5, written
    // without padding zeros. Leaving the wire box turns its text into 0.500, which is the same
    // number, so the two derived texts stay as they were.
    void wireDiameterFillsOutsideAndInsideInGeneralFormat() {
        CheckWireDiameterFillsOutsideAndInside<Window>({.mean = "2",
                                                        .meanValue = 2,
                                                        .wire = "0.5",
                                                        .outside = "2.5",
                                                        .outsideValue = 2.5,
                                                        .inside = "1.5",
                                                        .insideValue = 1.5,
                                                        .wireShown = "0.500",
                                                        .wireValue = 0.5,
                                                        .outsideAfter = "2.5",
                                                        .insideAfter = "1.5"});
    }

    void typedCoilDiameterDerivesTheOtherTwoAtOnce() {
        // Each row gives the typed box, the two derived boxes with their texts, and the mean
        // diameter as a number. The figures are those of a wire of 0.25 and a typed 3: outside 3
        // gives mean 2.750 and inside 2.500, while inside 3 gives mean 3.250 and outside 3.500.
        // Unlike the fill from the wire diameter, these texts have three decimals.
        const CoilDiameterTyped cases[] = {
            {"OutDia", "MenDia", "2.750", "InsDia", "2.500", 2.75},
            {"MenDia", "OutDia", "3.250", "InsDia", "2.750", 3},
            {"InsDia", "MenDia", "3.250", "OutDia", "3.500", 3.25},
        };
        CheckTypedCoilDiameterDerivesTheOtherTwoAtOnce<Window>(cases);
    }

    void coilDiameterBeforeWireIsStoredButDerivesNothing() {
        CheckCoilDiameterBeforeWireIsStoredButDerivesNothing<Window>(
            {.outsideShown = "3.000", .index = "0.00", .meanDerived = "2.750"});
    }

    void emptyingOutsideKeepsMeanAndInside() {
        Window w;
        QVERIFY(w.active());
        w.type("WirDia", "0.25");
        w.type("OutDia", "3");
        // Taken while D is 2.75, so that the comparison at the end shows the result did not move
        // when the outside box was emptied.
        const QString rate = w.text("SprInd");
        // The empty box is stored as 0 but derives nothing. Were the 0 put through the interlock,
        // the mean would become 0 - 0.25 = -0.25 and the inside -0.5.
        w.erase("OutDia");
        QCOMPARE(w.text("OutDia"), QString());
        QCOMPARE(w.state().OutDia, 0.0);
        QCOMPARE(w.text("MenDia"), QStringLiteral("2.750"));
        QCOMPARE(w.text("InsDia"), QStringLiteral("2.500"));
        QCOMPARE(w.state().MenDia, 2.75);
        QCOMPARE(w.text("SprInd"), rate); // the calculation goes on with the old D
    }

    void programWritesToCoilDiametersRunNoInterlock() {
        Window w;
        QVERIFY(w.active());
        w.type("MenDia", "2");
        // The mean has to be there first: only then does typing the wire make the program write
        // the outside and inside boxes, which is the write under test.
        w.type("WirDia", "0.5");
        // OutDia was written 2.5 by the program: had its change handling run, the mean
        // diameter would have been derived again from it.
        QCOMPARE(w.state().MenDia, 2.0);
        // The focus is in the wire box now, so none of the three flags may be set. A flag left on
        // would let a program write to its box be taken for typing.
        QVERIFY(!w.window().OutDiaEditing);
        QVERIFY(!w.window().MenDiaEditing);
        QVERIFY(!w.window().InsDiaEditing);
    }

    void editingFlagIsSetExactlyWhileItsBoxHasTheFocus() {
        // Pairs each coil diameter box with a pointer to its own flag, so a flag wired to the
        // wrong box is found. ActCls has no flag in this list and serves as the box outside the
        // group.
        const EditingFlag flags[] = {
            {"OutDia", &springcheck::form::WindowValues::OutDiaEditing},
            {"MenDia", &springcheck::form::WindowValues::MenDiaEditing},
            {"InsDia", &springcheck::form::WindowValues::InsDiaEditing},
        };
        CheckEditingFlagIsSetExactlyWhileItsBoxHasTheFocus<Window>(flags, "ActCls");
    }

    void lostFocusRewritesWithTheBoxMask() {
        // Each row holds the box, the typed text, the text after the focus has left, the stored
        // number and its field. In the rewritten boxes the stored number follows the rounded text:
        // 1.23456 becomes 1.235 in the state too. ActCls shows at least one decimal and at most
        // three, so 6 gives 6.0 and 6.12345 gives 6.123. Text that is no number ends as zero.
        const Rewrite<CompState> cases[] = {
            {"FreLng", "1.23456", "1.235", 1.235, &CompState::FreLng},
            {"LodLn1", "2", "2.000", 2, &CompState::LodLn1},
            {"LodLn2", ".5", "0.500", 0.5, &CompState::LodLn2},
            {"ActCls", "6", "6.0", 6, &CompState::ActCls},
            {"ActCls", "6.12345", "6.123", 6.123, &CompState::ActCls},
            {"WirDia", ".1", "0.100", 0.1, &CompState::WirDia},
            {"WirDia", "abc", "0.000", 0, &CompState::WirDia},
            // Not rewritten: the text stays as typed.
            {"LodTl1", "5", "5", 5, &CompState::LodTl1},
            {"LodTl1", "5.1234", "5.1234", 5.1234, &CompState::LodTl1},
            {"LodTl2", "7.5", "7.5", 7.5, &CompState::LodTl2},
        };
        CheckLostFocusRewrites<Window>(cases);
    }

    void rewrittenCoilDiameterKeepsFullPrecisionValues() {
        // The rewrite runs after the editing flag is cleared, so it parses nothing: the
        // typed value and the two derived from it keep their full precision.
        struct Case {
            const char* typed;
            double OD, D, ID;
            const char* shown[3]; // OutDia, MenDia, InsDia
        };
        // The sums are written out step by step from the typed 1.23456 and the wire 0.1. For the
        // outside diameter, 1.23456 - 0.1 = 1.13456 is shown as 1.135, and another 0.1 less gives
        // 1.03456, shown as 1.035. QCOMPARE allows doubles only a tiny relative difference, so a
        // state holding the rounded 1.235 would fail.
        const Case cases[] = {
            {"OutDia", 1.23456, 1.23456 - 0.1, 1.23456 - 0.1 - 0.1, {"1.235", "1.135", "1.035"}},
            {"MenDia", 1.23456 + 0.1, 1.23456, 1.23456 - 0.1, {"1.335", "1.235", "1.135"}},
            {"InsDia", 1.23456 + 0.1 + 0.1, 1.23456 + 0.1, 1.23456, {"1.435", "1.335", "1.235"}},
        };
        for (const Case& c : cases) {
            Window w;
            QVERIFY(w.active());
            w.type("WirDia", "0.1");
            w.type(c.typed, "1.23456");
            // Moves the focus out of the typed box, which sets off its rewrite. The numbers are
            // compared only after that, because the rewrite is what could have rounded them.
            w.tab();
            QCOMPARE(w.state().OutDia, c.OD);
            QCOMPARE(w.state().MenDia, c.D);
            QCOMPARE(w.state().InsDia, c.ID);
            const char* boxes[] = {"OutDia", "MenDia", "InsDia"};
            for (int i = 0; i < 3; ++i) QCOMPARE(w.text(boxes[i]), QString::fromLatin1(c.shown[i]));
        }
    }

    // The opposite of the coil diameters: the rewritten wire text is read again. While typing, 2 +
    // 0.12345 gives 2.12345 and 2 - 0.12345 gives 1.87655; after the rewrite to 0.123 the boxes
    // hold 2.123 and 1.877.
    void rewrittenWireDiameterRefillsTheCoilDiameters() {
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

    void focusHighlightOfBoxesAndOptions() {
        Window w;
        QVERIFY(w.active());
        CheckFocusHighlightFollowsTheFocus(w, "ImpUni", {"FreLng", "WirDia", "EndOpn"});
    }

    void leavingLastInputReturnsTheFocusToTheSelectedUnits() {
        // By Tab and by a click elsewhere, in either unit system.
        CheckEveryWayOfLeavingTheLastInput<Window>({.box = "LodTl2", .typed = "5", .shown = "5"},
                                                   &CompState::LodTl2, 5.0,
                                                   {"Tab", "WirDia", "SolStr", "EndUng"});
    }

    void slowClickFromLastInputStillClicks() {
        // A user's click: press, the event loop runs, release. The focus return must not
        // take the focus from the pressed button and so cancel its click.
        struct Case {
            const char* clicked;
            const char* unitsAfter;
        };
        // Opening the ends leaves the units alone, so the focus goes back to ImpUni. A click on
        // MetUni changes the selected units, so the focus belongs on MetUni itself.
        for (const Case& c : {Case{"EndOpn", "ImpUni"}, Case{"MetUni", "MetUni"}}) {
            Window w;
            QVERIFY(w.active());
            w.type("LodTl2", "5");
            QRadioButton* button = w.option(c.clicked);
            // Close to the left edge, on the button's indicator. A radio button ignores presses
            // outside its indicator and caption, and the middle of a wide button with a short
            // caption may lie outside both.
            const QPoint at(4, button->height() / 2);
            QTest::mousePress(button, Qt::LeftButton, {}, at);
            // Several rounds, so that events posted while handling earlier ones are also delivered
            // before the release. A focus return queued by the press thus has its chance to spoil
            // the click.
            for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
            QTest::mouseRelease(button, Qt::LeftButton, {}, at);
            QCoreApplication::processEvents();
            QVERIFY2(button->isChecked(), c.clicked);
            QCOMPARE(w.focused(), w.option(c.unitsAfter));
        }
        // The same way out through the driver's own click, which must also select the button,
        // return the focus and keep the typed 5 in the state.
        Window w;
        QVERIFY(w.active());
        w.type("LodTl2", "5");
        w.click("EndOpn");
        QVERIFY(w.option("EndOpn")->isChecked());
        QCOMPARE(w.focused(), w.option("ImpUni"));
        QCOMPARE(w.state().LodTl2, 5.0);
    }

    void boxInErrorKeepsItsPairWhenTheFocusComesBack() {
        // A free length below the solid length is in error while the box has the focus.
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        // The nine active coils of 0.062 alone take 0.558 when closed, more than the 0.5 typed
        // here, so the error does not hang on the number of end coils.
        w.type("FreLng", "0.5");
        QCOMPARE(w.back("FreLng"), kRed);
        // The File menu opened and closed.
        QMenu* file = w->menuAction("mnuFile")->menu();
        QVERIFY(file != nullptr);
        w->menuBar()->setActiveAction(w->menuAction("mnuFile"));
        QTRY_VERIFY(file->isVisible());
        file->hide();
        // Clearing the active action makes the menu bar let go of the keyboard focus. The focus
        // comes back through the event loop, hence the waiting comparison that follows.
        w->menuBar()->setActiveAction(nullptr);
        QTRY_COMPARE(w.focused(), w.box("FreLng"));
        QCOMPARE(w.back("FreLng"), kRed);
        QCOMPARE(w.fore("FreLng"), kWhite);
        // Another window active for a while.
        QWidget other;
        // Here the whole window loses activation, a different route from the menu's. On return the
        // box gets the focus again, and the ordinary focus highlight must not replace the red.
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(w.focused(), w.box("FreLng"));
        QCOMPARE(w.back("FreLng"), kRed);
        // Leaving it for real still runs its lost-focus: rewrite and pair kept.
        w.tab();
        // The rewrite changes only the form of the number, 0.5 to 0.500, so the length is still
        // too short and the box stays red.
        QCOMPARE(w.text("FreLng"), QStringLiteral("0.500"));
        QCOMPARE(w.back("FreLng"), kRed);
    }

    void wheelChangesTheMaterialOnlyWhileTheListHasTheFocus() {
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        QComboBox* list = w.list("MtlTyp");
        const QString safe = w.text("SfeStr");
        // One wheel notch towards the user: Qt counts 120 units a notch, and a negative one moves
        // a combo box to its next item. The event is sent straight to the list, wherever the mouse
        // pointer is, and is handled before sendEvent returns, so the checks need no waiting.
        auto scroll = [list] {
            const QPointF at(list->width() / 2.0, list->height() / 2.0);
            QWheelEvent wheel(at, list->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(list, &wheel);
        };
        // Puts the focus in a text box first, so that this scroll reaches a list without the focus
        // and must leave the first material selected.
        w.click("WirDia");
        scroll();
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(w.text("SfeStr"), safe);
        list->setFocus(Qt::TabFocusReason);
        scroll();
        QCOMPARE(list->currentIndex(), 1);
        QVERIFY(w.text("SfeStr") != safe); // Music Wire has its own safe stress
    }

    void tabVisitsTheInputsInOrderAndGroupsAtTheirSelectedButton() {
        Window w;
        QVERIFY(w.active());
        w.click("EndOpn"); // the Ends group's stop moves to the selected button
        // Clicked last so that the walk starts from the units: the first Tab then reaches MtlTyp,
        // and the last stop closes the circle at ImpUni. EndUng and MetUni are absent from the
        // list because a group has a single stop, at its selected button.
        w.click("ImpUni");
        CheckTabVisits(w, {"MtlTyp", "EndOpn", "EndGnd", "WirDia", "OutDia", "MenDia", "InsDia",
                           "ActCls", "FreLng", "LodLn1", "LodTl1", "LodLn2", "LodTl2", "ImpUni"});
    }

    // Relies on a newly opened window having its focus on ImpUni, from where Right goes to MetUni.
    // The label is compared as well, to show that the key really changed the units and did not
    // just move the mark.
    void arrowKeysMoveWithinAGroupAndSelect() {
        Window w;
        QVERIFY(w.active());
        QTest::keyClick(w.focused(), Qt::Key_Right);
        QCOMPARE(w.focused(), w.option("MetUni"));
        QVERIFY(w.option("MetUni")->isChecked());
        QCOMPARE(w.label("GenUni")->text(), QStringLiteral("Dimensions in mm"));
    }
};

// Runs the slots in the order of their declaration. One can also be run alone by naming it on the
// command line, which works as long as no slot relies on what an earlier one left behind.
QTEST_MAIN(WindowInterlock)
#include "window_interlock_test.moc"
