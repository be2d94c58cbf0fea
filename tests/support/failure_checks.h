// SPDX-License-Identifier: GPL-3.0-or-later
// Faults injected into the File commands and Colors of a checker window, through the fake
// platform and through the real one where a real component can fail here (the caption
// prompt, the colour chooser, no printer), and other windows closed around it. The fake
// printer refuses jobs, aborts one in the middle, or holds it unanswered as a stopped CUPS
// does, until the window gives it up. In every case the program keeps running, the window
// is exactly as before (every control's text, choice, colours, font and visibility, the
// focus, the state's input values, DetailsText and FormBackColor), and the user is told
// what failed where the report output tells it: a print or clipboard failure once, a
// cancel never. Each check takes the checker's names.
#pragma once

#include "fake_checker.h"
#include "modal.h"
#include "window_driver.h"

#include "ui/help_window.h"
#include "ui/report_output.h"
#include "ui/shell.h"

#include <QAbstractButton>
#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace springcheck::ui::testing {

// Everything of a checker window that a failed or cancelled command must leave as it was.
struct CheckerPicture {
    std::map<QString, QString> controls; // by control name
    QString focus;                       // the window's focus widget
    std::map<std::string, double> values;
    std::string detailsText;
    std::uint32_t formBack = 0;
};

inline CheckerPicture PictureOf(CheckerWindow& window) {
    static constexpr QPalette::ColorRole kRoles[] = {QPalette::Window, QPalette::WindowText,
                                                     QPalette::Base,   QPalette::Text,
                                                     QPalette::Button, QPalette::ButtonText};
    CheckerPicture picture;
    QList<QWidget*> widgets = window.clientArea()->findChildren<QWidget*>();
    widgets.prepend(window.clientArea());
    for (QWidget* widget : widgets) {
        if (widget->objectName().isEmpty()) continue;
        QString shown;
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            shown = edit->text();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            shown = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            shown = button->text() + (button->isChecked() ? QStringLiteral(" (x)") : QString());
        else if (auto* list = qobject_cast<QComboBox*>(widget))
            shown = QString::number(list->currentIndex()) + QLatin1Char(' ') + list->currentText();
        else if (auto* frame = qobject_cast<QGroupBox*>(widget))
            shown = frame->title();
        for (const QPalette::ColorRole role : kRoles)
            shown += QLatin1Char(' ') + widget->palette().color(role).name(QColor::HexArgb);
        shown += QLatin1Char(' ') + widget->font().toString();
        if (!widget->isVisibleTo(window.clientArea())) shown += QStringLiteral(" hidden");
        picture.controls[widget->objectName()] = shown;
    }
    if (QWidget* focus = window.focusWidget()) picture.focus = focus->objectName();
    for (const form::InputDef& input : window.definition().inputs)
        if (const double* value = window.model().value(input.box))
            picture.values[std::string(input.box)] = *value;
    picture.detailsText = window.model().detailsText();
    picture.formBack = window.model().formBackColor();
    return picture;
}

// What differs between two pictures, named; empty when nothing does.
inline QString Differences(const CheckerPicture& before, const CheckerPicture& after) {
    QStringList differ;
    for (const auto& [name, shown] : before.controls) {
        auto it = after.controls.find(name);
        if (it == after.controls.end())
            differ << name + QStringLiteral(" is gone");
        else if (it->second != shown)
            differ << name + QStringLiteral(": [") + shown + QStringLiteral("] -> [") + it->second +
                          QLatin1Char(']');
    }
    if (after.controls.size() != before.controls.size()) differ << QStringLiteral("new controls");
    if (after.focus != before.focus)
        differ << QStringLiteral("the focus: ") + before.focus + QStringLiteral(" -> ") +
                      after.focus;
    for (const auto& [box, value] : before.values)
        if (after.values.at(box) != value)
            differ << QStringLiteral("the value of %1: %2 -> %3")
                          .arg(QString::fromStdString(box))
                          .arg(value)
                          .arg(after.values.at(box));
    if (after.detailsText != before.detailsText) differ << QStringLiteral("DetailsText");
    if (after.formBack != before.formBack) differ << QStringLiteral("FormBackColor");
    return differ.join(QStringLiteral("; "));
}

// A command run under a fault: the menu item ("ScreenPrint" stands for the checker's own
// Screen Print item), the fault, and what the user is then told, as messages and
// questions, with a piece of the text of the last one (none for a silent failure).
struct InjectedFault {
    const char* what;
    const char* command;
    std::function<void(FakePlatform&)> inject;
    int told;
    const char* telling;
    // Print and Copy build the report afresh once the caption is given, before the output
    // fails: the same report, but for the moment on its second line.
    bool rebuildsDetails = false;
    // What the print system does after the command has returned, while the window runs on.
    std::function<void(FakePlatform&)> later = {};
};

