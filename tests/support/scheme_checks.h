// SPDX-License-Identifier: GPL-3.0-or-later
// What the Colors command must have left on a checker window: the chosen colour on the
// window, on the caption labels 0 to last and on the named controls (option buttons show
// it in their button role).
#pragma once

#include "ui/checker_window.h"

#include <QColor>
#include <QRadioButton>
#include <QString>

#include <initializer_list>

namespace springcheck::ui::testing {

// The first control that does not show the colour, described; empty when all do. The
// focused control is left out: it shows the highlight.
inline QString MissingSchemeColour(const CheckerWindow& window, const QColor& chosen, int last,
                                   std::initializer_list<const char*> named) {
    auto check = [&](QWidget* widget, const QString& name) -> QString {
        if (widget == nullptr) return name + QStringLiteral(" is missing");
        if (widget->hasFocus()) return {};
        const bool option = qobject_cast<QRadioButton*>(widget) != nullptr;
        const QColor shown = widget->palette().color(option ? QPalette::Button : QPalette::Window);
        if (shown != chosen) return name + QStringLiteral(" shows ") + shown.name();
        if (!option && widget != window.clientArea() && !widget->autoFillBackground() &&
            widget->metaObject()->className() == QByteArray("QLabel"))
            return name + QStringLiteral(" does not paint its background");
        return {};
    };
    QString missing = check(window.clientArea(), QStringLiteral("the window"));
    for (int i = 0; i <= last && missing.isEmpty(); ++i) {
        const QString name = QStringLiteral("Label1(%1)").arg(i);
        missing = check(window.control(name.toStdString()), name);
    }
    for (const char* name : named) {
        if (!missing.isEmpty()) break;
        missing = check(window.control(name), QString::fromLatin1(name));
    }
    return missing;
}

} // namespace springcheck::ui::testing
