// SPDX-License-Identifier: GPL-3.0-or-later
// The compression window without a mouse: Tab through every input, the arrow keys in the
// option groups and the material list, and every command by its access key or shortcut.
#include "../../support/keyboard_checks.h"
#include "window_fixture.h"

using namespace springcheck::compression::testing;
using namespace springcheck::ui::testing;

namespace {

// From the window as it opens, with the focus on "Imperial".
const KeyStep kSteps[] = {
    {"Right", "MetUni", nullptr, "MetUni"},
    {"Left", "ImpUni", nullptr, "ImpUni"},
    {"Tab", "MtlTyp"},
    {"Down", "MtlTyp", nullptr, "Music Wire"},
    {"Down", "MtlTyp", nullptr, "S301 Stainless"},
    {"Up", "MtlTyp", nullptr, "Music Wire"},
    {"Tab", "EndCls"},
    {"Right", "EndOpn", nullptr, "EndOpn"},
    {"Left", "EndCls", nullptr, "EndCls"},
    {"Tab", "EndGnd"},
    {"Right", "EndUng", nullptr, "EndUng"},
    {"Tab", "WirDia"},
    // Commands from a box keep the focus there.
    {"Alt+F C", "WirDia", "mnuCopy"},
    {"Tab", "OutDia"},
    {"Tab", "MenDia"},
    {"Tab", "InsDia"},
    {"Tab", "ActCls"},
    {"Tab", "FreLng"},
    {"Tab", "LodLn1"},
    {"Tab", "LodTl1"},
    {"Tab", "LodLn2"},
    {"Ctrl+A", "LodLn2", "MnuScrprnt"},
    // The desktop's own keys, from a box: F1 shows the help window, Ctrl+Q ends the program.
    {"F1", "LodLn2", "keyHelp"},
    {"Ctrl+Q", "LodLn2", "keyQuit"},
    {"Tab", "LodTl2"},
    // After the last input the focus is back on the selected units option.
    {"Tab", "ImpUni"},
    {"Alt+F P", "ImpUni", "mnuPrint"},
    {"Alt+F S", "ImpUni", "MnuScrprnt"},
    {"Ctrl+A", "ImpUni", "MnuScrprnt"},
    {"Alt+O", "ImpUni", "mnuColor"},
    {"Alt+T", "ImpUni", "mnuTorsion"},
    {"Alt+E", "ImpUni", "mnuTension"},
    {"Alt+H", "ImpUni", "mnuHelp"},
    {"F1", "ImpUni", "keyHelp"},
    {"Tab", "MtlTyp"},
    {"Tab", "EndCls"},
    {"Tab", "EndUng"},
    {"Tab", "WirDia"},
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
        // The keys chose as the mouse would have.
        QVERIFY(w.option("EndCls")->isChecked());
        QVERIFY(w.option("EndUng")->isChecked());
        QCOMPARE(w.list("MtlTyp")->currentText(), QStringLiteral("Music Wire"));
    }
};

QTEST_MAIN(WindowKeyboard)
#include "window_keyboard_test.moc"
