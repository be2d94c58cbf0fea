// SPDX-License-Identifier: GPL-3.0-or-later
// Drives a real checker window the way a user does: clicks into a box, types, leaves it.
// Every driver gets a fresh window, shown through the shell under its id, and a fake
// platform that counts beeps and answers prompts.
#pragma once

#include "fake_platform.h"
#include "test_colors.h"
#include "ui/checker_window.h"
#include "ui/shell.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <string_view>

namespace springcheck::ui::testing {

// An input as the user types it: the box, then its text.
struct Entry {
    const char* box;
    const char* text;
};

class WindowDriver {
public:
    WindowDriver(std::string_view id, CheckerFactory factory) {
        RegisterChecker(id, std::move(factory));
        window_ = qobject_cast<CheckerWindow*>(ShowChecker(id));
        window_->activateWindow();
        activated_ = QTest::qWaitForWindowActive(window_);
    }
    ~WindowDriver() {
        delete window_.data();
        DestroyAllWindows();
    }
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    bool active() const { return activated_; }
    CheckerWindow* operator->() const { return window_; }
    CheckerWindow* get() const { return window_; }
    FakePlatform& platform() { return platform_; }

    QLineEdit* box(const char* name) const { return window_->control<QLineEdit>(name); }
    QLabel* label(const char* name) const { return window_->control<QLabel>(name); }
    QRadioButton* option(const char* name) const { return window_->control<QRadioButton>(name); }
    QComboBox* list(const char* name) const { return window_->control<QComboBox>(name); }
    QString text(const char* name) const { return box(name)->text(); }
    QWidget* focused() const { return QApplication::focusWidget(); }

    // A mouse click on the control (the focus moves as it does for a user); in a box, all of
    // its text is then selected, so the first key typed replaces it.
    void click(const char* name) {
        QWidget* widget = window_->control(name);
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, widget->height() / 2));
        QCoreApplication::processEvents(); // deferred focus moves
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
    }
    void type(const char* name, const char* text) {
        click(name);
        QTest::keyClicks(focused(), QString::fromLatin1(text));
    }
    void erase(const char* name) {
        click(name);
        QTest::keyClick(focused(), Qt::Key_Backspace);
    }
    // Leaves the focused control with Tab; deferred focus moves run before it returns.
    void tab() {
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    void enter(const Entry* begin, const Entry* end) {
        for (const Entry* e = begin; e != end; ++e) type(e->box, e->text);
        tab();
    }
    template <std::size_t N> void enter(const Entry (&entries)[N]) { enter(entries, entries + N); }

    // Text and background colours a box shows.
    QColor fore(const char* name) const { return box(name)->palette().color(QPalette::Text); }
    QColor back(const char* name) const { return box(name)->palette().color(QPalette::Base); }
    // Background an option button or label shows.
    QColor optionBack(const char* name) const {
        return window_->control(name)->palette().color(QPalette::Button);
    }

private:
    FakePlatform platform_;
    QPointer<CheckerWindow> window_;
    bool activated_ = false;
};

} // namespace springcheck::ui::testing
