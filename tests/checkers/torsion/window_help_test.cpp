// SPDX-License-Identifier: GPL-3.0-or-later
// Tors_Help: its text against the one typed out here, its place, and the window built from
// it.
#include "../../support/help_window_checks.h"
#include "checkers/torsion/definition.h"

using namespace springcheck::ui::testing;
namespace ui = springcheck::ui;

namespace {

// No tolerance line, so four empty lines before the guide note.
const ExpectedHelp kExpected{
    .windowName = "Tors_Help",
    .caption = "Torsion Spring Help Details",
    .place = {552, 1308, 6084, 4476},
    .text = {0, 0, 6132, 4452},
    .exit = {4800, 3960, 732, 372},
    .helpText = QStringLiteral(
        "    Spring Design Help File - for Torsion Springs\r\n"
        "\r\n"
        "    Load Angles may be larger or smaller than the Free Angle\r\n"
        "      the DIFFERENCE is used in calculating loads\r\n"
        "\r\n"
        "    Items displayed on Red Background are in error:\r\n"
        "    Either\t      Over Safe Stress \r\n"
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
        "\r\n"
        "\r\n"
        "\r\n"
        "\tUSE AS A GUIDE ONLY \r\n"
        "\t\t- Spring Formulae make approximations"),
};

} // namespace

// Holds the torsion help window's definition, and the window built from it, against the text and
// places typed out above. Each test asks HelpWindowDefinition() for the definition itself, so none
// depends on another having run. The expected values are a second copy on purpose: a change to the
// help text or its layout has to be made here as well.
class WindowHelp : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function, a failed one too, so a help window left open
    // cannot disturb the next test.
    void cleanup() { CleanUpHelpWindows(); }

    void textAsDesigned() {
        CompareHelpText(ui::HelpText(springcheck::torsion::HelpWindowDefinition()),
                        kExpected.helpText);
    }

    void layoutAsDesigned() {
        CompareLayout(springcheck::torsion::HelpWindowDefinition(), kExpected);
    }

    void windowShowsTheTextAndExitHidesIt() {
        CheckShownWindow(springcheck::torsion::HelpWindowDefinition(), kExpected);
    }

    // kExpected takes no part here. The definition is all the check gets, so a new text or text
    // box is tested without any change to this call.
    void everyLineShowsWhole() {
        CheckTextShowsWhole(springcheck::torsion::HelpWindowDefinition());
    }

    void tabMovesToExit() { CheckTabMovesToExit(springcheck::torsion::HelpWindowDefinition()); }
};

QTEST_MAIN(WindowHelp)
#include "window_help_test.moc"
