// The diameter interlock, the rewrite on lost focus, the focus highlight and the return of
// the focus to the units, typed into the real compression window.
#include "window_fixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QWheelEvent>

using namespace springcheck::compression::testing;

class WindowInterlock : public QObject {
    Q_OBJECT

private slots:
    void wireDiameterFillsOutsideAndInsideInGeneralFormat() {
        Window w;
        QVERIFY(w.active());
        w.type("MenDia", "2");
        w.type("WirDia", "0.5");
        QCOMPARE(w.text("OutDia"), QStringLiteral("2.5"));
        QCOMPARE(w.text("InsDia"), QStringLiteral("1.5"));
        QCOMPARE(w.state().OutDia, 2.5);
        QCOMPARE(w.state().InsDia, 1.5);
        w.tab();
        QCOMPARE(w.text("WirDia"), QStringLiteral("0.500"));
        QCOMPARE(w.text("OutDia"), QStringLiteral("2.5"));
    }

    void typedCoilDiameterDerivesTheOtherTwoAtOnce() {
        struct Case {
            const char* typed;
            const char* first;
            const char* firstText;
            const char* second;
            const char* secondText;
            double D;
        };
        const Case cases[] = {
            {"OutDia", "MenDia", "2.750", "InsDia", "2.500", 2.75},
            {"MenDia", "OutDia", "3.250", "InsDia", "2.750", 3},
            {"InsDia", "MenDia", "3.250", "OutDia", "3.500", 3.25},
        };
        for (const Case& c : cases) {
            Window w;
            QVERIFY(w.active());
            w.type("WirDia", "0.25");
            w.click(c.typed);
            QTest::keyClick(w.focused(), Qt::Key_3);
            // Written at once, while the typed box still has the focus.
            QCOMPARE(w.focused(), w.box(c.typed));
            QCOMPARE(w.text(c.first), QString::fromLatin1(c.firstText));
            QCOMPARE(w.text(c.second), QString::fromLatin1(c.secondText));
            QCOMPARE(w.state().MenDia, c.D);
            // ... and recalculated on that keystroke: the spring index follows.
            QCOMPARE(w.text("SprInd"), QString::number(c.D / 0.25, 'f', 2));
        }
    }

    void coilDiameterBeforeWireIsStoredButDerivesNothing() {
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
        QCOMPARE(w.text("OutDia"), QStringLiteral("3.000")); // its own rewrite only
        QCOMPARE(w.state().MenDia, 0.0);
        // Typed again, the coil diameter now derives the others.
        w.type("OutDia", "3");
        QCOMPARE(w.text("MenDia"), QStringLiteral("2.750"));
    }

    void emptyingOutsideKeepsMeanAndInside() {
        Window w;
        QVERIFY(w.active());
        w.type("WirDia", "0.25");
        w.type("OutDia", "3");
        // The spring index, mean over wire: 2.75 / 0.25 = 11.
        const QString rate = w.text("SprInd");
        w.erase("OutDia");
        QCOMPARE(w.text("OutDia"), QString());
        // The empty box is stored as 0 but derives nothing. Had it done so, the mean would have
        // become 0 - 0.25, a negative diameter.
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
        w.type("WirDia", "0.5");
        // OutDia was written 2.5 by the program: had its change handling run, the mean
        // diameter would have been derived again from it.
        QCOMPARE(w.state().MenDia, 2.0);
        // The focus is in WirDia, so none of the three flags may be set.
        QVERIFY(!w.state().OutDiaEditing);
        QVERIFY(!w.state().MenDiaEditing);
        QVERIFY(!w.state().InsDiaEditing);
    }

    void editingFlagIsSetExactlyWhileItsBoxHasTheFocus() {
        Window w;
        QVERIFY(w.active());
        struct Flag {
            const char* box;
            bool springcheck::compression::CompState::*flag;
        };
        const Flag flags[] = {
            {"OutDia", &springcheck::compression::CompState::OutDiaEditing},
            {"MenDia", &springcheck::compression::CompState::MenDiaEditing},
            {"InsDia", &springcheck::compression::CompState::InsDiaEditing},
        };
        for (const Flag& f : flags) {
            w.click(f.box);
            for (const Flag& other : flags) QCOMPARE(w.state().*other.flag, other.flag == f.flag);
        }
        w.click("ActCls");
        for (const Flag& f : flags) QVERIFY(!(w.state().*f.flag));
    }

