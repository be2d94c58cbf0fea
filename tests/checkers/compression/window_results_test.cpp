// SPDX-License-Identifier: GPL-3.0-or-later
// What the compression window shows: the state at start, the worked examples typed in,
// the error colours, the beep and the unit captions.
#include "../../support/result_checks.h"
#include "window_fixture.h"

#include "core/numeric_text.h"

using namespace springcheck::compression::testing;
using namespace springcheck::ui::testing;

namespace {

const char* const kResultBoxes[] = {
    "SfeStr", "SprInd", "SprRte", "NatFrq", "SolLen", "SolLod", "SolStr",
    "WgtThs", "TngFct", "LodLd1", "LodSt1", "FltLd1", "BstLt1", "BstLp1",
    "LodLd2", "LodSt2", "FltLd2", "BstLt2", "BstLp2", "BssFln", "ModRig",
};

// The unit labels and their captions at start, after "Metric" and after "Imperial".
const UnitCaptions kUnitCaptions[] = {
    {"SldUni", "lbs", "N", "lbs"},
    {"Ld1Uni", "lbs", "N", "lbs"},
    {"Ld2Uni", "lbs", "N", "lbs"},
    {"BS1Uni", "lbs", "N", "lbs"},
    {"Bs2Uni", "lbs", "N", "lbs"},
    {"SrtUni", "lbs/in", "N/mm", "lbs/in"},
    {"St1Uni", "lbs/ sq.in", "N/ sq.mm.", "lbs/ sq.in."},
    {"St2Uni", "lbs/ sq.in", "N/ sq.mm.", "lbs/ sq.in."},
    {"ModUni", "lbs/ sq.in", "N/ sq.mm.", "lbs/ sq.in."},
    {"StrUni", "lbs/ sq in", "N/ sq.mm.", "lbs/ sq.in."},
    {"SstUni", "lbs/    sq in", "N/ sq.mm.", "lbs/ sq.in."},
    {"GenUni", "Dimensions in Inches", "Dimensions in mm", "Dimensions in Inches"},
};

} // namespace

class WindowResults : public QObject {
    Q_OBJECT

private slots:
    void freshWindow() {
        Window w;
        QVERIFY(w.active());
        QVERIFY(w.option("ImpUni")->isChecked());
        QVERIFY(w.option("EndCls")->isChecked());
        QVERIFY(w.option("EndGnd")->isChecked());
        QVERIFY(!w.option("MetUni")->isChecked());
        QCOMPARE(w.list("MtlTyp")->currentText(), QStringLiteral("Carbon Steel"));
        QCOMPARE(w.list("MtlTyp")->count(), 12);
        for (const char* box : {"WirDia", "OutDia", "MenDia", "InsDia", "ActCls", "FreLng",
                                "LodLn1", "LodTl1", "LodLn2", "LodTl2"})
            QCOMPARE(w.text(box), QString());
        // The first recalculation ran while loading, from zero inputs.
        QCOMPARE(w.text("ModRig"), QStringLiteral("11.5 x 10M"));
        QCOMPARE(w.text("SprRte"), QStringLiteral("0.000"));
        QCOMPARE(w.text("SprInd"), QStringLiteral("0.00"));
        QCOMPARE(w.text("TngFct"),
                 QString::fromStdString(springcheck::FormatValue(0, "#0.###") + " - "));
        QCOMPARE(w.label("ErrLab")->text(), QString());
        for (const char* box : kResultBoxes) QVERIFY2(w.back(box) != kRed, box);
        QCOMPARE(w.platform().beeps, 0);
        QVERIFY(!w.box("SprTxt")->isVisible());
        QCOMPARE(w.window().FormBackColor, 0x8000000Fu);
        QCOMPARE(w.state().SafeStressTable[3][0], 117); // filled by the load step
        QCOMPARE(w->windowTitle(), QStringLiteral("Compression Spring Checker"));
        QCOMPARE(w->objectName(), QStringLiteral("Comp_Form1"));
        QVERIFY(!w->windowIcon().isNull());
    }