// The print bound in the failure checks: a print system that never answers is given up on
// this soon.
inline constexpr std::chrono::milliseconds kShortPrintBound{200};

// A job held by the printer, failed a moment after the command returned: the print system
// aborting it in the middle.
inline void AbortHeldJobLater(FakePlatform& p) {
    QTest::qWait(50);
    QVERIFY(!p.held.empty());
    p.answerHeld(
        0, {PrintOutcome::Kind::Failed, QStringLiteral("the printer \"PDF\" aborted the job.")});
}

inline void RefuseJobs(FakePlatform& p) {
    p.printFails = true;
    p.printFailure = QStringLiteral("the printer \"PDF\" refused the job. The print system "
                                    "said: Destination \"PDF\" is not accepting jobs.");
}

// CUPS stopped in the middle of the job: the printer holds it and never answers.
inline void HoldJobs(FakePlatform& p) {
    p.holdPrints = true;
}

// The report with the moment on its second line left out.
inline std::string WithoutMoment(const std::string& report) {
    const std::size_t first = report.find("\r\n");
    if (first == std::string::npos) return report;
    const std::size_t second = report.find("\r\n", first + 2);
    if (second == std::string::npos) return report;
    return report.substr(0, first + 2) + report.substr(second);
}

inline const QString kUnwritablePdf = QStringLiteral("/nonexistent/springcheck/details.pdf");

inline const InjectedFault kInjectedFaults[] = {
    {"Print, no printer, the PDF declined", "mnuPrint",
     [](FakePlatform& p) {
         p.defaultPrinter = false;
         p.confirmAnswer = false;
     },
     1, "No printer is installed", true},
    {"Print, no printer, saving the PDF cancelled", "mnuPrint",
     [](FakePlatform& p) { p.defaultPrinter = false; }, 1, "No printer is installed", true},
    {"Print, no printer, the PDF cannot be written", "mnuPrint",
     [](FakePlatform& p) {
         p.defaultPrinter = false;
         p.pdfPath = kUnwritablePdf;
     },
     2, "could not be written", true},
    {"Screen Print, no printer, the PDF declined", "ScreenPrint",
     [](FakePlatform& p) {
         p.defaultPrinter = false;
         p.confirmAnswer = false;
     },
     1, "No printer is installed"},
    {"Screen Print, no printer, the PDF cannot be written", "ScreenPrint",
     [](FakePlatform& p) {
         p.defaultPrinter = false;
         p.pdfPath = kUnwritablePdf;
     },
     2, "could not be written"},
    {"Print, the printer refuses the job", "mnuPrint", RefuseJobs, 1, "not accepting jobs", true},
    {"Screen Print, the printer refuses the job", "ScreenPrint", RefuseJobs, 1,
     "not accepting jobs"},
    {"Print, the job aborted in the middle", "mnuPrint", HoldJobs, 1, "aborted the job", true,
     AbortHeldJobLater},
    {"Screen Print, the job aborted in the middle", "ScreenPrint", HoldJobs, 1, "aborted the job",
     false, AbortHeldJobLater},
    {"Print, CUPS stopped in the middle of the job", "mnuPrint", HoldJobs, 1,
     "did not answer within", true},
    {"Screen Print, CUPS stopped in the middle of the job", "ScreenPrint", HoldJobs, 1,
     "did not answer within"},
    {"Copy, the clipboard cannot be set", "mnuCopy",
     [](FakePlatform& p) { p.clipboardFails = true; }, 1, "clipboard", true},
    {"Copy, the caption prompt cancelled", "mnuCopy",
     [](FakePlatform& p) { p.textAnswers = {QString()}; }, 0, nullptr},
    {"Print, the caption prompt cancelled", "mnuPrint",
     [](FakePlatform& p) { p.textAnswers = {QString()}; }, 0, nullptr},
    {"Screen Print, the caption prompt cancelled", "ScreenPrint",
     [](FakePlatform& p) { p.textAnswers = {QString()}; }, 0, nullptr},
    {"Colors, the chooser cancelled", "mnuColor", [](FakePlatform& p) { p.colorAnswers.clear(); },
     0, nullptr},
};

// The platform as the driver made it: a printer, a clipboard, prompts answering their preset.
inline void HealPlatform(FakePlatform& p) {
    p.defaultPrinter = true;
    p.printFails = false;
    p.printFailure = FakePlatform::DefaultPrintFailure();
    p.holdPrints = false;
    p.held.clear();
    p.confirmAnswer = true;
    p.pdfPath.clear();
    p.clipboardFails = false;
    p.textAnswers.clear();
    p.colorAnswers.clear();
}