    void lostFocusRewritesWithTheBoxMask() {
        struct Case {
            const char* box;
            const char* typed;
            const char* shown;
            double CompStateValue;
            double springcheck::compression::CompState::*value;
        };
        using springcheck::compression::CompState;
        const Case cases[] = {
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
        for (const Case& c : cases) {
            Window w;
            QVERIFY(w.active());
            w.type(c.box, c.typed);
            w.tab();
            QCOMPARE(w.text(c.box), QString::fromLatin1(c.shown));
            QCOMPARE(w.state().*c.value, c.CompStateValue);
        }
    }

    void rewrittenCoilDiameterKeepsFullPrecisionValues() {
        // The rewrite runs after the editing flag is cleared, so it parses nothing: the
        // typed value and the two derived from it keep their full precision.
        using springcheck::compression::CompState;
        struct Case {
            const char* typed;
            double OD, D, ID;
            const char* shown[3]; // OutDia, MenDia, InsDia
        };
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
            w.tab();
            QCOMPARE(w.state().OutDia, c.OD);
            QCOMPARE(w.state().MenDia, c.D);
            QCOMPARE(w.state().InsDia, c.ID);
            const char* boxes[] = {"OutDia", "MenDia", "InsDia"};
            for (int i = 0; i < 3; ++i) QCOMPARE(w.text(boxes[i]), QString::fromLatin1(c.shown[i]));
        }
    }

    void rewrittenWireDiameterRefillsTheCoilDiameters() {
        Window w;
        QVERIFY(w.active());
        w.type("MenDia", "2");
        w.type("WirDia", "0.12345");
        QCOMPARE(w.text("OutDia"), QStringLiteral("2.12345"));
        w.tab();
        // The rounded wire diameter is the value now, and the interlock ran with it.
        QCOMPARE(w.state().WirDia, 0.123);
        QCOMPARE(w.text("OutDia"), QStringLiteral("2.123"));
        QCOMPARE(w.text("InsDia"), QStringLiteral("1.877"));
    }

    void focusHighlightOfBoxesAndOptions() {
        Window w;
        QVERIFY(w.active());
        QRadioButton* imperial = w.option("ImpUni");
        // At start the focus is on the selected units option, highlighted.
        QCOMPARE(w.focused(), imperial);
        QCOMPARE(imperial->palette().color(QPalette::Button), kHighlight);
        QVERIFY(imperial->autoFillBackground());

        const QColor base = QApplication::palette().color(QPalette::Base);
        const QColor face = QApplication::palette().color(QPalette::Button);
        w.click("FreLng");
        QCOMPARE(imperial->palette().color(QPalette::Button), face);
        QCOMPARE(w.back("FreLng"), kHighlight);
        w.click("WirDia");
        QCOMPARE(w.back("FreLng"), base);
        QCOMPARE(w.back("WirDia"), kHighlight);
        w.click("EndOpn");
        QCOMPARE(w.back("WirDia"), base);
        QCOMPARE(w.option("EndOpn")->palette().color(QPalette::Button), kHighlight);
    }

    void leavingLastInputReturnsTheFocusToTheSelectedUnits() {
        // By Tab and by a click elsewhere, in either unit system.
        for (const char* units : {"ImpUni", "MetUni"}) {
            for (const char* leaveBy : {"Tab", "WirDia", "SolStr", "EndUng"}) {
                Window w;
                QVERIFY(w.active());
                w.click(units);
                w.type("LodTl2", "5");
                if (QByteArray(leaveBy) == "Tab")
                    w.tab();
                else
                    w.click(leaveBy);
                QCoreApplication::processEvents();
                QCOMPARE(w.focused(), w.option(units));
                QCOMPARE(w.option(units)->palette().color(QPalette::Button), kHighlight);
                QCOMPARE(w.back("LodTl2"), QApplication::palette().color(QPalette::Base));
                QCOMPARE(w.back("WirDia"), QApplication::palette().color(QPalette::Base));
            }
        }
    }

