// SPDX-License-Identifier: GPL-3.0-or-later
// The torsion window without a mouse: Tab through every input, the arrow keys in the
// units option group and the material list, and every command by its access key.
#include "../../support/keyboard_checks.h"
#include "window_fixture.h"

using namespace springcheck::torsion::testing;
using namespace springcheck::ui::testing;

namespace {

// From the window as it opens, with the focus on "Imperial".
const KeyStep kSteps[] = {
    {"Right", "MetUni", nullptr, "MetUni"},
    {"Left", "ImpUni", nullptr, "ImpUni"},
    {"Tab", "MtlTyp"},
    {"Down", "MtlTyp", nullptr, "Music Wire"},
    {"Tab", "TtlLeg"},
    {"Tab", "WirDia"},
    // Commands from a box keep the focus there.
    {"Alt+F C", "WirDia", "mnuCopy"},
    {"Tab", "OutDia"},
    {"Tab", "MenDia"},
    {"Tab", "InsDia"},
    {"Tab", "ActCls"},
    {"Tab", "FreAng"},
    {"Tab", "LodAng1"},
    {"Tab", "LodTl1"},
    // Ctrl+A starts Screen Print in the compression window only.
    {"Ctrl+A", "LodTl1"},
    // The desktop's own keys, from a box: F1 shows the help window, Ctrl+Q ends the program.
    {"F1", "LodTl1", "keyHelp"},
    {"Ctrl+Q", "LodTl1", "keyQuit"},
    {"Tab", "LodAng2"},
    {"Tab", "LodTl2"},
    // After the last input the focus is back on the selected units option.
    {"Tab", "ImpUni"},
    {"Ctrl+A", "ImpUni"},
    {"Alt+F P", "ImpUni", "mnuPrint"},
    {"Alt+F S", "ImpUni", "mnuScreen"},
    {"Alt+O", "ImpUni", "mnuColor"},
    {"Alt+C", "ImpUni", "mnuComp"},
    {"Alt+E", "ImpUni", "mnuTens"},
    {"Alt+H", "ImpUni", "mnuHelp"},
    {"F1", "ImpUni", "keyHelp"},
    {"Tab", "MtlTyp"},
    {"Tab", "TtlLeg"},
    // Redo from a box: the focus goes to the units.
    {"Alt+R", "ImpUni", "RedKey"},
    {"Alt+F E", "ImpUni", "mnuExit"},
};

} // namespace

class WindowKeyboard : public QObject {
    Q_OBJECT

private slots:
    void everyInputAndCommandByKeys() {
        Window w;
        QVERIFY(w.active());
        CheckKeyboardReaches(w, kSteps);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(w.list("MtlTyp")->currentText(), QStringLiteral("Music Wire"));
    }
};

QTEST_MAIN(WindowKeyboard)
#include "window_keyboard_test.moc"
