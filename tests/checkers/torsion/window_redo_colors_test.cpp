// SPDX-License-Identifier: GPL-3.0-or-later
// Redo and Colors in the torsion window, with its real calculation.
#include "../../support/redo_colors_checks.h"
#include "window_fixture.h"

#include <QAction>

using namespace springcheck;
using namespace springcheck::torsion::testing;
using namespace springcheck::ui::testing;

namespace {

// Fills the torsion window, then runs Redo or Colors and checks what changed and what had to stay.
// The Redo tests look at the eleven input boxes listed here, at the numbers behind them and at the
// beeps. The Colors tests look at labels, frame and options, and at the boxes and outlines that
// keep their own colours.
constexpr const char* kCleared[] = {"TtlLeg", "WirDia",  "OutDia",  "MenDia", "InsDia", "ActCls",
                                    "FreAng", "LodAng1", "LodAng2", "LodTl1", "LodTl2"};

} // namespace

class TorsionRedoColors : public QObject {
    Q_OBJECT

private slots:
    void redoEmptiesEveryInput() {
        Window w;
        QVERIFY(w.active());
        w.click("MetUni");
        w.enter(kMetricExample);
        // Makes sure the example has been calculated, so that the emptying afterwards starts from
        // a filled window.
        QVERIFY(!w.text("SprRte").isEmpty());
        CheckRedoEmptiesTheInputs(w, kCleared, "MetUni");
        if (QTest::currentTestFailed()) return;
        const torsion::TorsState& s = w.state();
        // An empty box does not prove that its stored number went too, so the eleven fields behind
        // kCleared are read as well.
        for (double v : {s.TtlLeg, s.WirDia, s.OutDia, s.MenDia, s.InsDia, s.ActCls, s.FreAng,
                         s.LodAng1, s.LodAng2, s.LodTl1, s.LodTl2})
            QCOMPARE(v, 0.0);
    }

    void aWireThickerThanTheMeanDiameterBeepsOnceMoreWhenTheLegsHeldText() {
        CheckRedoOfAWireThickerThanTheMeanWithAndWithout<Window>({"TtlLeg", "2"}, 1);
    }

    void colorsRecolourEveryLabelFrameAndOption() {
        Window w;
        QVERIFY(w.active());
        // The 22 is the highest index of the Label1 captions, and the list holds the 13 controls
        // recoloured by name.
        CheckColorsRecolour(w, QColor(190, 230, 250), 22,
                            {"BdyCls", "ErrLab", "GenUni", "ModUni", "SrtUni", "Frame1", "Ld1Uni",
                             "St1Uni", "Ld2Uni", "St2Uni", "StrUni", "ImpUni", "MetUni"});
        if (QTest::currentTestFailed()) return;
        // Boxes keep theirs.
        QCOMPARE(w.back("TtlLeg"), QApplication::palette().color(QPalette::Base));
        QCOMPARE(w.back("SprInd"), kWhite);
    }

    // The outlines of the boxes, the list and the option circles stay as they were.
    void colorsKeepTheOutlines() {
        Window w;
        QVERIFY(w.active());
        CheckColorsKeepTheOutlines(w, QColor(0x20, 0xC0, 0x80));
    }
};

QTEST_MAIN(TorsionRedoColors)
#include "window_redo_colors_test.moc"