    void slowClickFromLastInputStillClicks() {
        // A user's click: press, the event loop runs, release. The focus return must not
        // take the focus from the pressed button and so cancel its click.
        struct Case {
            const char* clicked;
            // The button that should have the focus at the end. Clicking MetUni changes the
            // selected units, so there the focus stays on the clicked button.
            const char* unitsAfter;
        };
        for (const Case& c : {Case{"EndOpn", "ImpUni"}, Case{"MetUni", "MetUni"}}) {
            Window w;
            QVERIFY(w.active());
            w.type("LodTl2", "5");
            QRadioButton* button = w.option(c.clicked);
            // Near the left edge, over the button's indicator. A radio button reacts only over its
            // indicator and caption, and the middle of a wide one can lie beyond both.
            const QPoint at(4, button->height() / 2);
            QTest::mousePress(button, Qt::LeftButton, {}, at);
            // Gives a focus return that is waiting in the event queue its chance to run while the
            // button is still held down; several rounds also catch events posted by earlier ones.
            for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
            QTest::mouseRelease(button, Qt::LeftButton, {}, at);
            QCoreApplication::processEvents();
            QVERIFY2(button->isChecked(), c.clicked);
            QCOMPARE(w.focused(), w.option(c.unitsAfter));
        }
        // The same click without a pause between press and release.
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
        // Nine active coils of 0.062 wire already stack to 0.558, so a free length of 0.5 is below
        // the solid length.
        w.type("FreLng", "0.5");
        QCOMPARE(w.back("FreLng"), kRed);
        // The File menu opened and closed.
        QMenu* file = w->menuAction("mnuFile")->menu();
        QVERIFY(file != nullptr);
        // Opens the menu as a user would, which moves the focus out of the window's boxes for a
        // while.
        w->menuBar()->setActiveAction(w->menuAction("mnuFile"));
        QTRY_VERIFY(file->isVisible());
        file->hide();
        w->menuBar()->setActiveAction(nullptr);
        QTRY_COMPARE(w.focused(), w.box("FreLng"));
        // Getting the focus back must not paint the ordinary focus highlight over the error
        // colours.
        QCOMPARE(w.back("FreLng"), kRed);
        QCOMPARE(w.fore("FreLng"), kWhite);
        // Another window active for a while.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(w.focused(), w.box("FreLng"));
        QCOMPARE(w.back("FreLng"), kRed);
        // Leaving it for real still runs its lost-focus: rewrite and pair kept.
        w.tab();
        QCOMPARE(w.text("FreLng"), QStringLiteral("0.500"));
        QCOMPARE(w.back("FreLng"), kRed);
    }

    void wheelChangesTheMaterialOnlyWhileTheListHasTheFocus() {
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        QComboBox* list = w.list("MtlTyp");
        const QString safe = w.text("SfeStr");
        auto scroll = [list] {
            const QPointF at(list->width() / 2.0, list->height() / 2.0);
            // An angle of -120 is one notch downwards, which means the next entry of a list.
            QWheelEvent wheel(at, list->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            // Sent straight to the list, so the place of the real mouse pointer has no influence.
            QApplication::sendEvent(list, &wheel);
        };
        // Puts the focus in a text box, so the first notch reaches a list without the focus and
        // must change nothing.
        w.click("WirDia");
        scroll();
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(w.text("SfeStr"), safe);
        list->setFocus(Qt::TabFocusReason);
        scroll();
        // The same notch now moves from entry 0 to entry 1, because the list has the focus.
        QCOMPARE(list->currentIndex(), 1);
        QVERIFY(w.text("SfeStr") != safe); // Music Wire has its own safe stress
    }

    void tabVisitsTheInputsInOrderAndGroupsAtTheirSelectedButton() {
        Window w;
        QVERIFY(w.active());
        w.click("EndOpn"); // the Ends group's stop moves to the selected button
        w.click("ImpUni");
        const char* order[] = {"MtlTyp", "EndOpn", "EndGnd", "WirDia", "OutDia",
                               "MenDia", "InsDia", "ActCls", "FreLng", "LodLn1",
                               "LodTl1", "LodLn2", "LodTl2", "ImpUni"};
        for (const char* name : order) {
            w.tab();
            QCOMPARE(w.focused()->objectName(), QString::fromLatin1(name));
        }
    }

    void arrowKeysMoveWithinAGroupAndSelect() {
        Window w;
        QVERIFY(w.active());
        // A new window has the focus on its selected units button, ImpUni, so the arrow moves to
        // its neighbour in the group.
        QTest::keyClick(w.focused(), Qt::Key_Right);
        QCOMPARE(w.focused(), w.option("MetUni"));
        QVERIFY(w.option("MetUni")->isChecked());
        // The caption has changed too, so selecting by arrow key really switches the units and
        // does not merely mark the button.
        QCOMPARE(w.label("GenUni")->text(), QStringLiteral("Dimensions in mm"));
    }
};

QTEST_MAIN(WindowInterlock)
#include "window_interlock_test.moc"
