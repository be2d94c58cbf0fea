// SPDX-License-Identifier: GPL-3.0-or-later
// The tension window as designed: every control's place, caption, font and colour, typed
// out here from the design tables, the tab order, the menu bar, and what the window shows
// when it opens.
#include "../../support/layout_checks.h"
#include "window_fixture.h"

#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRubberBand>

using namespace springcheck;
using namespace springcheck::tension::testing;
using namespace springcheck::ui::testing;
using form::TwipRect;

namespace {

// Opens the tension window and compares it with tables typed out by hand: controls, separator
// lines, tab order and menus. Where a table is compared, a shared helper returns a list of fault
// texts, and an empty list passes. The remaining tests look up rows of the window's definition,
// send mouse events, or read the boxes, palettes and state directly. Each test makes its own
// Window and requires it to be active first, so none depends on what another clicked or typed.
constexpr const char* kNote = "No Allowance Made      for Initial Tension";

// clang-format off
const Placed kControls[] = {
    // Option groups, the material list and the developed length.
    {Kind::Frame, "Frame1", "Units", {120, 120, 2412, 612}, kSmall},
    {Kind::Option, "ImpUni", "Imperial", {144, 276, 1068, 252}, kNormal, Ink::Any, "Frame1"},
    {Kind::Option, "MetUni", "Metric", {1200, 288, 972, 252}, kNormal, Ink::Any, "Frame1"},
    {Kind::List, "MtlTyp", nullptr, {240, 840, 2172, 336}},
    {Kind::Frame, "Frame2", "Loops", {120, 1320, 2400, 1212}, kSmall},
    {Kind::Option, "LopHlf", "Half ", {120, 240, 972, 252}, kNormal, Ink::Any, "Frame2"},
    {Kind::Option, "LopFll", "Full", {120, 480, 972, 252}, kNormal, Ink::Any, "Frame2"},
    {Kind::Option, "LopDev", "Dev Len", {120, 720, 1092, 252}, kNormal, Ink::Any, "Frame2"},
    {Kind::Box, "DevLen", "", {1320, 2040, 972, 360}},
    {Kind::Frame, "Frame3", "", {120, 4560, 1212, 732}, kNormal},
    {Kind::Option, "BodLen", "Body Ln", {120, 120, 1092, 252}, kNormal, Ink::Any, "Frame3"},
    {Kind::Option, "NumCls", "No Coils", {120, 360, 1092, 372}, kNormal, Ink::Any, "Frame3"},

    // Inputs, empty at start, and their black caption labels.
    {Kind::Box, "WirDia", "", {1320, 2640, 972, 360}},
    {Kind::Label, "Label1(0)", "Wire Dia", {120, 2640, 972, 252}, kNormal, Ink::Black},
    {Kind::Box, "OutDia", "", {1320, 3240, 972, 360}},
    {Kind::Label, "Label1(11)", "Outside Dia", {120, 3240, 1092, 252}, kNormal, Ink::Black},
    {Kind::Box, "MenDia", "", {1320, 3600, 972, 360}},
    {Kind::Label, "Label1(19)", "Mean Dia", {120, 3600, 852, 252}, kNormal, Ink::Black},
    {Kind::Box, "InsDia", "", {1320, 3960, 972, 360}},
    {Kind::Label, "Label1(25)", "Inside Dia", {120, 3960, 1092, 252}, kNormal, Ink::Black},
    {Kind::Box, "ActCls", "", {1320, 4680, 972, 360}},
    {Kind::Box, "FreLng", "", {1320, 5400, 972, 360}},
    {Kind::Label, "Label1(27)", "Free Length", {120, 5400, 1212, 252}, kNormal, Ink::Black},
    {Kind::Box, "LodLn1", "", {3480, 2640, 972, 360}},
    {Kind::Label, "Label1(28)", "Load Len 1", {2400, 2640, 1092, 252}, kNormal, Ink::Black},
    {Kind::Box, "LodTl1", "", {3480, 3600, 612, 360}},
    {Kind::Label, "Label1(30)", "Tol 1 +/- %", {2400, 3600, 1092, 252}, kNormal, Ink::Black},
    {Kind::Box, "LodLn2", "", {3480, 4200, 972, 360}},
    {Kind::Label, "Label1(29)", "Load Len 2", {2400, 4200, 1092, 252}, kNormal, Ink::Black},
    {Kind::Box, "LodTl2", "", {3480, 5160, 612, 360}},
    {Kind::Label, "Label1(1)", "Tol 2 +/- %", {2400, 5160, 1092, 252}, kNormal, Ink::Black},

    // Results with their dark blue caption labels and unit labels.
    {Kind::Box, "SprInd", nullptr, {4560, 120, 972, 360}},
    {Kind::Label, "Label1(2)", "Spring Index", {2760, 120, 1572, 252}, kNormal, Ink::DarkBlue},
    {Kind::Box, "ModRig", nullptr, {4560, 600, 1452, 360}},
    {Kind::Label, "Label1(4)", "Modulus of Rigidity", {2760, 600, 1812, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, "ModUni", "lbs/ sq.in", {6120, 600, 492, 372}, kSmall, Ink::DarkBlue},
    {Kind::Box, "WgtThs", nullptr, {4560, 1080, 972, 360}},
    {Kind::Label, "Label1(9)", "Weight per 1000", {2760, 1080, 1572, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, "Label1(12)", "Kgs", {5640, 1080, 372, 252}, kSmall, Ink::DarkBlue},
    {Kind::Label, "Label1(5)", "Limits on possible Initial Tension", {2760, 1560, 1332, 732}, kNormal, Ink::DarkBlue},
    {Kind::Box, "IniTmi", nullptr, {4560, 1560, 972, 360}, kNormal, Ink::Black},
    {Kind::Label, "Label1(3)", "Min", {4080, 1560, 372, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, "IntLab", " lbs", {5640, 1920, 492, 252}, kSmall, Ink::DarkBlue},
    {Kind::Box, "IniTmx", nullptr, {4560, 2040, 972, 360}, kNormal, Ink::Black},
    {Kind::Label, "Label1(26)", "Max", {4080, 2160, 492, 252}, kNormal, Ink::DarkBlue},
    {Kind::Box, "SprRte", nullptr, {8040, 600, 972, 420}, kLarge},
    {Kind::Label, "Label1(10)", "Spring Rate", {6720, 600, 1092, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, "SrtUni", "lbs/in", {9120, 600, 492, 252}, kSmall, Ink::DarkBlue},
    {Kind::Box, "BdyLen", "", {8040, 1080, 972, 360}},
    {Kind::Label, "BdyCls", "Body Len", {6720, 1080, 1332, 252}, kNormal, Ink::DarkBlue},
    {Kind::Box, "MxsLod", nullptr, {8040, 1560, 972, 360}},
    {Kind::Label, "Label1(7)", "Max Load for Safe Stress", {6720, 1560, 1212, 372}, kSmall, Ink::DarkBlue},
    {Kind::Label, "SldUni", "lbs", {9120, 1560, 492, 252}, kSmall, Ink::DarkBlue},
    {Kind::Box, "MxsLen", nullptr, {8040, 2040, 972, 360}},
    {Kind::Label, "Label1(8)", "Max Loaded Len for Safe Stress", {6720, 2040, 1332, 372}, kSmall, Ink::DarkBlue},
    {Kind::Label, "SstUni", "", {9120, 2040, 492, 372}, kSmall, Ink::DarkBlue},
    {Kind::Box, "BstLt1", nullptr, {5760, 2640, 972, 360}},
    {Kind::Label, "Label1(22)", "BS Load Tol Ld 1   (A - G1)", {4680, 2640, 972, 372}, kSmall, Ink::DarkBlue},
    {Kind::Label, "BS1Uni", "lbs", {6840, 2640, 252, 252}, kSmall, Ink::DarkBlue},
    {Kind::Box, "BstLp1", nullptr, {5760, 3120, 972, 360}},
    {Kind::Label, "Label1(21)", "BS Ld Tol as % Ld 1", {4680, 3120, 852, 372}, kSmall, Ink::DarkBlue},
    {Kind::Box, "FltLd1", nullptr, {5760, 3600, 972, 360}},
    {Kind::Label, "Label1(16)", "F/L Tol  for Load Tol 1", {4680, 3600, 852, 372}, kSmall, Ink::DarkBlue},
    {Kind::Box, "LodLd1", nullptr, {8040, 2640, 972, 360}},
    {Kind::Label, "Label1(13)", " Load 1", {7200, 2640, 852, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, "Ld1Uni", "lbs", {9120, 2640, 372, 252}, kSmall, Ink::DarkBlue},
    {Kind::Label, "Label1(6)", kNote, {7080, 3000, 1932, 612}, kNormal, Ink::Red},
    {Kind::Box, "LodSt1", nullptr, {8040, 3600, 972, 360}},
    {Kind::Label, "Label1(14)", "Stress 1", {7200, 3600, 972, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, "St1Uni", "lbs/ sq.in", {9120, 3600, 492, 372}, kSmall, Ink::DarkBlue},
    {Kind::Box, "BstLt2", nullptr, {5760, 4200, 972, 360}},
    {Kind::Label, "Label1(23)", "BS Load Tol Ld1  (A - G1)", {4680, 4200, 972, 372}, kSmall, Ink::DarkBlue},
    {Kind::Label, "Bs2Uni", "lbs", {6840, 4200, 252, 252}, kSmall, Ink::DarkBlue},
    {Kind::Box, "BstLp2", nullptr, {5760, 4680, 972, 360}},
    {Kind::Label, "Label1(24)", "BS Ld Tol as % Ld 2", {4680, 4680, 852, 372}, kSmall, Ink::DarkBlue},
    {Kind::Box, "FltLd2", nullptr, {5760, 5208, 972, 360}},
    {Kind::Label, "Label1(17)", "F/L Tol for Load Tol 2", {4680, 5208, 852, 372}, kSmall, Ink::DarkBlue},
    {Kind::Box, "LodLd2", nullptr, {8040, 4200, 972, 360}},
    {Kind::Label, "Label1(18)", "Load 2", {7200, 4200, 732, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, "Ld2Uni", "lbs", {9120, 4200, 372, 252}, kSmall, Ink::DarkBlue},
    {Kind::Label, "Label1(31)", kNote, {7080, 4560, 1932, 612}, kNormal, Ink::Red},
    {Kind::Box, "LodSt2", nullptr, {8040, 5160, 972, 360}},
    {Kind::Label, "Label1(20)", "Stress 2", {7200, 5160, 852, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, "St2Uni", "lbs/ sq.in", {9120, 5160, 492, 372}, kSmall, Ink::DarkBlue},
    {Kind::Box, "SfeStr", nullptr, {8040, 5880, 972, 360}},
    {Kind::Label, "Label1(15)", "Safe Stress", {6960, 5880, 1212, 252}, kNormal, Ink::DarkBlue},
    {Kind::Label, "StrUni", "lbs/ sq in", {9120, 5880, 420, 480}, kSmall, Ink::DarkBlue},

    // The rest.
    {Kind::Label, "ErrLab", "", {5640, 120, 972, 372}, kLarge, Ink::DarkBlue},
    {Kind::Label, "GenUni", "Dimensions in Inches", {6720, 120, 2772, 372}, kLarge, Ink::DarkBlue},
    {Kind::Button, "RedKey", "&Redo", {5760, 5880, 732, 372}},
    {Kind::Box, "SprTxt", "", {120, 5880, 5292, 372}},
};
// clang-format on

const Separator kLines[] = {
    {"Line4", 2280, 3120, 120, 3120},  {"Line5", 2280, 4440, 120, 4440},
    {"Line7", 2400, 4080, 9480, 4080}, {"Line8", 2640, 2520, 9240, 2520},
    {"Line9", 2400, 5640, 9480, 5640},
};

// Inputs by tab index, then the result boxes (from tab index 28 on), then Redo.
const char* const kTabOrder[] = {
    "ImpUni", "MetUni", "MtlTyp", "LopHlf", "LopFll", "LopDev", "DevLen", "WirDia",
    "OutDia", "MenDia", "InsDia", "BodLen", "NumCls", "ActCls", "FreLng", "LodLn1",
    "LodTl1", "LodLn2", "LodTl2", "SprInd", "ModRig", "WgtThs", "IniTmi", "IniTmx",
    "SprRte", "BdyLen", "MxsLod", "MxsLen", "BstLt1", "BstLp1", "FltLd1", "LodLd1",
    "LodSt1", "BstLt2", "BstLp2", "FltLd2", "LodLd2", "LodSt2", "SfeStr", "RedKey",
};

// The ampersands fix the access keys, and the keyboard test presses them: Alt+O for "C&olors",
// because Alt+C already belongs to "&Compression". A caption changed here has to keep its letter,
// or that test changes too.
const MenuItem kMenuBar[] = {
    {"mnuFile", "&File", true}, {"mnuHelp", "&Help"},    {"mnuComp", "&Compression"},
    {"mnuTors", "&Torsion"},    {"mnuColor", "C&olors"}, {"mnuDiagram", "&Diagram"},
};
// These letters count only once the File menu is open, so "&Copy" can share its C with
// "&Compression" on the bar: the keyboard test reaches it by Alt+F, then C.
const MenuItem kFileMenu[] = {
    {"mnuCopy", "&Copy to Clipboard"},
    {"mnuPrint", "&Print"},
    {"mnuScreen", "&Screen Print"},
    {"mnuExit", "&Exit"},
};

// Joins the faults one to a line, so that a single failed QVERIFY2 reports all of them and not
// just the first.
QString Faults(const QStringList& faults) {
    return faults.join(QLatin1Char('\n'));
}

// Finds a control's row in the definition, which holds the designed values, while Window's
// accessors give the live ones. Rows with an index of 0 or more are passed over, so members of a
// control array such as Label1 cannot be found this way.
const form::ControlDef* Row(std::string_view name) {
    for (const form::ControlDef& def : tension::WindowDefinition().controls)
        if (def.name == name && def.index < 0) return &def;
    // Null means that no row without an index has the name; the drag test checks for it before
    // reading a flag.
    return nullptr;
}

// Sends one mouse event straight to the widget; despite the name it serves for moves and releases
// as well. The position is in the widget's own coordinates and may lie outside it, as it does in a
// drag.
void Press(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    // Qt tells the button that caused an event from the buttons held during it. A move is caused
    // by none, so it passes NoButton here and names the held left button in the last set; a
    // release names the left button here and leaves it out of the set.
    QMouseEvent event(type, at, widget->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    // sendEvent delivers before it returns and does not take the event over, so the event can live
    // on the stack and the caller can check the effect on its next line.
    QApplication::sendEvent(widget, &event);
}

} // namespace

class WindowLayout : public QObject {
    Q_OBJECT

private slots:
    // The expected rectangle is in twips, like the ones in kControls. Its left edge is negative,
    // -12, and has to stay so: it is part of the design typed out here.
    void windowAsDesigned() {
        Window w;
        QVERIFY(w.active());
        const QStringList faults = WindowFaults(*w.get(), "Tension Spring Checker", "Tens_Form1",
                                                form::TwipRect{-12, 480, 9588, 6348});
        QVERIFY2(faults.isEmpty(), qPrintable(Faults(faults)));
    }

    // Controls and separator lines go to the helper in one call, so a fault in either table shows
    // in the same report.
    void everyControlWhereAndWhatItIsDesigned() {
        Window w;
        QVERIFY(w.active());
        const QStringList faults = PlacementFaults(*w.get(), kControls, kLines);
        QVERIFY2(faults.isEmpty(), qPrintable(Faults(faults)));
    }

    // kControls lists the Label1 rows by their place on the form, with the indexes out of order,
    // so a gap would be hard to see there. This test counts through them instead.
    void everyCaptionLabelIndexExists() {
        // The colour scheme walks Label1 by index from 0 to 31: none may be missing.
        Window w;
        QVERIFY(w.active());
        // The bound is inclusive: 0 to 31 makes 32 labels. The name doubles as the failure
        // message, so a gap is reported as, say, "Label1(17)".
        for (int i = 0; i <= 31; ++i) {
            const QByteArray name = "Label1(" + QByteArray::number(i) + ')';
            QVERIFY2(w.label(name.constData()) != nullptr, name.constData());
        }
        // The first index past the end has to be missing. A label added as number 32 would fail
        // here, as a reminder that the walk over the labels ends at 31.
        QVERIFY(w.label("Label1(32)") == nullptr);
    }

    // Makes one row for each separator, named after it, so a failure names the line. The row
    // carries the index into kLines and not the Separator itself, because an int needs no metatype
    // declaration to pass through QFETCH.
    void separatorLines_data() {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < std::size(kLines); ++i) QTest::newRow(kLines[i].name) << int(i);
    }

    // Runs once for each row, every time with a new window, so one faulty line does not keep the
    // others from being checked.
    void separatorLines() {
        QFETCH(int, row);
        Window w;
        QVERIFY(w.active());
        const QStringList faults = SeparatorFaults(*w.get(), kLines[row]);
        QVERIFY2(faults.isEmpty(), qPrintable(Faults(faults)));
    }

    // SprTxt is in kControls but not in kTabOrder; stateAtStart checks that it is hidden when the
    // window opens.
    void tabOrderAsDesigned() {
        Window w;
        QVERIFY(w.active());
        const QStringList faults = TabOrderFaults(*w.get(), kTabOrder);
        QVERIFY2(faults.isEmpty(), qPrintable(Faults(faults)));
    }

    // Covers the menus in two ways: the faults come from the window as built, and the targets of
    // the two checker commands from the definition.
    void menuBarAsDesignedWithNoShortcut() {
        Window w;
        QVERIFY(w.active());
        QStringList faults = MenuBarFaults(*w.get(), kMenuBar, kFileMenu);
        // The empty key sequence states that Screen Print has no shortcut here. The result is
        // added to the menu faults, so one failure shows both kinds.
        faults << ShortcutFaults(*w.get(), "mnuScreen", QKeySequence());
        QVERIFY2(faults.isEmpty(), qPrintable(Faults(faults)));
        // The checker commands show the other checkers by their ids.
        const auto& menus = tension::WindowDefinition().menus;
        auto target = [&menus](std::string_view name) {
            for (const form::MenuEntry& entry : menus)
                if (entry.name == name) return entry.target;
            return std::string_view("<none>");
        };
        QCOMPARE(target("mnuComp"), std::string_view("compression"));
        QCOMPARE(target("mnuTors"), std::string_view("torsion"));
    }

    // Worked out from kControls in twips: Frame2 spans 120 to 2520 across and 1320 to 2532 down,
    // and DevLen spans 1320 to 2292 and 2040 to 2400, so the box lies wholly within the frame. As
    // its sibling it could be covered by it, and then would be neither seen nor clicked.
    void devLenStaysAboveTheLoopsFrame() {
        // DevLen lies inside Frame2's area without belonging to it.
        Window w;
        QVERIFY(w.active());
        QWidget* client = w->clientArea();
        QWidget* devLen = w.box("DevLen");
        QWidget* frame = w->control("Frame2");
        QVERIFY(frame->geometry().contains(devLen->geometry()));
        // A widget's geometry is in its parent's coordinates. This makes the box's centre a valid
        // point to ask the client area about on the next line.
        QCOMPARE(devLen->parentWidget(), client);
        // childAt returns the topmost child at a point, so the frame lying above would be returned
        // instead of the box.
        QCOMPARE(client->childAt(devLen->geometry().center()), devLen);
        const QObjectList stack = client->children();
        // Qt keeps sibling widgets in stacking order within children(), the later above the
        // earlier. Creating the frame after the box, or raising it later, would turn this round.
        QVERIFY(stack.indexOf(devLen) > stack.indexOf(frame));
        // A click there reaches the box.
        w.click("DevLen");
        QCOMPARE(w.focused(), devLen);
    }

    // Only some unit labels can be dragged. The flags are read from the definition first, then the
    // two labels that have it are dragged in the window.
    void unitLabelsDragAnOutlineThatDropsNowhere() {
        Window w;
        QVERIFY(w.active());
        for (const char* name : {"ModUni", "St1Uni"}) {
            const form::ControlDef* def = Row(name);
            QVERIFY2(def != nullptr && def->dragOutline, name);
        }
        // These must not have the flag, although St2Uni has the same caption, size and colours as
        // St1Uni: copying the one row over the other would go wrong here.
        for (const char* name : {"SrtUni", "St2Uni", "StrUni", "IntLab"}) {
            const form::ControlDef* def = Row(name);
            QVERIFY2(def != nullptr && !def->dragOutline, name);
        }
        w.enterImperialExample();
        // Taken after the example is entered, so the boxes hold real numbers that a drop with side
        // effects could disturb.
        const auto texts = w.boxTexts();
        QWidget* client = w->clientArea();
        for (const char* name : {"ModUni", "St1Uni"}) {
            QLabel* label = w.label(name);
            const QRect at = label->geometry();
            const QString caption = label->text();
            const QPoint grab(4, 4);
            // The press at (4, 4) sets the point the drag is measured from. The move then goes to
            // (-56, 44), still in the label's coordinates, which hold because the label itself
            // does not move.
            Press(label, QEvent::MouseButtonPress, grab, Qt::LeftButton);
            Press(label, QEvent::MouseMove, grab + QPoint(-60, 40), Qt::LeftButton);
            // An outline follows the mouse; the label stays.
            QRubberBand* outline = nullptr;
            // Only a visible band counts: a hidden one may still be among the client area's
            // children, for instance from the first label's drag when the second is tested.
            for (QRubberBand* band : client->findChildren<QRubberBand*>())
                if (band->isVisible()) outline = band;
            QVERIFY2(outline != nullptr, name);
            // The outline moves by the mouse's travel, (-60, 40), and not to the mouse's position.
            // Leaving out the grab offset would put it 4 pixels off in both directions.
            QCOMPARE(outline->geometry(), at.translated(-60, 40));
            QCOMPARE(label->geometry(), at);
            // The release comes where the last move ended, and no button is held any more.
            Press(label, QEvent::MouseButtonRelease, grab + QPoint(-60, 40), Qt::NoButton);
            // Lets queued events run before the search for bands is repeated.
            QCoreApplication::processEvents();
            // The outline must be gone from view after the drop, but the band object may live on
            // hidden.
            for (QRubberBand* band : client->findChildren<QRubberBand*>())
                QVERIFY2(!band->isVisible(), name);
            QCOMPARE(label->geometry(), at);
            QCOMPARE(label->text(), caption);
            // The drop must not have altered any box, be it an input or a result.
            QVERIFY(w.boxTexts() == texts);
        }
    }

    // Reads the window before any input, so what is checked here comes from opening it alone,
    // including the first recalculation.
    void stateAtStart() {
        Window w;
        QVERIFY(w.active());
        // One option is on in each of the three groups, units, loops and coils; the other four are
        // listed below, so all seven option buttons are covered.
        for (const char* on : {"ImpUni", "LopFll", "NumCls"})
            QVERIFY2(w.option(on)->isChecked(), on);
        for (const char* off : {"MetUni", "LopHlf", "LopDev", "BodLen"})
            QVERIFY2(!w.option(off)->isChecked(), off);
        const QStringList listFaults = MaterialListFaults(w.list("MtlTyp"));
        QVERIFY2(listFaults.isEmpty(), qPrintable(Faults(listFaults)));

        // The eleven input boxes open empty and not with a zero; the rewrite to a fixed number of
        // decimals, as in "0.000", comes only on leaving a box.
        for (const char* box : {"DevLen", "WirDia", "OutDia", "MenDia", "InsDia", "ActCls",
                                "FreLng", "LodLn1", "LodTl1", "LodLn2", "LodTl2"})
            QVERIFY2(w.text(box).isEmpty(), box);
        // Designed "Body Length"; the first recalculation names what BdyLen shows.
        QCOMPARE(Row("BdyCls")->caption, std::string_view("Body Length"));
        QCOMPARE(w.caption("BdyCls"), QStringLiteral("Body Len"));
        // Empty too, unlike the other calculated boxes, which open with a formatted value.
        QCOMPARE(w.text("BdyLen"), QString());
        // Filled without any typing, as the units and the material have a choice from the start.
        // The text reads 11.5 while ModVal in the state, checked further down, is 115.0.
        QCOMPARE(w.text("ModRig"), QStringLiteral("11.5 x 10M"));
        QCOMPARE(w.caption("ErrLab"), QString());
        // isHidden is true only when the box itself was hidden; !isVisible would also pass if
        // merely a parent were not shown.
        QVERIFY(w.box("SprTxt")->isHidden());

        // Fixed colours of the index and the initial-tension limits; Redo in blue.
        QCOMPARE(w.back("SprInd"), kWhite);
        for (const char* box : {"IniTmi", "IniTmx"}) {
            QCOMPARE(w.back(box), kWhite);
            QCOMPARE(w.fore(box), kBlack);
        }
        auto* redo = w->control<QPushButton>("RedKey");
        QVERIFY(redo != nullptr);
        QCOMPARE(redo->palette().color(QPalette::Button), kBlue);
        // Red is the background of an item in error. The search takes in every line edit under the
        // client area, inputs and results alike, so a new box is covered without being listed, and
        // the message names the one that fails.
        for (QLineEdit* box : w->clientArea()->findChildren<QLineEdit*>())
            QVERIFY2(box->palette().color(QPalette::Base) != kRed, qPrintable(box->objectName()));

        // The load step's values.
        QCOMPARE(w.state().ModVal, 115.0);
        // The state holds the number 0 where the box holds no text.
        QCOMPARE(w.state().DevLen, 0.0);
        QCOMPARE(w.window().FormBackColor, 0x8000000Fu);
        // One entry from each of three tables, to show that they are filled by the time the window
        // is open.
        QCOMPARE(w.state().SafeStressTable[3][1], 129);
        QCOMPARE(w.state().IniTmiTable[5], 110);
        QCOMPARE(w.state().IniTmxTable[4], 190);

        // The focus on the selected units option, highlighted.
        QCOMPARE(w.focused(), w->control("ImpUni"));
        // The highlight belongs to the focused option alone, so its neighbour in the same group
        // must not have it.
        QCOMPARE(w.optionBack("ImpUni"), kHighlight);
        QVERIFY(w.optionBack("MetUni") != kHighlight);
    }
};

QTEST_MAIN(WindowLayout)
#include "window_layout_test.moc"
