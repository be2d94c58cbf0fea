// SPDX-License-Identifier: GPL-3.0-or-later
// Redo and Colors in the compression window, with its real calculation: what a clear
// empties and keeps, and where the chosen colour goes.
#include "../../support/redo_colors_checks.h"
#include "window_fixture.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>

using namespace springcheck;
using namespace springcheck::compression::testing;
using namespace springcheck::ui::testing;

namespace {

constexpr const char* kInputs[] = {"WirDia", "OutDia", "MenDia", "InsDia", "ActCls",
                                   "FreLng", "LodLn1", "LodTl1", "LodLn2", "LodTl2"};

QAction* Bar(Window& w, const char* name) {
    return w->menuAction(name);
}

} // namespace

class WindowRedoColors : public QObject {
    Q_OBJECT

private slots:
    void redoEmptiesTheInputsAndKeepsTheChoices() {
        Window w;
        QVERIFY(w.active());
        w.click("MetUni");
        w.list("MtlTyp")->setCurrentIndex(1); // Music Wire
        w.click("EndOpn");
        w.enter(kMetricExample);
        w.platform().colorAnswers = {QColor(200, 220, 240)};
        Bar(w, "mnuColor")->trigger();
        Bar(w, "mnuCopy")->trigger();
        const std::string report = w.window().DetailsText;
        QVERIFY(!report.empty());

        CheckRedoEmptiesTheInputs(w, kInputs, "MetUni");
        if (QTest::currentTestFailed()) return;
        const compression::CompState& s = w.state();
        for (double v : {s.WirDia, s.OutDia, s.MenDia, s.InsDia, s.ActCls, s.FreLng, s.LodLn1,
                         s.LodTl1, s.LodLn2, s.LodTl2})
            QCOMPARE(v, 0.0);
        // Results from zero inputs.
        QCOMPARE(w.text("SprInd"), QStringLiteral("0.00"));
        QCOMPARE(w.text("SprRte"), QStringLiteral("0.000"));
        // Material, options, colour and the last report stay.
        QCOMPARE(w.list("MtlTyp")->currentIndex(), 1);
        QVERIFY(w.option("MetUni")->isChecked());
        QVERIFY(w.option("EndOpn")->isChecked());
        QVERIFY(w.option("EndGnd")->isChecked());
        QCOMPARE(w.window().FormBackColor, ui::ValueFromColor(QColor(200, 220, 240)));
        QCOMPARE(w.window().DetailsText, report);
        QCOMPARE(w.label("GenUni")->text(), QStringLiteral("Dimensions in mm"));
    }

    void aWireThickerThanTheMeanDiameterIsClearedWithoutABeep() {
        Window w;
        QVERIFY(w.active());
        // The wire diameter goes first, so no recalculation of the clear has an index below 1.
        CheckRedoOfAWireThickerThanTheMean(w, 0);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(w.fore("SprInd"), kBlack);
        QCOMPARE(w.back("SprInd"), kWhite);
    }

    void aStressBoxInErrorStaysRed() {
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        QCOMPARE(w.back("SolStr"), kRed);
        w.click("RedKey");
        // No stress is computed from zero inputs, so nothing sets its colours again.
        QCOMPARE(w.back("SolStr"), kRed);
        QCOMPARE(w.fore("SolStr"), kWhite);
        QCOMPARE(w.text("SolStr"), QString()); // 0 under "###,###"
    }

    void redoByItsAccessKeyFromACoilDiameter() {
        Window w;
        QVERIFY(w.active());
        w.type("WirDia", "0.25");
        w.type("OutDia", "3.1234");
        QCOMPARE(w.text("MenDia"), QStringLiteral("2.873"));
        QTest::keyClick(w.focused(), Qt::Key_R, Qt::AltModifier);
        QTRY_VERIFY(w.text("WirDia").isEmpty());
        // OutDia lost the focus before the clear: its flag is down, so emptying it derived
        // nothing and no later lost-focus wrote into the emptied box.
        QCoreApplication::processEvents();
        for (const char* box : kInputs) QVERIFY2(w.text(box).isEmpty(), box);
        QVERIFY(!w.window().OutDiaEditing);
        QCOMPARE(w.focused(), w.option("ImpUni"));
    }

    void colorsRecolourEveryLabelFrameAndOption() {
        Window w;
        QVERIFY(w.active());
        CheckColorsRecolour(w, QColor(250, 230, 190), 31,
                            {"BdyCls", "ErrLab", "GenUni", "ModUni", "SrtUni", "Frame1",
                             "Frame2", "Frame4", "Ld1Uni", "St1Uni", "BS1Uni", "Bs2Uni",
                             "Ld2Uni", "St2Uni", "StrUni", "ImpUni", "MetUni", "SldUni",
                             "SstUni", "EndCls", "EndOpn", "EndGnd", "EndUng"});
        if (QTest::currentTestFailed()) return;
        // Text boxes and the Redo button keep theirs.
        QCOMPARE(w.back("WirDia"), QApplication::palette().color(QPalette::Base));
        QCOMPARE(w.back("SprInd"), kWhite);
        QCOMPARE(w->control("RedKey")->palette().color(QPalette::Button), QColor(0, 0, 255));
    }

    // The outlines of the boxes, the list and the option circles stay as they were.
    void colorsKeepTheOutlines() {
        Window w;
        QVERIFY(w.active());
        CheckColorsKeepTheOutlines(w, QColor(0x20, 0xC0, 0x80));
    }
};

QTEST_MAIN(WindowRedoColors)
#include "window_redo_colors_test.moc"
