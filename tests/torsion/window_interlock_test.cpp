// The diameter interlock, the rewrite on lost focus, the focus highlight, the tab order and
// the return of the focus to the units, typed into the real torsion window.
#include "window_fixture.h"

using namespace springcheck::torsion::testing;
using springcheck::torsion::TorsState;

class WindowInterlock : public QObject {
    Q_OBJECT

private slots:
    void lostFocusRewritesOnlyTheDiametersAndTheCoils() {
        struct Case {
            const char* box;
            const char* typed;
            const char* shown;
            double value;
            double TorsState::*field;
        };
        const Case cases[] = {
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
        for (const Case& c : cases) {
            Window w;
            QVERIFY(w.active());
            w.type(c.box, c.typed);
            w.tab();
            QVERIFY2(w.focused() != w.box(c.box), c.box);
            QCOMPARE(w.text(c.box), QString::fromLatin1(c.shown));
            QCOMPARE(w.state().*c.field, c.value);
        }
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
            // Written at once, while the typed box still has the focus ...
            QCOMPARE(w.focused(), w.box(c.typed));
            QCOMPARE(w.text(c.first), QString::fromLatin1(c.firstText));
            QCOMPARE(w.text(c.second), QString::fromLatin1(c.secondText));
            QCOMPARE(w.state().MenDia, c.D);
            // ... and recalculated on that keystroke: the spring index follows.
            QCOMPARE(w.text("SprInd"), QString::number(c.D / 0.25, 'f', 2));
        }
    }

    void wireDiameterFillsOutsideAndInsideInGeneralFormat() {
        Window w;
        QVERIFY(w.active());
        w.type("MenDia", "2");
        w.type("WirDia", "0.12345");
        QCOMPARE(w.text("OutDia"), QStringLiteral("2.12345"));
        QCOMPARE(w.text("InsDia"), QStringLiteral("1.87655"));
        // Written by the program: no coil diameter derived the mean diameter again.
        QCOMPARE(w.state().MenDia, 2.0);
        w.tab();
        // The rounded wire diameter is the value now, and the interlock ran with it.
        QCOMPARE(w.text("WirDia"), QStringLiteral("0.123"));
        QCOMPARE(w.state().WirDia, 0.123);
        QCOMPARE(w.text("OutDia"), QStringLiteral("2.123"));
        QCOMPARE(w.text("InsDia"), QStringLiteral("1.877"));
    }

    void coilDiameterBeforeWireIsStoredButDerivesNothing() {
        Window w;
        QVERIFY(w.active());
        w.type("OutDia", "3");
        QCOMPARE(w.state().OutDia, 3.0);
        QCOMPARE(w.text("MenDia"), QString());
        w.type("WirDia", "0.25"); // no mean diameter yet: fills nothing
        QCOMPARE(w.text("MenDia"), QString());
        QCOMPARE(w.text("InsDia"), QString());
        QCOMPARE(w.text("OutDia"), QStringLiteral("3.000"));
        QCOMPARE(w.text("SprInd"), QStringLiteral("0.00"));
        w.type("OutDia", "3"); // typed again, it now derives the others
        QCOMPARE(w.text("MenDia"), QStringLiteral("2.750"));
    }

    void editingFlagIsSetExactlyWhileItsBoxHasTheFocus() {
        Window w;
        QVERIFY(w.active());
        struct Flag {
            const char* box;
            bool TorsState::*flag;
        };
        const Flag flags[] = {
            {"OutDia", &TorsState::OutDiaEditing},
            {"MenDia", &TorsState::MenDiaEditing},
            {"InsDia", &TorsState::InsDiaEditing},
        };
        for (const Flag& f : flags) {
            w.click(f.box);
            for (const Flag& other : flags) QCOMPARE(w.state().*other.flag, other.flag == f.flag);
        }
        w.click("ActCls");
        for (const Flag& f : flags) QVERIFY(!(w.state().*f.flag));
    }

    void focusHighlightOfBoxesAndOptions() {
        Window w;
        QVERIFY(w.active());
        // At start the focus is on the selected units option, highlighted.
        QCOMPARE(w.focused(), w.option("ImpUni"));
        QCOMPARE(w.optionBack("ImpUni"), kHighlight);
        const QColor base = QApplication::palette().color(QPalette::Base);
        const QColor face = QApplication::palette().color(QPalette::Button);
        w.click("TtlLeg");
        QCOMPARE(w.optionBack("ImpUni"), face);
        QCOMPARE(w.back("TtlLeg"), kHighlight);
        w.click("LodAng1");
        QCOMPARE(w.back("TtlLeg"), base);
        QCOMPARE(w.back("LodAng1"), kHighlight);
        w.click("MetUni");
        QCOMPARE(w.back("LodAng1"), base);
        QCOMPARE(w.optionBack("MetUni"), kHighlight);
    }

    void leavingLastInputReturnsTheFocusToTheSelectedUnits() {
        // By Tab and by a click elsewhere, in either unit system.
        for (const char* units : {"ImpUni", "MetUni"}) {
            for (const char* leaveBy : {"Tab", "WirDia", "SolLen", "FreAng"}) {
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
                QCOMPARE(w.optionBack(units), kHighlight);
                QCOMPARE(w.back("LodTl2"), QApplication::palette().color(QPalette::Base));
                QCOMPARE(w.text("LodTl2"), QStringLiteral("5"));
                QCOMPARE(w.state().LodTl2, 5.0);
            }
        }
    }

    void tabVisitsTheInputsInOrder() {
        Window w;
        QVERIFY(w.active());
        const char* order[] = {"MtlTyp",  "TtlLeg", "WirDia", "OutDia",  "MenDia",
                               "InsDia",  "ActCls", "FreAng", "LodAng1", "LodTl1",
                               "LodAng2", "LodTl2", "ImpUni"};
        for (const char* name : order) {
            w.tab();
            QCOMPARE(w.focused()->objectName(), QString::fromLatin1(name));
        }
        // The unselected units option is no tab stop; in Metric the tour ends there.
        w.click("MetUni");
        for (int i = 0; i < 13; ++i) w.tab();
        QCOMPARE(w.focused(), w.option("MetUni"));
    }
};

QTEST_MAIN(WindowInterlock)
#include "window_interlock_test.moc"
