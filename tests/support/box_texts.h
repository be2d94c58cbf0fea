// SPDX-License-Identifier: GPL-3.0-or-later
// The text of every box on a checker window, by name, for comparing the whole window
// before and after.
#pragma once

#include "ui/checker_window.h"

#include <QLineEdit>
#include <QString>

#include <map>

namespace springcheck::ui::testing {

inline std::map<QString, QString> BoxTexts(const CheckerWindow& window) {
    std::map<QString, QString> texts;
    for (const QLineEdit* edit : window.clientArea()->findChildren<QLineEdit*>())
        texts[edit->objectName()] = edit->text();
    return texts;
}

} // namespace springcheck::ui::testing
