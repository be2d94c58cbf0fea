// SPDX-License-Identifier: GPL-3.0-or-later
// The window without a display against the real one, step by step beyond typing: pastes
// with line breaks and control characters, a click elsewhere, Redo. After each step both
// show the same text in every box, the same marks and captions; and a box's shown text in
// the window without a display is whole or marked at its cut.
#pragma once

#include "headless_checks.h"
#include "line_break_checks.h"

#include <QPushButton>

#include <functional>

namespace springcheck::ui::testing {

inline void CompareWindows(WindowDriver& window, const form::HeadlessWindow& headless,
                           const char* step) {
    for (const form::ControlDef& def : window->definition().controls) {
        const std::string name = form::ControlName(def);
        if (def.kind == form::ControlKind::TextBox) {
            QLineEdit* box = window.box(name.c_str());
            QVERIFY2(box->text().toStdString() == headless.text(name),
                     qPrintable(QStringLiteral("%1, %2: [%3] against [%4]")
                                    .arg(step, name.c_str(), box->text(),
                                         QString::fromStdString(headless.text(name)))));
            const bool red = box->palette().color(QPalette::Text) == kWhite;
            QVERIFY2(red == (headless.mark(name) == Mark::Error),
                     qPrintable(QStringLiteral("%1, %2: the marks differ").arg(step, name.c_str())));
            const std::string shown = headless.shown(name);
            QVERIFY(shown == headless.text(name) ||
                    (shown.size() > 3 && shown.ends_with("\u2026") &&
                     headless.text(name).starts_with(shown.substr(0, shown.size() - 3))));
        } else if (def.kind == form::ControlKind::Label) {
            QCOMPARE(window.label(name.c_str())->text().toStdString(), headless.caption(name));
        }
    }
    QCOMPARE(window.platform().beeps, headless.beeps());
}

// After the design: a paste over the first box with NULs and a line break, a paste over the
// second with an ESC, a click on the units option in place of Tab, then Redo.
inline void CheckStepsAgree(WindowDriver& window, std::unique_ptr<form::CheckerModel> model,
                            const Design& design, const char* first, const char* second,
                            const char* units) {
    form::HeadlessWindow headless(window->definition(), std::move(model));
    headless.fill(design);
    FillWindow(window, design);
    // The Tab that ended the filling put the focus into the next box; the click that
    // follows takes it out again, with that box's own lost-focus rewrite.
    if (QWidget* next = window.focused(); qobject_cast<QLineEdit*>(next) != nullptr)
        headless.type(next->objectName().toStdString(), "");

    const std::string pasteA("0.0\0\x01" "7\r\n9", 9);
    window.click(first);
    PasteByKey(window.box(first), QString::fromUtf8(pasteA.data(), qsizetype(pasteA.size())));
    headless.paste(first, pasteA);
    CompareWindows(window, headless, "first paste");

    window.click(second);
    PasteByKey(window.box(second), QStringLiteral("0.6\x1b[0m5"));
    headless.paste(second, "0.6\x1b[0m5");
    CompareWindows(window, headless, "second paste");

    window.click(units);
    headless.click(units);
    CompareWindows(window, headless, "left by a click");

    QPushButton* redo = nullptr;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("&Redo")) redo = button;
    QVERIFY(redo != nullptr);
    window.click(second);
    redo->click();
    QCoreApplication::processEvents();
    headless.type(second, ""); // the focus in, then out as Redo takes it
    headless.redo();
    CompareWindows(window, headless, "Redo");
}

} // namespace springcheck::ui::testing
