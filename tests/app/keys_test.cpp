// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's own keys in the program's windows, by what they do: F1 shows the checker's
// help window from any control, Esc and Ctrl+W hide a help window as its "&Exit" does (its
// text kept, the program ended when it was the last window shown), Ctrl+Q ends the program
// from any window, and Ctrl+A keeps its meaning.
#include "../support/fake_platform.h"
#include "app/checkers.h"
#include "ui/checker_window.h"
#include "ui/help_window.h"
#include "ui/shell.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace ui = springcheck::ui;

namespace {

struct Checker {
    const char* id;
    const char* help;      // its help window's name
    const char* helpTitle; // and caption
};
constexpr Checker kCheckers[] = {
    {"compression", "Comp_Help", "Compression Spring Help Details"},
    {"tension", "Tens_Help", "Tension Spring Help Details"},
    {"torsion", "Tors_Help", "Torsion Spring Help Details"},
};

enum class Outcome {
    ShowsHelp,   // the checker's help window is shown and active
    Ends,        // the program ends, once
    HidesHelp,   // the help window is hidden, kept with its text; the program goes on
    HidesAndEnds // the help window, the last one shown, is hidden and the program ends
};

struct KeyCase {
    const char* name;
    const char* keys;    // portable text
    bool inHelp;         // pressed in the help window, else in the checker
    const char* focus;   // the control that has the focus when the key is pressed
    bool checkerHidden;  // the checker window is hidden first: the help window is the last
    Outcome outcome;
};
constexpr KeyCase kCases[] = {
    {"F1 from a text box", "F1", false, "WirDia", false, Outcome::ShowsHelp},
    {"F1 from the material list", "F1", false, "MtlTyp", false, Outcome::ShowsHelp},
    {"F1 from an option", "F1", false, "ImpUni", false, Outcome::ShowsHelp},
    {"Ctrl+Q from a text box", "Ctrl+Q", false, "WirDia", false, Outcome::Ends},
    {"Ctrl+Q from an option", "Ctrl+Q", false, "ImpUni", false, Outcome::Ends},
    {"Ctrl+Q from a help window", "Ctrl+Q", true, "Text1", false, Outcome::Ends},
    {"Esc in the help text", "Esc", true, "Text1", false, Outcome::HidesHelp},
    {"Esc on Exit", "Esc", true, "ExhKey", false, Outcome::HidesHelp},
    {"Ctrl+W in the help text", "Ctrl+W", true, "Text1", false, Outcome::HidesHelp},
    {"Ctrl+W on Exit", "Ctrl+W", true, "ExhKey", false, Outcome::HidesHelp},
    {"Esc in the last window", "Esc", true, "Text1", true, Outcome::HidesAndEnds},
    {"Ctrl+W in the last window", "Ctrl+W", true, "ExhKey", true, Outcome::HidesAndEnds},
};

void Press(QWidget* target, const char* keys) {
    const QKeyCombination key =
        QKeySequence::fromString(QLatin1String(keys), QKeySequence::PortableText)[0];
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
    QCoreApplication::processEvents();
}

bool Activate(QWidget* window) {
    ui::BringToFront(window);
    return QTest::qWaitForWindowActive(window);
}

} // namespace

class Keys : public QObject {
    Q_OBJECT

private slots:
    void init() { springcheck::app::RegisterCheckers(); }
    void cleanup() {
        ui::SetExitAction({});
        ui::DestroyAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void eachKeyInEachChecker_data() {
        QTest::addColumn<int>("checker");
        QTest::addColumn<int>("row");
        for (int c = 0; c < int(std::size(kCheckers)); ++c)
            for (int r = 0; r < int(std::size(kCases)); ++r)
                QTest::addRow("%s, %s", kCheckers[c].id, kCases[r].name) << c << r;
    }
    void eachKeyInEachChecker() {
        QFETCH(int, checker);
        QFETCH(int, row);
        const Checker& c = kCheckers[checker];
        const KeyCase& k = kCases[row];
        ui::FakePlatform platform;
        int exits = 0;
        ui::SetExitAction([&exits] { ++exits; });

        auto* window = qobject_cast<ui::CheckerWindow*>(ui::ShowChecker(c.id));
        QVERIFY(window != nullptr && Activate(window));
        window->control<QLineEdit>("WirDia")->setText(QStringLiteral("0.062"));
        QPointer<ui::HelpWindow> help;
        QWidget* target = nullptr;
        if (k.inHelp) {
            window->menuAction("mnuHelp")->trigger();
            help = ui::FindHelp(c.help);
            QVERIFY(help != nullptr && Activate(help));
            // An edit in the help text, which hiding keeps.
            help->textBox()->appendPlainText(QStringLiteral("my note"));
            if (k.checkerHidden) window->hide();
            target = help->findChild<QWidget*>(QLatin1String(k.focus));
        } else {
            target = window->control(k.focus);
        }
        QVERIFY(target != nullptr);
        target->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), target);

        Press(target, k.keys);

        switch (k.outcome) {
        case Outcome::ShowsHelp:
            help = ui::FindHelp(c.help);
            QVERIFY(help != nullptr);
            QVERIFY(help->isVisible());
            QCOMPARE(help->windowTitle(), QLatin1String(c.helpTitle));
            QTRY_VERIFY(help->isActiveWindow());
            QCOMPARE(exits, 0);
            break;
        case Outcome::Ends:
            QCOMPARE(exits, 1);
            break;
        case Outcome::HidesHelp:
        case Outcome::HidesAndEnds:
            QVERIFY(!help.isNull()); // hidden, not closed
            QVERIFY(!help->isVisible());
            QVERIFY(help->textBox()->toPlainText().endsWith(QStringLiteral("\nmy note")));
            QCOMPARE(exits, k.outcome == Outcome::HidesAndEnds ? 1 : 0);
            QCOMPARE(window->isVisible(), !k.checkerHidden);
            break;
        }
        // No key touched the design, nor printed, copied or asked anything.
        QCOMPARE(window->control<QLineEdit>("WirDia")->text(), QStringLiteral("0.062"));
        QVERIFY(platform.printed.empty());
        QVERIFY(platform.prompts.empty());
        QCOMPARE(platform.clipboardSets, 0);
    }

    // Ctrl+A keeps its meaning: Screen Print in the compression window, from a text box too.
    void ctrlAStillPrintsTheScreen() {
        ui::FakePlatform platform;
        auto* window = qobject_cast<ui::CheckerWindow*>(ui::ShowChecker("compression"));
        QVERIFY(window != nullptr && Activate(window));
        QLineEdit* box = window->control<QLineEdit>("WirDia");
        box->setFocus(Qt::OtherFocusReason);
        box->setText(QStringLiteral("0.062"));
        Press(box, "Ctrl+A");
        QTRY_COMPARE(platform.printed.size(), std::size_t(1));
        QCOMPARE(ui::FindHelp("Comp_Help"), nullptr);
    }
};

QTEST_MAIN(Keys)
#include "keys_test.moc"
