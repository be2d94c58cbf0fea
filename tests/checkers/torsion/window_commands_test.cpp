// SPDX-License-Identifier: GPL-3.0-or-later
// The torsion window's commands: Copy and Print with the torsion report and its preset
// caption, Screen Print with its prompt, Help with Tors_Help, the other two checkers by
// their ids, and Exit.
#include "../../support/command_checks.h"
#include "window_fixture.h"

#include "ui/help_window.h"

#include <QAction>
#include <QPlainTextEdit>

#include <memory>

using namespace springcheck::torsion::testing;
using namespace springcheck::ui::testing;
namespace ui = springcheck::ui;

namespace {

// Spelled out here and not taken from kDefaultCaption, so a changed preset makes these tests fail.
const QString kDefault = QStringLiteral("Torsion Spring Details Check");

QAction* Bar(Window& w, const char* name) {
    return w->menuAction(name);
}

} // namespace

// Qt Test runs each private slot as a test of its own, except cleanup, which it calls after every
// one of them.
class WindowCommands : public QObject {
    Q_OBJECT

private slots:
    // The exit action and the registered checkers belong to the program, not to a Window, and
    // would otherwise stay in force for the next test. This also runs after a failed test.
    void cleanup() {
        ui::SetExitAction({});
        ui::RegisterChecker("compression", {});
        ui::RegisterChecker("tension", {});
    }

    void copyPutsTheTorsionReportOnTheClipboard() {
        Window w;
        QVERIFY(w.active());
        // Only the mean diameter is typed. The outside diameter expected below comes from the
        // interlock: 0.72 + 0.08 = 0.80, shown as 0.800.
        w.enter(kImperialExample);
        Bar(w, "mnuCopy")->trigger(); // preset accepted
        QCOMPARE(w.platform().prompts.size(), std::size_t(1));
        CheckCopiedWithThePreset(w, kDefault);
        // A failed check inside a helper returns from the helper only, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed()) return;
        const QString text = w.platform().clipboard;
        // The boxes as shown, the unit captions as at start, the notes from the state.
        const QString lines[] = {
            "Units:\t\t\tImperial\r\n",
            "Modulus of Elasticity\t30 x 10M    lbs/ sq.in\r\n",
            "Wire Dia:\t\t0.080    in.\r\n",
            "Outside Dia:\t\t0.800    in.\r\n",
            "Active Coils:\t\t6.0\r\n",
            "Spring Rate\t\t26.337    lbs.ins / Rev\r\n",
            "Free Angle:\t\t180     Degrees\r\n",
            "Loaded Angle:\t\t\t120\t\t90     Degrees\r\n",
            "Load at L/Angle:\t\t4.390\t\t6.584    lbs.ins\r\n",
            "Stress at L/Ang:\t\t95,398\t\t143,098    lbs/ sq in  Strs for Ld 1 or 2 > Safe "
            "Strs\r\n",
            "Spring Index:\t\t9.00\r\n",
            "Total Legs Len:\t\t2    in.\r\n",
        };
        // Each text ends in its CR LF, so nothing may follow the unit or note. The start is left
        // open, which is why the modulus row can be given without its leading TABs.
        for (const QString& line : lines) QVERIFY2(text.contains(line), qPrintable(line));
    }

    void copyInMetricAndCancelledCopy() {
        Window w;
        QVERIFY(w.active());
        // The units are chosen before typing because the example's figures are millimetres.
        w.click("MetUni");
        w.enter(kMetricExample);
        CheckCancelledCopyThenCopy(w, "mnuCopy");
        if (QTest::currentTestFailed()) return;
        const QString text = w.platform().clipboard;
        for (const char* line : {"Units:\t\t\tMetric\r\n", "Wire Dia:\t\t2.000    mm.\r\n",
                                 "Spring Rate\t\t2,837.860    N.mm  / Rev\r\n",
                                 "Safe Stress:\t\t876    N/ sq.mm.\r\n"})
            QVERIFY2(text.contains(QString::fromLatin1(line)), line);
    }

    void printSendsTheReport() {
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        // The answer replaces the preset, so finding it at the top of the printed text proves that
        // the prompt's caption was used.
        w.platform().textAnswers = {QStringLiteral("Spring 7")};
        Bar(w, "mnuPrint")->trigger();
        const QString* printed = w.platform().printedText();
        QVERIFY(printed != nullptr);
        QVERIFY(printed->startsWith(QStringLiteral("\t\tSpring 7\r\n")));
        QVERIFY(printed->contains(QStringLiteral("Solid Length:\t\t0.560    in.\r\n")));
        // Printing must leave the user's clipboard alone.
        QCOMPARE(w.platform().clipboardSets, 0);
    }

    void screenPrintAsksWithTheTorsionCaption() {
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        CheckScreenPrintShowsTheCaptionOnlyWhilePrinting(w, "mnuScreen", kDefault, kDefault);
    }

    void helpShowsTheTorsionHelp() {
        Window w;
        QVERIFY(w.active());
        // Goes through the keyboard, to whichever widget has the focus, so it covers the Alt+H
        // shortcut as well as the command. The next line waits, because the help window need not
        // be there as soon as the key is sent.
        QTest::keyClick(w.focused(), Qt::Key_H, Qt::AltModifier);
        QTRY_VERIFY(ui::FindHelp("Tors_Help") != nullptr);
        ui::HelpWindow* help = ui::FindHelp("Tors_Help");
        QVERIFY(help->isVisible());
        QCOMPARE(help->windowTitle(), QStringLiteral("Torsion Spring Help Details"));
        QVERIFY(help->textBox()->toPlainText().startsWith(
            QStringLiteral("    Spring Design Help File - for Torsion Springs\n")));
        QCOMPARE(ui::FindHelp("Comp_Help"), nullptr);
    }

    void checkerCommandsShowTheirOwnChecker() {
        Window w;
        QVERIFY(w.active());
        // Shared with the two registered functions, which stay registered until cleanup and so
        // outlive this test's local variables.
        auto made = std::make_shared<QStringList>();
        for (const char* id : {"compression", "tension"})
            ui::RegisterChecker(id, [made, id]() -> QWidget* {
                *made << QString::fromLatin1(id);
                return new QWidget;
            });
        Bar(w, "mnuComp")->trigger();
        QCOMPARE(*made, QStringList{"compression"});
        Bar(w, "mnuTens")->trigger();
        // The list grows by one name for each command, so neither command makes the other's
        // checker or makes its own twice.
        QCOMPARE(*made, (QStringList{"compression", "tension"}));
        QVERIFY(ui::FindChecker("compression")->isVisible());
        QVERIFY(ui::FindChecker("tension")->isVisible());
        QVERIFY(w->isVisible()); // the issuing window stays open
        // The widgets were made without a parent, so the test deletes them itself, before cleanup
        // empties the registrations.
        delete ui::FindChecker("compression");
        delete ui::FindChecker("tension");
    }

    void exitEndsTheProgram() {
        Window w;
        QVERIFY(w.active());
        CheckExitEndsTheProgram(w, "mnuExit");
    }
};

// Supplies main with the application object that widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(WindowCommands)
#include "window_commands_test.moc"
