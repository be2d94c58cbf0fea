// SPDX-License-Identifier: GPL-3.0-or-later
// Comp_Help: its text against the one typed out here, its place, the window built from it,
// and that the checker's definition carries it.
#include "../../support/help_window_checks.h"
#include "checkers/compression/definition.h"

using namespace springcheck::ui::testing;
namespace ui = springcheck::ui;
namespace form = springcheck::form;

namespace {

// The help text typed out a second time, apart from the definition, so that a change on either
// side alone fails the comparison. The adjacent literals join into one string: each line needs its
// own CR LF, the last has none, and tabs and the blanks before some breaks belong to the text. The
// designated initialisers must follow the order in which ExpectedHelp declares its members.
const ExpectedHelp kExpected{
    .windowName = "Comp_Help",
    .caption = "Compression Spring Help Details",
    .place = {552, 1308, 6084, 4476},
    .text = {0, 0, 6132, 4452},
    .exit = {4800, 3960, 732, 372},
    .helpText = QStringLiteral(
        "    Spring Design Help File - for Compression Springs\r\n"
        "\r\n"
        "    Items displayed on Red Background are in error:\r\n"
        "    Either\t      Over Safe Stress \r\n"
        "\t or Free Length less than Solid Length\r\n"
        "\t or Loaded Length less than Solid Length\r\n"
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
    // Qt Test calls this slot by its name after every test function, a failed one too, so a help
    // window left open by one test does not reach the next.
    void cleanup() { CleanUpHelpWindows(); }

    void textAsDesigned() {
        // Takes the definition straight from its own function; the next test reaches it through
        // the checker's definition, so a wrong link there fails that test and not this one.
        CompareHelpText(ui::HelpText(springcheck::compression::HelpWindowDefinition()),
                        kExpected.helpText);
    }

    // What the checker's "&Help" shows is this definition.
    void checkerCarriesTheHelpWindow() {
        const form::HelpDefinition& help = springcheck::compression::WindowDefinition().help;
        CompareLayout(help, kExpected);
        CompareHelpText(ui::HelpText(help), kExpected.helpText);
    }

    void windowShowsTheTextAndExitHidesIt() {
        CheckShownWindow(springcheck::compression::HelpWindowDefinition(), kExpected);
    }

    void everyLineShowsWhole() {
        CheckTextShowsWhole(springcheck::compression::HelpWindowDefinition());
    }

    void tabMovesToExit() { CheckTabMovesToExit(springcheck::compression::HelpWindowDefinition()); }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below it
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(WindowHelp)
#include "window_help_test.moc"
