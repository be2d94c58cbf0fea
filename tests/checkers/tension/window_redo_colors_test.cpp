// SPDX-License-Identifier: GPL-3.0-or-later
// Redo and Colors in the tension window, with its real calculation.
#include "../../support/redo_colors_checks.h"
#include "window_fixture.h"

#include <QAction>

using namespace springcheck;
using namespace springcheck::tension::testing;
using namespace springcheck::ui::testing;

namespace {

constexpr const char* kCleared[] = {"DevLen", "WirDia", "OutDia", "MenDia", "InsDia", "ActCls",
                                    "BdyLen", "FreLng", "LodLn1", "LodLn2", "LodTl1", "LodTl2"};

} // namespace

class TensionRedoColors : public QObject {
    Q_OBJECT

private slots:
    void redoEmptiesTheInputsAndTheBodyLength() {
        Window w;
        QVERIFY(w.active());
        w.click("LopDev");
        w.type("DevLen", "0.3");
        w.click("BodLen");
        w.enterImperialExample();
        QVERIFY(!w.text("BdyLen").isEmpty());

        CheckRedoEmptiesTheInputs(w, kCleared, "ImpUni");
        if (QTest::currentTestFailed()) return;
        const tension::TensState& s = w.state();
        for (double v : {s.DevLen, s.WirDia, s.OutDia, s.MenDia, s.InsDia, s.ActCls, s.FreLng,
                         s.LodLn1, s.LodLn2, s.LodTl1, s.LodTl2})
            QCOMPARE(v, 0.0);
        // The material and the options stay.
        QCOMPARE(w.list("MtlTyp")->currentIndex(), 1);
        QVERIFY(w.option("LopDev")->isChecked());
        QVERIFY(w.option("BodLen")->isChecked());
    }

    void aWireThickerThanTheMeanDiameterBeepsOnceMoreWhenDevLenHeldText() {
        // Emptying DevLen recalculates while the wire and mean diameters are still there.
        CheckRedoOfAWireThickerThanTheMeanWithAndWithout<Window>({"DevLen", "0.3"}, 1);
    }

    void colorsRecolourEveryLabelFrameAndOption() {
        Window w;
        QVERIFY(w.active());
        const QColor chosen(250, 230, 190);
        CheckColorsRecolour(w, chosen, 31,
                            {"BdyCls", "ErrLab", "GenUni", "ModUni", "SrtUni", "Frame1", "Frame2",
                             "Frame3", "Ld1Uni", "St1Uni", "BS1Uni", "Bs2Uni", "Ld2Uni", "St2Uni",
                             "StrUni", "ImpUni", "MetUni", "BodLen", "NumCls", "SldUni", "SstUni",
                             "LopHlf", "LopFll", "LopDev", "IntLab"});
        if (QTest::currentTestFailed()) return;
        QCOMPARE(w.back("DevLen"), QApplication::palette().color(QPalette::Base));
        // The Dev Len option still tints its box, and goes back to the chosen colour.
        w.click("LopDev");
        QCOMPARE(w.back("DevLen"), kDevLenTint);
        w.click("WirDia");
        QCOMPARE(w.option("LopDev")->palette().color(QPalette::Button), chosen);
    }

    // The outlines of the boxes, the list and the option circles stay as they were.
    void colorsKeepTheOutlines() {
        Window w;
        QVERIFY(w.active());
        CheckColorsKeepTheOutlines(w, QColor(0x20, 0xC0, 0x80));
    }
};

QTEST_MAIN(TensionRedoColors)
#include "window_redo_colors_test.moc"
