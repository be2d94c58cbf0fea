// SPDX-License-Identifier: GPL-3.0-or-later
// The File and bar commands as every checker window has them: Copy with its caption prompt
// and its cancel, Screen Print with the caption box shown only while printing, and Exit.
// Each check takes the checker's own command names and preset caption; those that read the
// details report take the checker's fixture, whose window values have DetailsText and
// DetailsCancelled.
#pragma once

#include "fake_platform.h"
#include "ui/shell.h"
#include "window_driver.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include <memory>
#include <string>

namespace springcheck::ui::testing {

// The last prompt is the caption prompt of Copy and Print with the checker's preset, and the
// clipboard holds the state's details report under that caption.
template <class Window> void CheckCopiedWithThePreset(Window& w, const QString& preset) {
    QVERIFY(!w.platform().prompts.empty());
    const FakePlatform::Prompt& prompt = w.platform().prompts.back();
    QCOMPARE(prompt.message, QStringLiteral("Enter caption for details:"));
    QCOMPARE(prompt.title, QStringLiteral("Print or Copy to Clipboard"));
    QCOMPARE(prompt.preset, preset);
    const QString text = w.platform().clipboard;
    QCOMPARE(text, QString::fromStdString(w.window().DetailsText));
    QVERIFY(text.startsWith(QStringLiteral("\t\t") + preset + QStringLiteral("\r\n")));
}

// Copy cancelled at its caption prompt leaves the clipboard as it was and the details
// cancelled and empty; the next Copy, its preset accepted, asks again and works: each
// command clears the cancel flag first.
template <class Window> void CheckCancelledCopyThenCopy(Window& w, const char* copy) {
    w.platform().clipboard = QStringLiteral("earlier");
    w.platform().textAnswers = {QString()}; // Cancel
    const std::size_t prompts = w.platform().prompts.size();
    w->menuAction(copy)->trigger();
    QCOMPARE(w.platform().clipboard, QStringLiteral("earlier"));
    QVERIFY(w.window().DetailsCancelled);
    QCOMPARE(w.window().DetailsText, std::string());
    w->menuAction(copy)->trigger();
    QCOMPARE(w.platform().prompts.size(), prompts + 2);
    QVERIFY(!w.window().DetailsCancelled);
    QVERIFY(w.platform().clipboard != QStringLiteral("earlier"));
}

// Screen Print by the menu item `command`: it asks with the preset caption, shows the caption
// box with `captionShown` while the picture of the client area alone (no menu bar, no title
// bar) is printed, and hides it again. The test queues the prompt's answer beforehand.
inline void CheckScreenPrintShowsTheCaptionOnlyWhilePrinting(WindowDriver& w, const char* command,
                                                             const QString& preset,
                                                             const QString& captionShown) {
    QLineEdit* caption = w.box("SprTxt");
    QVERIFY(caption != nullptr);
    struct WhilePrinting {
        bool shown = false;
        QString text;
    };
    const auto seen = std::make_shared<WhilePrinting>();
    w.platform().onPrint = [caption, seen](const PrintJob&) {
        seen->shown = caption->isVisible();
        seen->text = caption->text();
    };
    const std::size_t printed = w.platform().printed.size();
    w->menuAction(command)->trigger();
    w.platform().onPrint = {};
    QCOMPARE(w.platform().prompts.back().title, QStringLiteral("Screen Print"));
    QCOMPARE(w.platform().prompts.back().preset, preset);
    QVERIFY(seen->shown);
    QCOMPARE(seen->text, captionShown);
    QVERIFY(!caption->isVisible());
    QCOMPARE(w.platform().printed.size(), printed + 1);
    const QImage* picture = w.platform().printedImage(printed);
    QVERIFY(picture != nullptr);
    QCOMPARE(picture->size() / picture->devicePixelRatio(), w->clientArea()->size());
}

// The menu item `command` runs the program's exit action, once.
inline void CheckExitEndsTheProgram(WindowDriver& w, const char* command) {
    int exits = 0;
    SetExitAction([&exits] { ++exits; });
    w->menuAction(command)->trigger();
    SetExitAction({});
    QCOMPARE(exits, 1);
}

} // namespace springcheck::ui::testing
