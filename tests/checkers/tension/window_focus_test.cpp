// SPDX-License-Identifier: GPL-3.0-or-later
// Focus in the tension window: the "Dev Len" option's tint of DevLen and its reading of the
// box on a click, the return of the focus to the units after the last input, and the tab
// stops of the option groups.
#include "../../support/focus_checks.h"
#include "window_fixture.h"

using namespace springcheck;
using namespace springcheck::tension::testing;
using namespace springcheck::ui::testing;

namespace {

QColor ButtonFace() {
    return QApplication::palette().color(QPalette::Button);
}

} // namespace

class WindowFocus : public QObject {
    Q_OBJECT

private slots:
    void devLenOptionTintsTheBoxWhileItHasTheFocus() {
        Window w;
        QVERIFY(w.active());
        QCOMPARE(w.back("DevLen"), WindowBackground());
        w.click("LopDev");
        QCOMPARE(w.focused(), w->control("LopDev"));
        // Green, not the highlight, even though the box is empty.
        QCOMPARE(w.text("DevLen"), QString());
        QCOMPARE(w.back("DevLen"), kDevLenTint);
        QCOMPARE(w.optionBack("LopDev"), kHighlight);
        w.click("WirDia");
        QCOMPARE(w.back("DevLen"), WindowBackground());
        QCOMPARE(w.optionBack("LopDev"), ButtonFace());
        QCOMPARE(w.back("WirDia"), kHighlight);

        // By the keyboard too: from the selected loop option to the next one.
        w.click("LopFll");
        QCOMPARE(w.back("DevLen"), WindowBackground());
        QTest::keyClick(w.focused(), Qt::Key_Down);
        QCoreApplication::processEvents();
        QCOMPARE(w.focused(), w->control("LopDev"));
        QVERIFY(w.option("LopDev")->isChecked());
        QCOMPARE(w.back("DevLen"), kDevLenTint);
        // Tab leaves the group for DevLen, which then has the highlight of its own.
        w.tab();
        QCOMPARE(w.focused(), w->control("DevLen"));
        QCOMPARE(w.back("DevLen"), kHighlight);
        QCOMPARE(w.optionBack("LopDev"), ButtonFace());
    }

    void devLenOptionClickReadsTheBoxFirst() {
        Window w;
        QVERIFY(w.active());
        w.enterImperialExample();
        w.type("DevLen", "2");
        w.tab();
        QCOMPARE(w.state().DevLen, 2.0);
        // A value that no longer matches the box: the click takes the box's text.
        w.state().DevLen = 7;
        w.click("LopDev");
        QCOMPARE(w.state().DevLen, 2.0);
        QCOMPARE(w.text("WgtThs"), QStringLiteral("12.941")); // A = 2 / 3.1416
        // Clicked again with the box emptied behind it: no loop allowance.
        w.box("DevLen")->clear();
        w.state().DevLen = 7;
        w.click("LopDev");
        QCOMPARE(w.state().DevLen, 0.0);
        QCOMPARE(w.text("WgtThs"), QStringLiteral("12.166")); // 20 coils x 0.5 only
    }

    void leavingTheLastInputReturnsToTheUnits_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("Imperial, Tab") << false << false;
        QTest::newRow("Imperial, click on WirDia") << false << true;
        QTest::newRow("Metric, Tab") << true << false;
        QTest::newRow("Metric, click on WirDia") << true << true;
    }

    void leavingTheLastInputReturnsToTheUnits() {
        QFETCH(bool, metric);
        QFETCH(bool, byMouse);
        Window w;
        QVERIFY(w.active());
        CheckLeavingTheLastInputReturnsTheFocusToTheUnits(
            w, metric ? "MetUni" : "ImpUni",
            {.box = "LodTl2", .typed = "5", .shown = "5"}, // not rewritten
            byMouse ? "WirDia" : "Tab");
    }

    void tabStopsFollowTheTabOrder() {
        // Each option group is one stop, at its selected button.
        Window w;
        QVERIFY(w.active());
        CheckTabVisits(w, {"MtlTyp", "LopFll", "DevLen", "WirDia", "OutDia", "MenDia", "InsDia",
                           "NumCls", "ActCls", "FreLng", "LodLn1", "LodTl1", "LodLn2", "LodTl2",
                           "ImpUni"});
        if (QTest::currentTestFailed()) return;
        // With other buttons selected, the stops move to them.
        w.click("LopHlf");
        w.click("BodLen");
        w.click("ImpUni");
        w.tab();
        w.tab();
        QCOMPARE(w.focused(), w->control("LopHlf"));
        for (int i = 0; i < 6; ++i) w.tab();
        QCOMPARE(w.focused(), w->control("BodLen"));
    }
};

QTEST_MAIN(WindowFocus)
#include "window_focus_test.moc"