// Brings the window to where every fault can show: a details report made and a Screen Print
// done (its caption box keeps the preset caption by design), a colour chosen, the focus on
// a box.
inline void PrepareForFaults(WindowDriver& w, const char* screenPrint, const char* focusBox) {
    w->menuAction("mnuCopy")->trigger();
    QVERIFY(!w->model().detailsText().empty());
    w->menuAction(screenPrint)->trigger();
    w.platform().colorAnswers = {QColor(250, 230, 190)};
    w->menuAction("mnuColor")->trigger();
    w.click(focusBox);
    w.platform().printed.clear();
}

// Every fault of kInjectedFaults in turn, on the same window.
inline void CheckInjectedFaultsChangeNothing(WindowDriver& w, const char* screenPrint,
                                             const char* focusBox) {
    PrepareForFaults(w, screenPrint, focusBox);
    if (QTest::currentTestFailed()) return;
    int exits = 0;
    SetExitAction([&exits] { ++exits; });
    const std::chrono::milliseconds bound = PrintTimeout();
    SetPrintTimeout(kShortPrintBound);
    const auto restore = qScopeGuard([bound] {
        SetExitAction({});
        SetPrintTimeout(bound);
    });
    FakePlatform& p = w.platform();
    for (const InjectedFault& fault : kInjectedFaults) {
        const QByteArray what(fault.what);
        const char* command =
            QByteArray(fault.command) == "ScreenPrint" ? screenPrint : fault.command;
        const CheckerPicture before = PictureOf(*w.get());
        const QString clipboard = p.clipboard;
        const std::size_t failures = p.failures.size();
        const std::size_t questions = p.confirmQuestions.size();
        const int beeps = p.beeps;
        fault.inject(p);
        w->menuAction(command)->trigger();
        if (fault.later) fault.later(p);
        if (QTest::currentTestFailed()) return;
        QTRY_COMPARE_WITH_TIMEOUT(PrintsUnderWay(), 0, 5000);
        // A late answer to a job given up on tells nothing more.
        for (std::size_t i = 0; i < p.held.size(); ++i)
            if (!p.held[i]->answered)
                p.answerHeld(i, {PrintOutcome::Kind::Failed, QStringLiteral("a late answer.")});
        QCoreApplication::processEvents();
        HealPlatform(p);

        CheckerPicture after = PictureOf(*w.get());
        if (fault.rebuildsDetails) {
            QVERIFY2(WithoutMoment(after.detailsText) == WithoutMoment(before.detailsText), what);
            after.detailsText = before.detailsText;
        }
        const QString changed = Differences(before, after);
        QVERIFY2(changed.isEmpty(), qPrintable(what + ": " + changed));
        QVERIFY2(p.printed.empty(), what);
        QVERIFY2(p.clipboard == clipboard, what);
        QVERIFY2(p.beeps == beeps, what);
        QVERIFY2(exits == 0, what);
        QStringList told;
        for (std::size_t i = questions; i < p.confirmQuestions.size(); ++i)
            told << p.confirmQuestions[i];
        for (std::size_t i = failures; i < p.failures.size(); ++i) told << p.failures[i].message;
        QVERIFY2(told.size() == fault.told, qPrintable(what + ": " + told.join(" | ")));
        if (fault.telling != nullptr)
            QVERIFY2(told.constLast().contains(QLatin1String(fault.telling)),
                     qPrintable(what + ": " + told.constLast()));
    }
}

