// SPDX-License-Identifier: GPL-3.0-or-later
// A test's switch of the whole program to a locale, for the texts that follow the user's
// regional settings and those that must not. Toolkit-free.
#pragma once

#include <clocale>
#include <locale>
#include <stdexcept>

namespace springcheck::testing {

// Switches the whole program to a locale and back to "C", as Qt's start-up does.
class GlobalLocale {
public:
    explicit GlobalLocale(const char* name) {
        if (std::setlocale(LC_ALL, name) == nullptr) return;
        try {
            std::locale::global(std::locale(name));
            active_ = true;
        } catch (const std::runtime_error&) {
            std::setlocale(LC_ALL, "C");
        }
    }
    ~GlobalLocale() {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
    GlobalLocale(const GlobalLocale&) = delete;
    GlobalLocale& operator=(const GlobalLocale&) = delete;
    bool active() const { return active_; }

private:
    bool active_ = false;
};

} // namespace springcheck::testing