    void workedExamples_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QStringList>("texts"); // in the order of kResultBoxes
        QTest::newRow("Imperial") << false
                                  << QStringList{"117,000",      "8.87",   "14.185",  "320",
                                                 "0.651",        "22.683", "153,621", "7.026",
                                                 "1.919 - High", "7.093",  "48,036",  "0.050",
                                                 "0.000",        "0.00",   "14.185",  "96,073",
                                                 "0.050",        "0.000",  "0.00",    "0.000",
                                                 "11.5 x 10M"};
        QTest::newRow("Metric") << true << QStringList{"841",          "8.06",    "4.876",  "17",
                                                       "15.300",       "193.590", "1,434",  "7.707",
                                                       "1.657 - High", "48.763",  "361",    "1.000",
                                                       "6.214",        "12.74",   "97.527", "722",
                                                       "1.600",        "7.189",   "7.37",   "1.074",
                                                       "79.304 x 10K"};
    }

    void workedExamples() {
        QFETCH(bool, metric);
        QFETCH(QStringList, texts);
        Window w;
        QVERIFY(w.active());
        if (metric) {
            w.click("MetUni");
            w.list("MtlTyp")->setCurrentIndex(1); // Music Wire
            w.enter(kMetricExample);
        } else {
            w.enter(kImperialExample);
        }
        // Derived by the interlock from the typed mean diameter.
        QCOMPARE(w.text("OutDia"), QString::fromLatin1(metric ? "16.300" : "0.612"));
        CompareTexts(w, kResultBoxes, texts);
        if (QTest::currentTestFailed()) return;
        // Solid stress over the safe stress: white on red; the others black on white.
        QCOMPARE(w.fore("SolStr"), kWhite);
        QCOMPARE(w.back("SolStr"), kRed);
        for (const char* box : {"SprInd", "LodSt1", "LodSt2", "FreLng", "LodLn1", "LodLn2"}) {
            QCOMPARE(w.fore(box), kBlack);
            QCOMPARE(w.back(box), kWhite);
        }
        // (Typing "1" of the Metric mean diameter 14.5 passed through an index below 1.)
        QCOMPARE(w.label("ErrLab")->text(), QString());
    }

    void inputInErrorShowsItsPairWhileFocusedAndAfterLeaving() {
        // Solid length 0.651: a free length of 0.5 is in error. "0.500" is left unchanged
        // by the rewrite, so no recalculation restores the pair: it must stay anyway.
        for (const char* typed : {"0.5", "0.500"}) {
            Window w;
            QVERIFY(w.active());
            w.enter(kImperialExample);
            w.type("FreLng", typed);
            QCOMPARE(w.back("FreLng"), kRed); // the pair replaces the highlight
            QCOMPARE(w.fore("FreLng"), kWhite);
            w.tab();
            QCOMPARE(w.text("FreLng"), QStringLiteral("0.500"));
            QCOMPARE(w.back("FreLng"), kRed);
            QCOMPARE(w.fore("FreLng"), kWhite);
            // Back in range: black on white again.
            w.type("FreLng", "2");
            w.tab();
            QCOMPARE(w.back("FreLng"), kWhite);
            QCOMPARE(w.fore("FreLng"), kBlack);
        }
    }

    void loadedLengthBeyondFreeLengthIsInError() {
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        w.type("LodLn1", "3");
        w.tab();
        QCOMPARE(w.back("LodLn1"), kRed);
        QCOMPARE(w.back("LodLn2"), kWhite);
        // Emptying it skips its condition: once it has lost the focus it shows the pair
        // it had.
        w.erase("LodLn1");
        QCOMPARE(w.back("LodLn1"), kHighlight);
        w.tab();
        QCOMPARE(w.text("LodLn1"), QStringLiteral("0.000"));
        QCOMPARE(w.back("LodLn1"), kRed);
        QCOMPARE(w.text("LodLd1"), QStringLiteral("0.000"));
    }

    void wireThickerThanMeanBeepsOnEveryKeystroke() {
        Window w;
        QVERIFY(w.active());
        w.type("MenDia", "0.3");
        QCOMPARE(w.platform().beeps, 0);
        w.type("WirDia", "0.5"); // "0" and "." leave d = 0; "5" makes C = 0.6
        QCOMPARE(w.platform().beeps, 1);
        QCOMPARE(w.label("ErrLab")->text(), QStringLiteral("ERROR"));
        QCOMPARE(w.back("SprInd"), kRed);
        w.tab(); // the rewrite to "0.500" recalculates once more
        QCOMPARE(w.platform().beeps, 2);
        w.type("ActCls", "12"); // two keystrokes, two recalculations
        QCOMPARE(w.platform().beeps, 4);
        w.tab(); // ActCls "12.0": one more
        QCOMPARE(w.platform().beeps, 5);
        w.tab(); // FreLng left empty becomes "0.000": one more
        QCOMPARE(w.platform().beeps, 6);
        // A mean diameter equal to the wire diameter: index 1, no ERROR, no beep.
        w.type("MenDia", "0.5");
        const int beeps = w.platform().beeps;
        w.type("ActCls", "9");
        QCOMPARE(w.platform().beeps, beeps);
        QCOMPARE(w.label("ErrLab")->text(), QString());
        QCOMPARE(w.back("SprInd"), kRed);
    }

    void negativeResultsWiderThanTheirBoxShowTheirSign() {
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        w.type("MenDia", "0.05");
        w.tab();
        for (const char* box : {"SolStr", "LodSt1", "LodSt2"}) {
            QLineEdit* edit = w.box(box);
            QVERIFY2(edit->text().startsWith(QLatin1Char('-')), box);
            // Shown from its start, and whole: the minus sign is in view.
            QCOMPARE(edit->cursorPosition(), 0);
            QVERIFY2(edit->fontMetrics().horizontalAdvance(edit->text()) < edit->width(), box);
        }
        QCOMPARE(w.text("SolStr"), QStringLiteral("-83,871,134"));
    }

    void unitCaptionsFollowTheUnitsOption() {
        Window w;
        QVERIFY(w.active());
        CheckUnitCaptionsFollowTheUnitsOption(w, kUnitCaptions);
    }

    void switchingUnitsKeepsTheTypedNumbers() {
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        w.click("MetUni");
        QCOMPARE(w.text("WirDia"), QStringLiteral("0.062"));
        QCOMPARE(w.state().WirDia, 0.062);
        // Read as millimetres now: the rate scales by 6.896 x 100 / 100000.
        QCOMPARE(w.text("SprRte"), QStringLiteral("0.098"));
        QCOMPARE(w.text("NatFrq"), QStringLiteral("320"));
    }

    void optionsAndMaterialRecalculate() {
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        struct Case {
            const char* open;
            const char* ground;
            const char* solidLength;
            const char* weight;
        };
        const Case cases[] = {
            {"EndCls", "EndUng", "0.713", "7.026"},
            {"EndOpn", "EndUng", "0.620", "6.022"},
            {"EndOpn", "EndGnd", "0.558", "6.022"},
            {"EndCls", "EndGnd", "0.651", "7.026"},
        };
        for (const Case& c : cases) {
            w.click(c.open);
            w.click(c.ground);
            QCOMPARE(w.text("SolLen"), QString::fromLatin1(c.solidLength));
            QCOMPARE(w.text("WgtThs"), QString::fromLatin1(c.weight));
        }
        w.list("MtlTyp")->setCurrentIndex(4); // no safe stress for it
        QCOMPARE(w.text("SfeStr"), QString::fromStdString(springcheck::FormatValue(0, "###,###")));
        QCOMPARE(w.back("SolStr"), kWhite);
    }

    void typingIntoAResultBoxLastsUntilTheNextRecalculation() {
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        w.type("SprRte", "99");
        QCOMPARE(w.text("SprRte"), QStringLiteral("99"));
        QCOMPARE(w.back("SprRte"), QApplication::palette().color(QPalette::Base));
        w.type("ActCls", "9");
        QCOMPARE(w.text("SprRte"), QStringLiteral("14.185"));
    }
};

QTEST_MAIN(WindowResults)
#include "window_results_test.moc"
