// Redo and Colors in the torsion window, with its real calculation.
#include "../support/scheme_checks.h"
#include "window_fixture.h"

#include <QAction>

using namespace springcheck;
using namespace springcheck::torsion::testing;

namespace {

// Drives the torsion window's RedKey button and its mnuColor menu action. A test first sets up a
// state (an example typed in, an error raised, a colour answer queued), fires the command, then
// compares the boxes, the stored TorsState and the palettes. kCleared names the boxes that RedKey
// has to leave empty.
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
        QVERIFY(!w.text("SprRte").isEmpty());
        w.click("RedKey");
        for (const char* box : kCleared) QVERIFY2(w.text(box).isEmpty(), box);
        const torsion::TorsState& s = w.state();
        // QCOMPARE on doubles allows a tolerance relative to the smaller value, so against 0.0
        // nothing but an exact zero passes.
        for (double v : {s.TtlLeg, s.WirDia, s.OutDia, s.MenDia, s.InsDia, s.ActCls, s.FreAng,
                         s.LodAng1, s.LodAng2, s.LodTl1, s.LodTl2})
            QCOMPARE(v, 0.0);
        QCOMPARE(w.label("ErrLab")->text(), QString());
        QCOMPARE(w.focused(), w.option("MetUni"));
        QCOMPARE(w.option("MetUni")->palette().color(QPalette::Button), kHighlight);
    }

    void aWireThickerThanTheMeanDiameterBeepsOnceMoreWhenTheLegsHeldText() {
        for (const bool legsTyped : {false, true}) {
            Window w;
            QVERIFY(w.active());
            if (legsTyped) w.type("TtlLeg", "2");
            w.type("WirDia", "0.6");
            w.type("MenDia", "0.5");
            QCOMPARE(w.label("ErrLab")->text(), QStringLiteral("ERROR"));
            // Taken after typing has raised the error, so the difference is what RedKey adds: 1
            // with "2" in TtlLeg, 0 with it empty.
            const int beeps = w.platform().beeps;
            w.click("RedKey");
            QCOMPARE(w.platform().beeps, beeps + (legsTyped ? 1 : 0));
        }
    }

    void colorsRecolourEveryLabelFrameAndOption() {
        Window w;
        QVERIFY(w.active());
        const QColor chosen(190, 230, 250);
        w.platform().colorAnswers = {chosen};
        w->menuAction("mnuColor")->trigger();
        QCOMPARE(w.state().FormBackColor, ui::ValueFromColor(chosen));
        // The 22 is inclusive: Label1(0) to Label1(22) are checked. ImpUni holds the focus, so the
        // helper passes over it and its highlight is compared separately below.
        const QString missing = ui::testing::MissingSchemeColour(
            *w.get(), chosen, 22,
            {"BdyCls", "ErrLab", "GenUni", "ModUni", "SrtUni", "Frame1", "Ld1Uni", "St1Uni",
             "Ld2Uni", "St2Uni", "StrUni", "ImpUni", "MetUni"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        QCOMPARE(w.option("ImpUni")->palette().color(QPalette::Button), kHighlight);
        // Boxes keep theirs.
        QCOMPARE(w.back("TtlLeg"), QApplication::palette().color(QPalette::Base));
        QCOMPARE(w.back("SprInd"), kWhite);
    }
};

QTEST_MAIN(TorsionRedoColors)
#include "window_redo_colors_test.moc"
