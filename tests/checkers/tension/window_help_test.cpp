// SPDX-License-Identifier: GPL-3.0-or-later
// Tens_Help: its text against the one typed out here, its place, and the window built from
// it.
#include "../../support/help_window_checks.h"
#include "checkers/tension/definition.h"

using namespace springcheck::ui::testing;
namespace ui = springcheck::ui;

namespace {

// Compares the tension checker's help window with a text and rectangles typed out by hand. The
// slots only pass the definition, and kExpected where values are compared, to shared helpers, so a
// new wording or size has to be entered both in the definition and here. The text is also read
// straight from the definition, without a window, which tells a wrong wording from a window that
// shows the right one badly.
const ExpectedHelp kExpected{
    .windowName = "Tens_Help",
    .caption = "Tension Spring Help Details",
    .place = {552, 1164, 6132, 5232},
    .text = {0, 0, 6132, 5292},
    .exit = {5040, 4680, 732, 372},
    .helpText = QStringLiteral(
        "    Spring Design Help File - for Tension Springs\r\n"
        "\r\n"
        "    NO ALLOWANCE IS MADE FOR ANY INITIAL TENSION      \r\n"
        "\r\n"
        "    Initial Tension limits Min and Max are values\r\n"
        "       which SHOULD be achievable if required\r\n"
        "\r\n"
        "    Items displayed on Red Background are in error:\r\n"
        "    Either\t      Over Safe Stress \r\n"
        "\t or Loaded Length less than Free Length\r\n"
        "\t or Spring Index less than 5 or greater than 20\r\n"
        "\r\n"
        "    ERROR is displayed if Spring Index less than 1 (Wire Dia greater than Mean Dia)\r\n"
        "\r\n"
        "   Stresses  -  SAFE Stresses are only available for\r\n"
        "\tCarbon Steel Wire\r\n"
        "\tMusic Wire\r\n"
        "\tS301 Stainless Steel Wire\r\n"
        "\tS302/S305 Stainless Steel Wire\r\n"
        "\r\n"
        "    Length/Load Tolerances only for Metric Dimensions\r\n"
        "\r\n"
        "\r\n"
        "\r\n"
        "\tUSE AS A GUIDE ONLY \r\n"
        "\t\t- Spring Formulae make approximations"),
};

} // namespace

class WindowHelp : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after every slot, also after one that failed and returned early, so a slot
    // needs no closing code of its own.
    void cleanup() { CleanUpHelpWindows(); }

    void textAsDesigned() {
        CompareHelpText(ui::HelpText(springcheck::tension::HelpWindowDefinition()),
                        kExpected.helpText);
    }

    void layoutAsDesigned() {
        CompareLayout(springcheck::tension::HelpWindowDefinition(), kExpected);
    }

    void windowShowsTheTextAndExitHidesIt() {
        CheckShownWindow(springcheck::tension::HelpWindowDefinition(), kExpected);
    }

    void everyLineShowsWhole() {
        CheckTextShowsWhole(springcheck::tension::HelpWindowDefinition());
    }

    void tabMovesToExit() { CheckTabMovesToExit(springcheck::tension::HelpWindowDefinition()); }
};

// The class with Q_OBJECT is defined in this .cpp file, so its generated .moc has to be included
// here, after the class; without it the program does not link.
QTEST_MAIN(WindowHelp)
#include "window_help_test.moc"
