// SPDX-License-Identifier: GPL-3.0-or-later
// The tension window without a mouse: Tab through every input, the arrow keys in the
// option groups and the material list, and every command by its access key.
#include "../../support/keyboard_checks.h"
#include "window_fixture.h"

using namespace springcheck::tension::testing;
using namespace springcheck::ui::testing;

namespace {

// From the window as it opens, with the focus on "Imperial". The loops and the coils
// options stand in columns: Up and Down move between them.
const KeyStep kSteps[] = {
    {"Right", "MetUni", nullptr, "MetUni"},
    {"Left", "ImpUni", nullptr, "ImpUni"},
    {"Tab", "MtlTyp"},
    {"Down", "MtlTyp", nullptr, "Music Wire"},
    {"Tab", "LopFll"},
    {"Up", "LopHlf", nullptr, "LopHlf"},
    {"Down", "LopFll", nullptr, "LopFll"},
    {"Down", "LopDev", nullptr, "LopDev"},
    {"Tab", "DevLen"},
    // Commands from a box keep the focus there.
    {"Alt+F C", "DevLen", "mnuCopy"},
    {"Tab", "WirDia"},
    {"Tab", "OutDia"},
    {"Tab", "MenDia"},
    {"Tab", "InsDia"},
    {"Tab", "NumCls"},
    {"Up", "BodLen", nullptr, "BodLen"},
    {"Down", "NumCls", nullptr, "NumCls"},
    {"Tab", "ActCls"},
    {"Tab", "FreLng"},
    {"Tab", "LodLn1"},
    {"Tab", "LodTl1"},
    // Ctrl+A starts Screen Print in the compression window only.
    {"Ctrl+A", "LodTl1"},
    // The desktop's own keys, from a box: F1 shows the help window, Ctrl+Q ends the program.
    {"F1", "LodTl1", "keyHelp"},
    {"Ctrl+Q", "LodTl1", "keyQuit"},
    {"Tab", "LodLn2"},
    {"Tab", "LodTl2"},
    // After the last input the focus is back on the selected units option.
    {"Tab", "ImpUni"},
    {"Ctrl+A", "ImpUni"},
    {"Alt+F P", "ImpUni", "mnuPrint"},
    {"Alt+F S", "ImpUni", "mnuScreen"},
    {"Alt+O", "ImpUni", "mnuColor"},
    {"Alt+C", "ImpUni", "mnuComp"},
    {"Alt+T", "ImpUni", "mnuTors"},
    {"Alt+H", "ImpUni", "mnuHelp"},
    {"F1", "ImpUni", "keyHelp"},
    {"Tab", "MtlTyp"},
    {"Tab", "LopDev"},
    {"Tab", "DevLen"},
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
        QVERIFY(w.option("LopDev")->isChecked());
        QVERIFY(w.option("NumCls")->isChecked());
        QCOMPARE(w.list("MtlTyp")->currentText(), QStringLiteral("Music Wire"));
    }
};

QTEST_MAIN(WindowKeyboard)
#include "window_keyboard_test.moc"
