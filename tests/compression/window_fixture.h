// Drives a real compression window the way a user does: clicks into a box, types, leaves
// it. Every test gets a fresh window and a fake platform that counts beeps and answers
// prompts.
#pragma once

#include "../support/fake_platform.h"
#include "compression/window.h"
#include "ui/checker_window.h"
#include "ui/shell.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace springcheck::compression::testing {

// The two worked examples: inputs in the order they are typed.
struct Entry {
    const char* box;
    const char* text;
};

inline constexpr Entry kImperialExample[] = {
    {"WirDia", "0.062"}, {"MenDia", "0.55"}, {"ActCls", "9"},    {"FreLng", "2.25"},
    {"LodLn1", "1.75"},  {"LodTl1", "10"},   {"LodLn2", "1.25"}, {"LodTl2", "5"},
};
inline constexpr Entry kMetricExample[] = {
    {"WirDia", "1.8"}, {"MenDia", "14.5"}, {"ActCls", "7"},  {"FreLng", "55"},
    {"LodLn1", "45"},  {"LodTl1", "10"},   {"LodLn2", "35"}, {"LodTl2", "8"},
};

class Window {
public:
    Window() {
        ui::RegisterChecker(kWindowId, []() -> QWidget* { return CreateCheckerWindow(); });
        window_ = qobject_cast<ui::CheckerWindow*>(ui::ShowChecker(kWindowId));
        window_->activateWindow();
        activated_ = QTest::qWaitForWindowActive(window_);
    }
    ~Window() {
        delete window_.data();
        ui::DestroyAllWindows();
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool active() const { return activated_; }
    ui::CheckerWindow* operator->() const { return window_; }
    ui::CheckerWindow* get() const { return window_; }
    CompState& state() const { return ModelOf(*window_).state(); }
    ui::FakePlatform& platform() { return platform_; }

    QLineEdit* box(const char* name) const { return window_->control<QLineEdit>(name); }
    QLabel* label(const char* name) const { return window_->control<QLabel>(name); }
    QRadioButton* option(const char* name) const { return window_->control<QRadioButton>(name); }
    QComboBox* list(const char* name) const { return window_->control<QComboBox>(name); }
    QString text(const char* name) const { return box(name)->text(); }
    QWidget* focused() const { return QApplication::focusWidget(); }

    // A mouse click into the box (the focus moves as it does for a user), all of its text
    // selected, so the first key typed replaces it.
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

private:
    ui::FakePlatform platform_;
    QPointer<ui::CheckerWindow> window_;
    bool activated_ = false;
};

inline const QColor kWhite(255, 255, 255);
inline const QColor kRed(255, 0, 0);
inline const QColor kBlack(0, 0, 0);
inline const QColor kHighlight(240, 255, 15);

} // namespace springcheck::compression::testing
