// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell.h"

#include "ui/help_window.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>

#include <map>
#include <string>

namespace springcheck::ui {

namespace {

// Keeps the checker factories with their current windows, the help windows by name, and a
// replaceable exit action, all in function-local statics built on first use. The window slots are
// QPointers, so a destroyed window reads as null and the next show call makes another. The show
// functions find or create a window, then hand it to BringToFront. A checker needs a registered
// factory first; a help window is built from the definition passed in.
struct CheckerEntry {
    CheckerFactory factory;
    QPointer<QWidget> window;
};

std::map<std::string, CheckerEntry, std::less<>>& Checkers() {
    static std::map<std::string, CheckerEntry, std::less<>> checkers;
    return checkers;
}

std::map<std::string, QPointer<HelpWindow>, std::less<>>& Helps() {
    static std::map<std::string, QPointer<HelpWindow>, std::less<>> helps;
    return helps;
}

std::function<void()>& ExitAction() {
    static std::function<void()> action;
    return action;
}

} // namespace

void RegisterChecker(std::string_view id, CheckerFactory factory) {
    // Only the factory is replaced; a window already open under this id stays in its slot.
    Checkers()[std::string(id)].factory = std::move(factory);
}

QWidget* FindChecker(std::string_view id) {
    auto it = Checkers().find(id);
    return it == Checkers().end() ? nullptr : it->second.window.data();
}

QWidget* ShowChecker(std::string_view id) {
    auto it = Checkers().find(id);
    if (it == Checkers().end() || !it->second.factory) return nullptr;
    CheckerEntry& entry = it->second;
    if (entry.window.isNull()) entry.window = entry.factory();
    BringToFront(entry.window);
    return entry.window;
}

QWidget* ShowFreshChecker(std::string_view id) {
    auto it = Checkers().find(id);
    if (it == Checkers().end() || !it->second.factory) return nullptr;
    CheckerEntry& entry = it->second;
    // Copied before the slot is overwritten; FindChecker reports the new window from then on.
    const QPointer<QWidget> old = entry.window;
    entry.window = entry.factory();
    // Moved before it is shown, so it first appears at the old place.
    if (old != nullptr) entry.window->move(old->pos());
    BringToFront(entry.window);
    if (old != nullptr) {
        // Hidden, not closed: closing would ask about its design again.
        old->hide();
        // Deletion waits for the event loop, so a call that came from the old window can still
        // return into it.
        old->deleteLater();
    }
    return entry.window;
}

HelpWindow* FindHelp(std::string_view windowName) {
    auto it = Helps().find(windowName);
    return it == Helps().end() ? nullptr : it->second.data();
}

HelpWindow* ShowHelp(const form::HelpDefinition& help) {
    QPointer<HelpWindow>& window = Helps()[std::string(help.windowName)];
    // A hidden window is not null, so it comes back with its text.
    if (window.isNull()) window = new HelpWindow(help);
    BringToFront(window);
    return window;
}

void BringToFront(QWidget* window) {
    if (window == nullptr) return;
    // show() alone would leave a minimised window minimised.
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
}

void AddWindowKey(QWidget* window, const char* name, const QKeySequence& keys,
                  std::function<void()> action) {
    auto* key = new QAction(window);
    key->setObjectName(QLatin1String(name));
    key->setShortcut(keys);
    key->setShortcutContext(Qt::WindowShortcut);
    window->addAction(key);
    // The window is the connection's context, so the action cannot run after the window is
    // destroyed.
    QObject::connect(key, &QAction::triggered, window, std::move(action));
}

void ExitProgram() {
    if (ExitAction())
        ExitAction()();
    else
        QCoreApplication::exit(0);
}

void SetExitAction(std::function<void()> action) {
    ExitAction() = std::move(action);
}

void ExitIfNoWindowShown() {
    // A minimised window still counts as visible and keeps the program running.
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowType() != Qt::Popup &&
            widget->windowType() != Qt::ToolTip && widget->windowType() != Qt::Desktop)
            return;
    ExitProgram();
}

void DestroyAllWindows() {
    // Closed windows left null pointers, which delete ignores.
    for (auto& [id, entry] : Checkers()) delete entry.window.data();
    for (auto& [name, window] : Helps()) delete window.data();
}

} // namespace springcheck::ui
