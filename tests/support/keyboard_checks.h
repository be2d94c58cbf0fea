// SPDX-License-Identifier: GPL-3.0-or-later
// A checker window used without a mouse: a table of keys, each row pressed in turn from the
// window as it opens, and what each row must reach: the control that then has the focus,
// the option or list entry then chosen, the command that ran (a menu item or a button, by
// name, run once and alone). Each checker's test gives its own table.
#pragma once

#include "window_driver.h"

#include "ui/shell.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <span>
#include <vector>

namespace springcheck::ui::testing {

struct KeyStep {
    const char* keys;             // presses in turn, blank-separated: "Tab", "Alt+F C", "Ctrl+A"
    const char* focus;            // the control that has the focus afterwards
    const char* runs = nullptr;   // the one command run: a menu item's or a button's name
    const char* chosen = nullptr; // the option then selected, or the focused list's entry
};

// Presses one key at the open menu, else at the focused control, else at the window.
inline void Press(WindowDriver& w, const QString& press) {
    const QKeyCombination key = QKeySequence::fromString(press, QKeySequence::PortableText)[0];
    QWidget* target = QApplication::activePopupWidget();
    if (target == nullptr) target = QApplication::focusWidget();
    if (target == nullptr) target = w.get();
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
    QCoreApplication::processEvents(); // deferred focus moves
}

inline void CheckKeyboardReaches(WindowDriver& w, std::span<const KeyStep> steps) {
    QStringList ran;
    std::vector<QMetaObject::Connection> watching;
    for (QAction* action : w->findChildren<QAction*>())
        if (!action->objectName().isEmpty())
            watching.push_back(QObject::connect(action, &QAction::triggered,
                                                [&ran, action] { ran << action->objectName(); }));
    for (QPushButton* button : w->clientArea()->findChildren<QPushButton*>())
        watching.push_back(QObject::connect(button, &QPushButton::clicked,
                                            [&ran, button] { ran << button->objectName(); }));
    int exits = 0;
    SetExitAction([&exits] { ++exits; });
    const auto stop = qScopeGuard([&watching] {
        for (const QMetaObject::Connection& c : watching) QObject::disconnect(c);
        SetExitAction({});
    });

    for (std::size_t i = 0; i < steps.size(); ++i) {
        const KeyStep& step = steps[i];
        const QString where = QStringLiteral("row %1, \"%2\"").arg(i + 1).arg(step.keys);
        ran.clear();
        for (const QString& press : QString::fromLatin1(step.keys).split(QLatin1Char(' ')))
            Press(w, press);
        if (step.runs != nullptr) {
            // A button's access key clicks it once its press has been shown.
            QTRY_VERIFY2_WITH_TIMEOUT(!ran.isEmpty(), qPrintable(where), 2000);
            QVERIFY2(ran == QStringList{QString::fromLatin1(step.runs)},
                     qPrintable(where + QStringLiteral(" ran ") + ran.join(QLatin1Char(','))));
        } else {
            QVERIFY2(ran.isEmpty(), qPrintable(where + QStringLiteral(" ran ") + ran.join(',')));
        }
        QVERIFY2(QApplication::activePopupWidget() == nullptr, qPrintable(where));
        // A command that showed another window (Help) leaves it; the keys go on in this one.
        if (!w->isActiveWindow()) {
            w->activateWindow();
            QVERIFY2(QTest::qWaitForWindowActive(w.get()), qPrintable(where));
            QCoreApplication::processEvents();
        }
        const QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused != nullptr && focused->objectName() == QLatin1String(step.focus),
                 qPrintable(where + QStringLiteral(": the focus is on ") +
                            (focused != nullptr ? focused->objectName() : QStringLiteral("none"))));
        if (step.chosen != nullptr) {
            if (QRadioButton* option = w.option(step.chosen)) {
                QVERIFY2(option->isChecked(), qPrintable(where));
            } else {
                const auto* list = qobject_cast<const QComboBox*>(focused);
                QVERIFY2(list != nullptr && list->currentText() == QLatin1String(step.chosen),
                         qPrintable(where));
            }
        }
    }
    // Exit and Ctrl+Q end the program; each row that ran one of them ended it once.
    const auto exitRows = std::count_if(steps.begin(), steps.end(), [](const KeyStep& s) {
        return s.runs != nullptr &&
               (QByteArray(s.runs) == "mnuExit" || QByteArray(s.runs) == "keyQuit");
    });
    QCOMPARE(exits, int(exitRows));
}

} // namespace springcheck::ui::testing
