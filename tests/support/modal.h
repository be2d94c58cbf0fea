// SPDX-License-Identifier: GPL-3.0-or-later
// Answering the real platform's modal dialogs from a test: a short timer waits for the next
// modal dialog of a type and hands it to an action while its exec() runs.
#pragma once

#include "ui/platform.h"

#include <QApplication>
#include <QTimer>

#include <functional>

namespace springcheck::ui::testing {

// Waits for the next modal dialog of type T and hands it to the action.
template <typename T> void WhenModal(std::function<void(T*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(dialog);
        }
    });
    timer->start();
}

// The real platform in place of the test's fake while it lives; the fake comes back after.
class RealPlatformScope {
public:
    explicit RealPlatformScope(Platform& fake) : fake_(fake) { SetPlatform(nullptr); }
    ~RealPlatformScope() { SetPlatform(&fake_); }
    RealPlatformScope(const RealPlatformScope&) = delete;
    RealPlatformScope& operator=(const RealPlatformScope&) = delete;

private:
    Platform& fake_;
};

} // namespace springcheck::ui::testing
