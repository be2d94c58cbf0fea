// SPDX-License-Identifier: GPL-3.0-or-later
// The compression window as designed: every control's place, caption, font and colour,
// typed out here from the design tables, and what the window shows when it opens.
#include "../../support/layout_checks.h"
#include "ui/frame_control.h"
#include "window_fixture.h"

#include <QGroupBox>
#include <QPushButton>

using namespace springcheck;
using namespace springcheck::compression::testing;
using namespace springcheck::ui::testing;
using form::TwipRect;

namespace {

// clang-format off
const Placed kControls[] = {
    // Option groups and the material list.
    {Kind::Frame, "Frame1", "Units", {120, 120, 2412, 612}, kSmall},
    {Kind::Option, "ImpUni", "Imperial", {144, 276, 1068, 252}, kNormal, Ink::Any, "Frame1"},
    {Kind::Option, "MetUni", "Metric", {1200, 288, 972, 252}, kNormal, Ink::Any, "Frame1"},
    {Kind::Frame, "Frame2", "Ends", {120, 1320, 2400, 612}, kSmall},
    {Kind::Option, "EndCls", "Closed", {120, 240, 972, 252}, kNormal, Ink::Any, "Frame2"},
    {Kind::Option, "EndOpn", "Open", {1200, 240, 972, 252}, kNormal, Ink::Any, "Frame2"},
    {Kind::Frame, "Frame4", "", {120, 1800, 2400, 612}, kSmall},
    {Kind::Option, "EndGnd", "Ground", {120, 240, 972, 252}, kNormal, Ink::Any, "Frame4"},
    {Kind::Option, "EndUng", "Unground", {1200, 240, 1212, 252}, kNormal, Ink::Any, "Frame4"},
    {Kind::List, "MtlTyp", nullptr, {240, 840, 2172, 336}},

    // Inputs, empty at start, and their black caption labels.
    {Kind::Box, "WirDia", "", {1320, 2640, 972, 360}},
    {Kind::Label, nullptr, "Wire Dia", {120, 2640, 972, 252}, kNormal, Ink::Black},
    {Kind::Box, "OutDia", "", {1320, 3240, 972, 360}},
    {Kind::Label, nullptr, "Outside Dia", {120, 3240, 1092, 252}, kNormal, Ink::Black},
    {Kind::Box, "MenDia", "", {1320, 3600, 972, 360}},
    {Kind::Label, nullptr, "Mean Dia", {120, 3600, 852, 252}, kNormal, Ink::Black},
    {Kind::Box, "InsDia", "", {1320, 3960, 972, 360}},
    {Kind::Label, nullptr, "Inside Dia", {120, 3960, 1092, 252}, kNormal, Ink::Black},
    {Kind::Box, "ActCls", "", {1320, 4560, 972, 360}},
    {Kind::Label, nullptr, "No of Coils", {120, 4560, 1212, 252}, kNormal, Ink::Black},
    {Kind::Box, "FreLng", "", {1320, 5040, 972, 360}},
    {Kind::Label, nullptr, "Free Length", {120, 5040, 1212, 252}, kNormal, Ink::Black},
    {Kind::Box, "LodLn1", "", {3480, 2640, 972, 360}},
    {Kind::Label, nullptr, "Load Len 1", {2400, 2640, 1092, 252}, kNormal, Ink::Black},
    {Kind::Box, "LodTl1", "", {3480, 3600, 612, 360}},
    {Kind::Label, nullptr, "Tol 1 +/- %", {2400, 3600, 1092, 252}, kNormal, Ink::Black},
    {Kind::Box, "LodLn2", "", {3480, 4200, 972, 360}},
    {Kind::Label, nullptr, "Load Len 2", {2400, 4200, 1092, 252}, kNormal, Ink::Black},
    {Kind::Box, "LodTl2", "", {3480, 5160, 612, 360}},
    {Kind::Label, nullptr, "Tol 2 +/- %", {2400, 5160, 1092, 252}, kNormal, Ink::Black},

    // Results with their dark blue caption labels and unit labels.
    {Kind::Box, "SprInd", nullptr, {4560, 120, 972, 360}},
    {Kind::Label, nullptr, "Spring Index", {2760, 120, 1572, 252}, kNormal, Ink::DarkBlue},
    {Kind::Box, "ModRig", nullptr, {4560, 600, 1452, 360}},
    {Kind::Label, nullptr, "Modulus of Rigidity", {2760, 600, 1812, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, "ModUni", "lbs/ sq.in", {6120, 600, 492, 372}, kSmall, Ink::DarkBlue},
    {Kind::Box, "NatFrq", nullptr, {4560, 1080, 972, 360}},
    {Kind::Label, nullptr, "Natural Frequency", {2760, 1080, 1692, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, nullptr, "c/s", {5640, 1080, 372, 252}, kSmall, Ink::DarkBlue},
    {Kind::Box, "WgtThs", nullptr, {4560, 1560, 972, 360}},
    {Kind::Label, nullptr, "Weight per 1000", {2760, 1560, 1572, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, nullptr, "Kgs", {5640, 1560, 372, 252}, kSmall, Ink::DarkBlue},
    {Kind::Box, "TngFct", nullptr, {4560, 2040, 1452, 360}, kNormal, Ink::Black},
    {Kind::Label, nullptr, "Tangl Factor", {2760, 2040, 1212, 252}, kNormal, Ink::DarkBlue},
    {Kind::Box, "SprRte", nullptr, {8040, 600, 972, 420}, kLarge},
    {Kind::Label, nullptr, "Spring Rate", {6720, 600, 1092, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, "SrtUni", "lbs/in", {9120, 600, 492, 252}, kSmall, Ink::DarkBlue},
    {Kind::Box, "SolLen", nullptr, {8040, 1080, 972, 360}},
    {Kind::Label, "BdyCls", "Solid Length", {6720, 1080, 1332, 252}, kNormal, Ink::DarkBlue},
    {Kind::Box, "SolLod", nullptr, {8040, 1560, 972, 360}},
    {Kind::Label, nullptr, "Solid Load", {6720, 1560, 1212, 372}, kNormal, Ink::DarkBlue},
    {Kind::Label, "SldUni", "lbs", {9120, 1560, 492, 252}, kSmall, Ink::DarkBlue},
    {Kind::Box, "SolStr", nullptr, {8040, 2040, 972, 360}},
    {Kind::Label, nullptr, "Solid Stress", {6720, 2040, 1332, 372}, kNormal, Ink::DarkBlue},
    {Kind::Label, "SstUni", "lbs/    sq in", {9120, 2040, 492, 372}, kSmall, Ink::DarkBlue},
    {Kind::Box, "LodLd1", nullptr, {8040, 2640, 972, 360}},
    {Kind::Label, nullptr, " Load 1", {7200, 2640, 852, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, "Ld1Uni", "lbs", {9120, 2640, 372, 252}, kSmall, Ink::DarkBlue},
    {Kind::Box, "LodSt1", nullptr, {8040, 3600, 972, 360}},
    {Kind::Label, nullptr, "Stress 1", {7200, 3600, 972, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, "St1Uni", "lbs/ sq.in", {9120, 3600, 492, 372}, kSmall, Ink::DarkBlue},
    {Kind::Box, "LodLd2", nullptr, {8040, 4200, 972, 360}},
    {Kind::Label, nullptr, "Load 2", {7200, 4200, 732, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, "Ld2Uni", "lbs", {9120, 4200, 372, 252}, kSmall, Ink::DarkBlue},
    {Kind::Box, "LodSt2", nullptr, {8040, 5160, 972, 360}},
    {Kind::Label, nullptr, "Stress 2", {7200, 5160, 852, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, "St2Uni", "lbs/ sq.in", {9120, 5160, 492, 372}, kSmall, Ink::DarkBlue},
    {Kind::Box, "SfeStr", nullptr, {8040, 5880, 972, 360}},
    {Kind::Label, nullptr, "Safe Stress", {6960, 5880, 1092, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, "StrUni", "lbs/ sq in", {9120, 5760, 420, 480}, kSmall, Ink::DarkBlue},
    {Kind::Box, "BstLt1", nullptr, {5760, 2640, 972, 360}},
    {Kind::Label, nullptr, "BS Load Tol Ld 1   (A - G1)", {4680, 2640, 972, 372}, kSmall, Ink::DarkBlue},
    {Kind::Label, "BS1Uni", "lbs", {6840, 2640, 252, 252}, kSmall, Ink::DarkBlue},
    {Kind::Box, "BstLp1", nullptr, {5760, 3120, 972, 360}},
    {Kind::Label, nullptr, "BS Ld Tol as % Ld 1", {4680, 3120, 852, 372}, kSmall, Ink::DarkBlue},
    {Kind::Box, "FltLd1", nullptr, {5760, 3600, 972, 360}},
    {Kind::Label, nullptr, "F/L Tol  for Load Tol 1", {4680, 3600, 852, 372}, kSmall, Ink::DarkBlue},
    {Kind::Box, "BstLt2", nullptr, {5760, 4200, 972, 360}},
    {Kind::Label, nullptr, "BS Load Tol Ld1  (A - G1)", {4680, 4200, 972, 372}, kSmall, Ink::DarkBlue},
    {Kind::Label, "Bs2Uni", "lbs", {6840, 4200, 252, 252}, kSmall, Ink::DarkBlue},
    {Kind::Box, "BstLp2", nullptr, {5760, 4680, 972, 360}},
    {Kind::Label, nullptr, "BS Ld Tol as % Ld 2", {4680, 4680, 852, 372}, kSmall, Ink::DarkBlue},
    {Kind::Box, "FltLd2", nullptr, {5760, 5208, 972, 360}},
    {Kind::Label, nullptr, "F/L Tol for Load Tol 2", {4680, 5208, 852, 372}, kSmall, Ink::DarkBlue},
    {Kind::Box, "BssFln", nullptr, {1320, 5520, 972, 360}},
    {Kind::Label, nullptr, "BS Free Len Tol   (Grp A) ", {240, 5520, 972, 492}, kSmall, Ink::DarkBlue},

    // The rest.
    {Kind::Label, "ErrLab", "", {5640, 120, 972, 372}, kLarge, Ink::DarkBlue},
    {Kind::Label, "GenUni", "Dimensions in Inches", {6720, 120, 2652, 372}, kLarge, Ink::DarkBlue},
    {Kind::Button, "RedKey", "&Redo", {5880, 5880, 732, 372}},
    {Kind::Box, "SprTxt", "", {120, 6000, 5532, 360}, kNormal, Ink::Black},
};
// clang-format on

const Separator kLines[] = {
    {"Line8", 2400, 2520, 9240, 2520}, {"Line7", 2400, 4080, 9480, 4080},
    {"Line9", 2400, 5640, 9480, 5640}, {"Line4", 2280, 3120, 120, 3120},
    {"Line5", 2280, 4440, 120, 4440},
};

} // namespace

// Opens the compression window afresh for each test and measures it against the tables above. The
// checks with many details come back from helpers as a list of fault texts: an empty list passes,
// and a filled one is joined with newlines so that a single run reports every fault it holds. The
// other tests ask the widgets directly, or read pixels from a picture of the client area. Each
// test first requires the window to be active, because the focus is part of what is checked.
class WindowLayout : public QObject {
    Q_OBJECT

private slots:
    void windowAsDesigned() {
        Window w;
        QVERIFY(w.active());
        // The rectangle is in twips, 1440 to the inch, like every other measure in the design
        // tables. The list is kept in a variable so that the check below can both test it and
        // print it.
        const QStringList faults = WindowFaults(*w.get(), "Compression Spring Checker",
                                                "Comp_Form1", form::TwipRect{12, 492, 9588, 6324});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Hands both tables to one comparison, so a control that is moved, renamed or recoloured in
    // the window needs its row in kControls changed as well. A row with nullptr in place of the
    // name stands for a caption label that has no name of its own to be found by.
    void everyControlWhereAndWhatItIsDesigned() {
        Window w;
        QVERIFY(w.active());
        const QStringList faults = PlacementFaults(*w.get(), kControls, kLines);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Qt Test calls this before separatorLines and then runs that test once per row added here.
    // The row carries an index into kLines instead of the Separator itself, since int is a type
    // the test data can hold without being registered.
    void separatorLines_data() {
        QTest::addColumn<int>("row");
        // The cast matters: the value streamed in must have exactly the type given to addColumn,
        // and i is a std::size_t. The line's name becomes the row's name, so a failure says which
        // separator is wrong.
        for (std::size_t i = 0; i < std::size(kLines); ++i) QTest::newRow(kLines[i].name) << int(i);
    }

    // Runs five times, once for each entry of kLines, with a new window each time. The column name
    // in QFETCH must match the one that separatorLines_data added.
    void separatorLines() {
        QFETCH(int, row);
        Window w;
        QVERIFY(w.active());
        const QStringList faults = SeparatorFaults(*w.get(), kLines[row]);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Checks the painting itself, which geometry alone can't show. Frame2 spans 1320 to 1320 + 612
    // = 1932 twips from the top and Frame4 starts at 1800, so the last 132 twips of Frame2 lie
    // under Frame4. The picture is probed at single points for the border colour, on the caption's
    // line and on both bottom edges.
    void framesAreOpaqueWithTheirCaptionInTheBorder() {
        Window w;
        QVERIFY(w.active());
        QWidget* client = w->clientArea();
        auto* ends = w->control<QGroupBox>("Frame2");
        auto* grinding = w->control<QGroupBox>("Frame4"); // overlaps the bottom of Frame2
        QVERIFY(ends != nullptr && grinding != nullptr);
        // Grabbing the client area renders it with its children, stacked as on the screen.
        // Positions in the client area are used directly as picture coordinates, which holds while
        // one widget unit is one picture pixel.
        const QImage shot = client->grab().toImage();
        // The expected colour is read from the frame's own palette, so the test follows the
        // palette in use instead of a typed colour.
        const QRgb border = ends->palette().color(QPalette::Mid).rgb();
        auto pixel = [&shot](int x, int y) { return shot.pixelColor(x, y).rgb(); };
        const QRect at = ends->geometry();
        // The top border runs through the middle of the caption, above the option buttons.
        const auto* designed = dynamic_cast<const ui::FrameControl*>(ends);
        // The cast gives nullptr if Frame2 is some other kind of group box; stopping here keeps
        // the next line from using it.
        QVERIFY(designed != nullptr);
        const int middle = at.top() + designed->captionRect().height() / 2;
        // Ten pixels in from the right edge is well clear of the short caption "Ends" at the left,
        // so the probe meets the bare border.
        QCOMPARE(pixel(at.right() - 10, middle), border);
        QVERIFY(middle < w.option("EndCls")->mapTo(client, QPoint(0, 0)).y());
        // Where the later frame lies over it, the earlier frame's bottom border is hidden.
        QVERIFY(grinding->geometry().contains(QPoint(at.center().x(), at.bottom() - 1)));
        // QRect::bottom() is the last row inside the rectangle, so this probes one row above it.
        // The check before it makes sure that the point really is covered by Frame4.
        QVERIFY(pixel(at.center().x(), at.bottom() - 1) != border);
        // The same column and the same offset from the bottom, now on the frame that nothing
        // covers. Finding the border here shows that the probe hits the right row, so the mismatch
        // above means a hidden border and not a missed one.
        QCOMPARE(pixel(at.center().x(), grinding->geometry().bottom() - 1), border);
    }

    // Covers what the window shows before any input: options, material list, texts, colours and
    // focus. No key or click may come before these checks, since typing recalculates and moves the
    // focus.
    void stateAtStart() {
        Window w;
        QVERIFY(w.active());
        for (const char* on : {"ImpUni", "EndCls", "EndGnd"})
            QVERIFY2(w.option(on)->isChecked(), on);
        // The partner of each option above. Checking both sides shows that the three groups are
        // separate: one choice is on in each, not one in the whole window.
        for (const char* off : {"MetUni", "EndOpn", "EndUng"})
            QVERIFY2(!w.option(off)->isChecked(), off);

        const QStringList listFaults = MaterialListFaults(w.list("MtlTyp"));
        QVERIFY2(listFaults.isEmpty(), qPrintable(listFaults.join(QLatin1Char('\n'))));

        // isHidden() asks whether the box itself was hidden, whatever the state of its parents, so
        // it is stricter than finding it not visible.
        QVERIFY(w.box("SprTxt")->isHidden());
        QCOMPARE(w.label("ErrLab")->text(), QString());
        // Not an empty box: a recalculation has already run while the window opened, with the
        // first material and Imperial units.
        QCOMPARE(w.text("ModRig"), QStringLiteral("11.5 x 10M"));

        auto* redo = w->control<QPushButton>("RedKey");
        QVERIFY(redo != nullptr);
        // The ampersand is part of the text that Qt returns; it makes R the access key, so Alt+R
        // presses the button.
        QCOMPARE(redo->text(), QStringLiteral("&Redo"));
        QCOMPARE(redo->palette().color(QPalette::Button), kBlue);

        QCOMPARE(w.back("SprInd"), kWhite);
        QCOMPARE(w.fore("TngFct"), kBlack);
        QCOMPARE(w.back("TngFct"), kWhite);
        // The search goes down through all levels, so inputs and results are both covered. White
        // text on a red base is the error pair; a box fails only if it has both at once, and its
        // name is then the message.
        for (QLineEdit* box : w->clientArea()->findChildren<QLineEdit*>()) {
            const QPalette& palette = box->palette();
            QVERIFY2(palette.color(QPalette::Text) != kWhite ||
                         palette.color(QPalette::Base) != kRed,
                     qPrintable(box->objectName()));
        }

        // The selected units option, not the first text box, has the focus; the keyboard test
        // starts its steps from there.
        QCOMPARE(w.focused(), w->control("ImpUni"));
    }

    // Ctrl+A is also "select all" in Qt's line edits, so the shortcut has to be the one expected
    // here for the menu command to win from inside a box.
    void screenPrintIsTheOnlyMenuShortcut() {
        Window w;
        QVERIFY(w.active());
        const QStringList faults =
            ShortcutFaults(*w.get(), "MnuScrprnt", QKeySequence(Qt::CTRL | Qt::Key_A));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

// Supplies main() with an application object and runs the private slots. The .moc include after it
// is needed because the Q_OBJECT class is defined in a source file; without it the class's
// meta-object code would be missing at link time.
QTEST_MAIN(WindowLayout)
#include "window_layout_test.moc"