// The real caption prompt cancelled and emptied, the real colour chooser cancelled, and,
// with no printer (the test points CUPS at nothing before anything prints), the real
// question declined: the window stays as it was; only the question tells anything.
inline void CheckRealDialogsCancelledChangeNothing(WindowDriver& w, const char* screenPrint,
                                                   const char* focusBox) {
    PrepareForFaults(w, screenPrint, focusBox);
    if (QTest::currentTestFailed()) return;
    const auto cancel = [](QInputDialog* d) { d->reject(); };
    const auto empty = [](QInputDialog* d) {
        d->setTextValue(QString());
        d->accept();
    };
    const auto accept = [](QInputDialog* d) { d->accept(); };
    struct RealCase {
        const char* what;
        const char* command;
        std::function<void(QInputDialog*)> prompt; // none: no prompt (Colors)
        bool declinesPrinting;
    };
    const RealCase cases[] = {
        {"Copy, Cancel", "mnuCopy", cancel, false},
        {"Copy, the caption emptied", "mnuCopy", empty, false},
        {"Print, Cancel", "mnuPrint", cancel, false},
        {"Screen Print, the caption emptied", screenPrint, empty, false},
        {"Colors, Cancel", "mnuColor", {}, false},
        {"Print, no printer, No", "mnuPrint", accept, true},
        {"Screen Print, no printer, No", screenPrint, accept, true},
    };
    for (const RealCase& c : cases) {
        const CheckerPicture before = PictureOf(*w.get());
        QString question;
        {
            const RealPlatformScope real(w.platform());
            QVERIFY(QPrinterInfo::defaultPrinter().isNull());
            if (c.prompt)
                WhenModal<QInputDialog>(c.prompt);
            else
                WhenModal<QColorDialog>([](QColorDialog* d) {
                    d->setCurrentColor(Qt::green);
                    d->reject();
                });
            if (c.declinesPrinting)
                WhenModal<QMessageBox>([&question](QMessageBox* box) {
                    question = box->text();
                    box->button(QMessageBox::No)->click();
                });
            w->menuAction(c.command)->trigger();
            // The real printer answers from a thread of its own: no printer, a moment later.
            QTRY_COMPARE_WITH_TIMEOUT(PrintsUnderWay(), 0, 10000);
        }
        QCoreApplication::processEvents();
        CheckerPicture after = PictureOf(*w.get());
        // Print builds the report afresh once the caption is given (see InjectedFault).
        if (c.declinesPrinting && QByteArray(c.command) == "mnuPrint") {
            QVERIFY2(WithoutMoment(after.detailsText) == WithoutMoment(before.detailsText), c.what);
            after.detailsText = before.detailsText;
        }
        const QString changed = Differences(before, after);
        QVERIFY2(changed.isEmpty(), qPrintable(QString::fromLatin1(c.what) + ": " + changed));
        QVERIFY2(c.declinesPrinting == question.contains(QStringLiteral("No printer is installed")),
                 c.what);
        QVERIFY2(QApplication::activeModalWidget() == nullptr, c.what);
    }
}

// Other windows closed while the checker is open: another checker window and the checker's
// own help window, each by its close box; then the checker closed, with its print job still
// under way, while the other checker is open. The program never ends, the checker is as it
// was and still recalculates (typing `typed` changes `result`), and the other checker still
// works once the checker is gone.
inline void CheckClosingWindowsAroundTheChecker(WindowDriver& w, std::string_view id,
                                                const Entry& typed, const char* result) {
    int exits = 0;
    SetExitAction([&exits] { ++exits; });
    const auto restore = qScopeGuard([] {
        SetExitAction({});
        RegisterChecker("other", {});
    });
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    const auto deleteClosed = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    RegisterChecker("other", []() -> QWidget* {
        return new CheckerWindow(Definition(), std::make_unique<FakeModel>());
    });

    const CheckerPicture before = PictureOf(*w.get());
    QPointer<QWidget> other = ShowChecker("other");
    QVERIFY(other);
    w->menuAction("mnuHelp")->trigger();
    QPointer<HelpWindow> help = FindHelp(w->definition().help.windowName);
    QVERIFY(help && help->isVisible());

    other->close();
    deleteClosed();
    QVERIFY(!other);
    QString changed = Differences(before, PictureOf(*w.get()));
    QVERIFY2(changed.isEmpty(), qPrintable("another checker closed: " + changed));
    help->close();
    deleteClosed();
    QVERIFY(!help);
    changed = Differences(before, PictureOf(*w.get()));
    QVERIFY2(changed.isEmpty(), qPrintable("its help window closed: " + changed));
    QVERIFY(w->isVisible());
    const QString shown = w.text(result);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w.type(typed.box, typed.text);
    QVERIFY2(w.text(result) != shown, result);

    auto* again = qobject_cast<CheckerWindow*>(ShowChecker("other"));
    QVERIFY(again != nullptr);
    QPointer<CheckerWindow> checker = w.get();
    // Its print job still under way as it closes: the answer that comes after finds nobody.
    FakePlatform& p = w.platform();
    p.holdPrints = true;
    const std::size_t failures = p.failures.size();
    checker->menuAction("mnuPrint")->trigger();
    QCOMPARE(p.held.size(), std::size_t(1));
    QCOMPARE(PrintsUnderWay(), 1);
    checker->close();
    deleteClosed();
    QVERIFY(!checker);
    QCOMPARE(FindChecker(id), nullptr);
    QCOMPARE(PrintsUnderWay(), 0);
    p.answerHeld(0, {PrintOutcome::Kind::Failed, QStringLiteral("a late answer.")});
    QCoreApplication::processEvents();
    QCOMPARE(p.failures.size(), failures);
    HealPlatform(p);
    auto& model = static_cast<FakeModel&>(again->model());
    const int recalcs = model.recalcs;
    again->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(again));
    auto* box = again->control<QLineEdit>("DevLen");
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(box, QStringLiteral("2"));
    QVERIFY(model.recalcs > recalcs);
    QCOMPARE(exits, 0);
    QCOMPARE(lastClosed.count(), 0);
    delete again;
}

} // namespace springcheck::ui::testing
