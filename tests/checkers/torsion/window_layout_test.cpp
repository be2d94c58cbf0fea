// SPDX-License-Identifier: GPL-3.0-or-later
// The torsion window as designed: every control's place, caption, font and colour, typed
// out here from the design tables; the separator lines, the tab order, the menu bar, and
// what the window shows when it opens.
#include "../../support/layout_checks.h"
#include "window_fixture.h"

#include "core/numeric_text.h"

#include <QGroupBox>
#include <QPushButton>

#include <set>

using namespace springcheck;
using namespace springcheck::torsion::testing;
using namespace springcheck::ui::testing;
using form::TwipRect;

namespace {

// clang-format off
const Placed kControls[] = {
    // Units and the material list.
    {Kind::Frame, "Frame1", "Units", {120, 120, 2412, 612}, kSmall},
    {Kind::Option, "ImpUni", "Imperial", {144, 276, 1068, 252}, kNormal, Ink::Any, "Frame1"},
    {Kind::Option, "MetUni", "Metric", {1200, 288, 972, 252}, kNormal, Ink::Any, "Frame1"},
    {Kind::List, "MtlTyp", nullptr, {240, 840, 2172, 336}},

    // Inputs, empty at start, and their black caption labels.
    {Kind::Box, "TtlLeg", "", {1320, 1920, 972, 360}},
    {Kind::Label, "Label1(4)", "Total of Leg Lengths", {120, 1920, 1092, 492}, kNormal, Ink::Black},
    {Kind::Box, "WirDia", "", {1320, 2640, 972, 360}},
    {Kind::Label, "Label1(0)", "Wire Dia", {120, 2640, 972, 252}, kNormal, Ink::Black},
    {Kind::Box, "OutDia", "", {1320, 3240, 972, 360}},
    {Kind::Label, "Label1(7)", "Outside Dia", {120, 3240, 1092, 252}, kNormal, Ink::Black},
    {Kind::Box, "MenDia", "", {1320, 3600, 972, 360}},
    {Kind::Label, "Label1(15)", "Mean Dia", {120, 3600, 852, 252}, kNormal, Ink::Black},
    {Kind::Box, "InsDia", "", {1320, 3960, 972, 360}},
    {Kind::Label, "Label1(17)", "Inside Dia", {120, 3960, 1092, 252}, kNormal, Ink::Black},
    {Kind::Box, "ActCls", "", {1320, 4560, 972, 360}},
    {Kind::Label, "Label1(18)", "No of Coils", {120, 4560, 1212, 252}, kNormal, Ink::Black},
    {Kind::Box, "FreAng", "", {1320, 5160, 972, 360}},
    {Kind::Label, "Label1(19)", "Free Angle", {120, 5160, 1212, 252}, kNormal, Ink::Black},
    {Kind::Box, "LodAng1", "", {3480, 2640, 972, 360}},
    {Kind::Label, "Label1(20)", "Load Ang 1", {2400, 2640, 1092, 252}, kNormal, Ink::Black},
    {Kind::Box, "LodTl1", "", {3480, 3600, 612, 360}},
    {Kind::Label, "Label1(22)", "Tol 1 +/- %", {2400, 3600, 1092, 252}, kNormal, Ink::Black},
    {Kind::Box, "LodAng2", "", {3480, 4200, 972, 360}},
    {Kind::Label, "Label1(21)", "Load Ang 2", {2400, 4200, 1092, 252}, kNormal, Ink::Black},
    {Kind::Box, "LodTl2", "", {3480, 5160, 612, 360}},
    {Kind::Label, "Label1(1)", "Tol 2 +/- %", {2400, 5160, 1092, 252}, kNormal, Ink::Black},

    // Results with their dark blue caption labels and unit labels.
    {Kind::Box, "SprInd", nullptr, {4560, 120, 972, 360}},
    {Kind::Label, "Label1(2)", "Spring Index", {2760, 120, 1572, 252}, kNormal, Ink::DarkBlue},
    {Kind::Box, "ModEls", nullptr, {4560, 600, 1452, 360}},
    {Kind::Label, "Label1(3)", "Modulus of Elasticity", {2760, 600, 1812, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, "ModUni", "lbs/ sq.in", {6120, 600, 492, 372}, kSmall, Ink::DarkBlue},
    {Kind::Box, "WgtThs", nullptr, {4560, 1560, 972, 360}},
    {Kind::Label, "Label1(5)", "Weight per 1000", {2760, 1560, 1572, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, "Label1(8)", "Kgs", {5640, 1560, 372, 252}, kSmall, Ink::DarkBlue},
    {Kind::Box, "SprRte", nullptr, {8040, 600, 972, 420}, kLarge},
    {Kind::Label, "Label1(6)", "Spring Rate", {6720, 600, 1092, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, "SrtUni", "lbs.ins / Rev", {9120, 600, 492, 372}, kSmall, Ink::DarkBlue},
    {Kind::Box, "SolLen", nullptr, {8040, 1080, 972, 360}},
    {Kind::Label, "BdyCls", "Solid Length", {6720, 1080, 1332, 252}, kNormal, Ink::DarkBlue},
    {Kind::Box, "LodLd1", nullptr, {8040, 2640, 972, 360}},
    {Kind::Label, "Label1(9)", " Load 1", {7200, 2640, 852, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, "Ld1Uni", "lbs.ins", {9120, 2640, 372, 252}, kSmall, Ink::DarkBlue},
    {Kind::Box, "LodSt1", nullptr, {8040, 3600, 972, 360}},
    {Kind::Label, "Label1(10)", "Stress 1", {7200, 3600, 972, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, "St1Uni", "lbs/ sq.in", {9120, 3600, 492, 372}, kSmall, Ink::DarkBlue},
    {Kind::Box, "FltLd1", nullptr, {5760, 3600, 972, 360}},
    {Kind::Label, "Label1(12)", "F/A Tol  for Load Tol 1", {4680, 3600, 852, 372}, kSmall, Ink::DarkBlue},
    {Kind::Box, "LodLd2", nullptr, {8040, 4200, 972, 360}},
    {Kind::Label, "Label1(14)", "Load 2", {7200, 4200, 732, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, "Ld2Uni", "lbs.ins", {9120, 4200, 372, 252}, kSmall, Ink::DarkBlue},
    {Kind::Box, "LodSt2", nullptr, {8040, 5160, 972, 360}},
    {Kind::Label, "Label1(16)", "Stress 2", {7200, 5160, 852, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, "St2Uni", "lbs/ sq.in", {9120, 5160, 492, 372}, kSmall, Ink::DarkBlue},
    {Kind::Box, "FltLd2", nullptr, {5760, 5208, 972, 360}},
    {Kind::Label, "Label1(13)", "F/A Tol for Load Tol 2", {4680, 5208, 852, 372}, kSmall, Ink::DarkBlue},
    {Kind::Box, "SfeStr", nullptr, {8040, 5760, 972, 360}},
    {Kind::Label, "Label1(11)", "Safe Stress", {6960, 5760, 1092, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, "StrUni", "lbs/ sq in", {9120, 5760, 420, 480}, kSmall, Ink::DarkBlue},

    // The rest.
    {Kind::Label, "ErrLab", "", {5640, 120, 972, 372}, kLarge, Ink::DarkBlue},
    {Kind::Label, "GenUni", "Dimensions in Inches", {6720, 120, 2652, 372}, kLarge, Ink::DarkBlue},
    {Kind::Button, "RedKey", "&Redo", {5760, 5760, 732, 372}},
    {Kind::Box, "SprTxt", "", {120, 5760, 5292, 372}},
};
// clang-format on

const Separator kLines[] = {
    {"Line4", 2277, 3080, 120, 3080},  {"Line5", 2277, 4384, 120, 4384},
    {"Line7", 2397, 4028, 9468, 4028}, {"Line8", 2397, 2488, 9228, 2488},
    {"Line9", 2397, 5568, 9468, 5568},
};

// The order set up in the window, which is longer than the round the Tab key makes. It holds both
// units options, the result boxes and Redo, whereas tabbing on from LodTl2 goes straight back to
// the selected units option. SprTxt, hidden at start, is not in it.
const char* const kTabOrder[] = {
    "ImpUni",
    "MetUni",
    "MtlTyp",
    "TtlLeg",
    "WirDia",
    "OutDia",
    "MenDia",
    "InsDia",
    "ActCls",
    "FreAng",
    "LodAng1",
    "LodTl1",
    "LodAng2",
    "LodTl2",
    // The result boxes, then Redo.
    "SprInd",
    "ModEls",
    "WgtThs",
    "SprRte",
    "SolLen",
    "LodLd1",
    "LodSt1",
    "FltLd1",
    "LodLd2",
    "LodSt2",
    "FltLd2",
    "SfeStr",
    "RedKey",
};

// Only File is marked true: its entries follow in kFileMenu, while the others stand in the bar by
// themselves. The letter after & is the access key, so T&ension answers to Alt+E and C&olors to
// Alt+O, which leaves Alt+C to Compression.
const MenuItem kMenuBar[] = {
    {"mnuFile", "&File", true}, {"mnuHelp", "&Help"},    {"mnuComp", "&Compression"},
    {"mnuTens", "T&ension"},    {"mnuColor", "C&olors"}, {"mnuDiagram", "&Diagram"},
};
const MenuItem kFileMenu[] = {
    {"mnuCopy", "&Copy to Clipboard"},
    {"mnuPrint", "&Print"},
    {"mnuScreen", "&Screen Print"},
    {"mnuExit", "&Exit"},
};

// What the first recalculation writes from zero inputs, through each box's mask.
struct AtStart {
    // Object name of the result box, by which the window's text is looked up.
    const char* box;
    // The mask stands here instead of the finished text. FormatValue turns 0 into the expected
    // text, so the table need not spell out how a mask without a fixed digit, such as ###,###,
    // shows zero.
    const char* mask;
};
// ModEls is left out because its text at start does not come from a zero; stateAtStart() checks it
// separately.
const AtStart kResultsAtStart[] = {
    {"WgtThs", "#,##0.000"}, {"SolLen", "##0.000"}, {"SfeStr", "###,###"}, {"SprRte", "##,##0.000"},
    {"SprInd", "#0.00"},     {"LodLd1", "##0.000"}, {"LodSt1", "###,###"}, {"FltLd1", "##0.000"},
    {"LodLd2", "##0.000"},   {"LodSt2", "###,###"}, {"FltLd2", "##0.000"},
};

// Puts each fault on a line of its own for the failure message, so one run shows everything a
// helper found.
QString Faults(const QStringList& faults) {
    return faults.join(QLatin1Char('\n'));
}

} // namespace

// Each test that looks at a window opens a new one and requires it to be active, so the tests can
// run alone or in any order. The support functions return a list of faults instead of failing
// themselves, and an empty list means that the window matches the tables above.
class WindowLayout : public QObject {
    Q_OBJECT

private slots:
    void windowAsDesigned() {
        Window w;
        QVERIFY(w.active());
        // The expected caption, object name and place of the window, with the place written out as
        // a TwipRect like the tables above.
        const QStringList faults = WindowFaults(*w.get(), "Torsion Spring Checker", "Tors_Form1",
                                                form::TwipRect{12, 492, 9588, 6336});
        QVERIFY2(faults.isEmpty(), qPrintable(Faults(faults)));
    }

    void everyControlWhereAndWhatItIsDesigned() {
        Window w;
        QVERIFY(w.active());
        // Controls and separator lines go into the same call, so both tables have to be kept
        // complete when the window gains or loses either.
        const QStringList faults = PlacementFaults(*w.get(), kControls, kLines);
        QVERIFY2(faults.isEmpty(), qPrintable(Faults(faults)));
    }

    // Makes one row for each separator, named after the line, so that a failure names the line at
    // fault. The row carries only the index into kLines, and a line added there is tested without
    // further change.
    void separatorLines_data() {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < std::size(kLines); ++i) QTest::newRow(kLines[i].name) << int(i);
    }

    void separatorLines() {
        QFETCH(int, row);
        Window w;
        QVERIFY(w.active());
        // QFETCH reads the column by the name row, so the variable must keep the name given in
        // separatorLines_data().
        const QStringList faults = SeparatorFaults(*w.get(), kLines[row]);
        QVERIFY2(faults.isEmpty(), qPrintable(Faults(faults)));
    }

    void tabOrderAsDesigned() {
        Window w;
        QVERIFY(w.active());
        const QStringList faults = TabOrderFaults(*w.get(), kTabOrder);
        QVERIFY2(faults.isEmpty(), qPrintable(Faults(faults)));
    }

    void menuBarAsDesignedWithNoShortcut() {
        Window w;
        QVERIFY(w.active());
        // Not const, because the faults of the shortcut check are added to the same list and
        // reported together with those of the menus.
        QStringList faults = MenuBarFaults(*w.get(), kMenuBar, kFileMenu);
        // An empty QKeySequence stands for no shortcut. Ctrl+A starts Screen Print in the
        // compression window only, so the entry here must not carry it.
        faults << ShortcutFaults(*w.get(), "mnuScreen", QKeySequence());
        QVERIFY2(faults.isEmpty(), qPrintable(Faults(faults)));
        // The checker commands lead to the other two checkers.
        for (const auto& [name, target] :
             {std::pair{"mnuComp", "compression"}, std::pair{"mnuTens", "tension"}}) {
            // The window's definition is asked here, not the window, because the check concerns
            // the command and the target stored with each entry.
            const auto& menus = torsion::WindowDefinition().menus;
            const auto entry =
                std::find_if(menus.begin(), menus.end(),
                             [name](const form::MenuEntry& m) { return m.name == name; });
            // Has to come before the next lines, which dereference the iterator. QVERIFY leaves
            // the test when the name was not found.
            QVERIFY(entry != menus.end());
            QCOMPARE(entry->command, form::Command::ShowChecker);
            // Built from pointer and length, so the comparison does not rely on a null character
            // after the target's text.
            QCOMPARE(QByteArray(entry->target.data(), qsizetype(entry->target.size())),
                     QByteArray(target));
        }
    }

    // Label1(0) to Label1(22) and the named labels, frame and option buttons that the colour
    // scheme recolours are every label, frame and option button of the window.
    void captionArrayAndNamedControlsAreEveryLabelFrameAndOption() {
        // Collects the names from the design and from the window in two sets and compares them. A
        // control that is in the window but not in the colour scheme fails the test, and so does a
        // name in the scheme that has no control.
        Window w;
        QVERIFY(w.active());
        std::set<QString> designed;
        // The upper bound is included, which makes 23 caption labels. With the 13 named controls
        // the designed set comes to 36 names.
        for (int i = 0; i <= 22; ++i) designed.insert(QStringLiteral("Label1(%1)").arg(i));
        for (std::string_view name : torsion::WindowDefinition().colorOrder)
            designed.insert(QString::fromUtf8(name.data(), qsizetype(name.size())));
        // A std::set is sorted, so the order in which the window creates its controls has no
        // effect on the comparison.
        std::set<QString> shown;
        QWidget* client = w->clientArea();
        // findChildren() searches all levels below the client area, so the two option buttons are
        // found even when they are children of the frame.
        for (QWidget* widget : client->findChildren<QWidget*>())
            if (qobject_cast<QLabel*>(widget) || qobject_cast<QGroupBox*>(widget) ||
                qobject_cast<QRadioButton*>(widget))
                shown.insert(widget->objectName());
        // As string lists, QCOMPARE can report the first name that differs, which it could not do
        // for plain sets.
        QCOMPARE(QStringList(shown.begin(), shown.end()),
                 QStringList(designed.begin(), designed.end()));
        // The set would swallow a name listed twice in colorOrder, so the number of entries is
        // checked as well.
        QCOMPARE(torsion::WindowDefinition().colorOrder.size(), std::size_t(13));
    }

    // Nothing is typed or clicked here: all values come from opening the window. A change to the
    // load sequence shows up in this test first.
    void stateAtStart() {
        Window w;
        QVERIFY(w.active());
        QVERIFY(w.option("ImpUni")->isChecked());
        QVERIFY(!w.option("MetUni")->isChecked());
        const QStringList listFaults = MaterialListFaults(w.list("MtlTyp"));
        QVERIFY2(listFaults.isEmpty(), qPrintable(Faults(listFaults)));

        // The load sequence: the first recalculation from zero inputs, then the modulus and
        // the safe-stress table.
        QCOMPARE(w.text("ModEls"), QStringLiteral("30 x 10M"));
        // Runs the same formatter over a zero for each box, so this checks that the box uses the
        // right mask and holds a zero result, not how the formatter works.
        for (const AtStart& r : kResultsAtStart)
            QCOMPARE(w.text(r.box), QString::fromStdString(FormatValue(0, r.mask)));
        // The modulus is kept as the number 300 beside its text 30 x 10M, so a right text does not
        // prove a right number and both are checked.
        QCOMPARE(w.state().ModVal, 300.0);
        // Two entries from different rows and columns, so a table filled with its indexes
        // exchanged would hardly pass.
        QCOMPARE(w.state().SafeStressTable[4][0], 127);
        QCOMPARE(w.state().SafeStressTable[1][1], 211);
        QCOMPARE(w.window().FormBackColor, 0x8000000Fu);
        QCOMPARE(w.label("ErrLab")->text(), QString());
        // Wire and mean diameter are both zero at this point. That must not count as a wire
        // thicker than the mean, which would beep and write ERROR into the label.
        QCOMPARE(w.platform().beeps, 0);
        QVERIFY(w.box("SprTxt")->isHidden());

        // Looked up by type and name, and tested for null before its palette is read, so a missing
        // button gives a failed test instead of a crash.
        auto* redo = w->control<QPushButton>("RedKey");
        QVERIFY(redo != nullptr);
        QCOMPARE(redo->palette().color(QPalette::Button), kBlue);
        QCOMPARE(w.back("SprInd"), kWhite);
        QCOMPARE(w.fore("SprInd"), kBlack);
        // Red marks an input or result in error. No box may show it before something has been
        // typed, although the spring index at start lies below the lower limit of 5 named in the
        // help text.
        for (QLineEdit* box : w->clientArea()->findChildren<QLineEdit*>())
            QVERIFY2(box->palette().color(QPalette::Base) != kRed, qPrintable(box->objectName()));

        // The focus on the selected units option, highlighted.
        QCOMPARE(w.focused(), w->control("ImpUni"));
        QCOMPARE(w.optionBack("ImpUni"), kHighlight);
    }
};

// The .moc include has to follow the class, because Q_OBJECT is used in a .cpp file and the
// generated code needs the full class definition.
QTEST_MAIN(WindowLayout)
#include "window_layout_test.moc"
