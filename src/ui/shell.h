// SPDX-License-Identifier: GPL-3.0-or-later
// The application shell: which checker windows exist, showing them and the help windows,
// and ending the program. Checkers are known only by the ids they are registered under.
#pragma once

#include "form/checker_definition.h"

#include <functional>
#include <string_view>

class QKeySequence;
class QWidget;

namespace springcheck::ui {

class HelpWindow;

// Makes a new, not yet shown checker window (which deletes itself when closed).
using CheckerFactory = std::function<QWidget*()>;

// Registers (or replaces) the factory of a checker.
void RegisterChecker(std::string_view id, CheckerFactory factory);
// The open window of a checker; nullptr when none is open.
QWidget* FindChecker(std::string_view id);
// Creates the checker's window if none is open, then shows it and brings it to the front;
// an open window comes forward unchanged. nullptr when nothing is registered under id.
QWidget* ShowChecker(std::string_view id);

// Shows a new window of the checker in place of an open one, which goes without a question
// (its design was asked about before): at its place, in front. nullptr when nothing is
// registered under id.
QWidget* ShowFreshChecker(std::string_view id);

// The open help window of that name (hidden or not); nullptr when none exists.
HelpWindow* FindHelp(std::string_view windowName);
// Creates the help window on first use and shows it, text and edits kept while it lives.
HelpWindow* ShowHelp(const form::HelpDefinition& help);

// Shows a window, restores it if minimised, raises and activates it.
void BringToFront(QWidget* window);

// A key of the window's own that no menu shows (F1, Ctrl+Q): it runs the action while the
// window is active, whichever of its controls has the focus. The name is its action's.
void AddWindowKey(QWidget* window, const char* name, const QKeySequence& keys,
                  std::function<void()> action);

// Ends the program at once; tests may put another action in its place (empty restores).
void ExitProgram();
void SetExitAction(std::function<void()> action);

// Ends the program when no window of it is visible any more (a help window hidden last).
void ExitIfNoWindowShown();

// Deletes every checker and help window still alive; main calls it after the event loop.
void DestroyAllWindows();

} // namespace springcheck::ui
