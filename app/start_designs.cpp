// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start_designs.h"

#include "ui/checker_window.h"
#include "ui/design_file.h"
#include "ui/shell.h"
#include "ui/text.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <string>

namespace springcheck::app {

DesignArgument SplitDesignArgument(const QString& argument) {
    if (QFileInfo::exists(argument)) return {argument, 0};
    static const QRegularExpression withLine(QStringLiteral("^(.+):([0-9]+)$"));
    const QRegularExpressionMatch match = withLine.match(argument);
    if (!match.hasMatch() || !QFileInfo::exists(match.captured(1))) return {argument, 0};
    bool ok = false;
    const std::uint64_t line = match.captured(2).toULongLong(&ok);
    return ok ? DesignArgument{match.captured(1), line} : DesignArgument{argument, 0};
}

int StartWindows(const CommandLineAnswer& answer, std::string_view firstChecker) {
    std::string first(firstChecker);
    if (!answer.checker.isEmpty()) {
        std::string names;
        bool known = false;
        const auto checkers = ui::DesignCheckers();
        for (std::size_t k = 0; k < checkers.size(); ++k) {
            known = known || answer.checker.toStdString() == checkers[k]->id;
            names += (k == 0 ? "" : k + 1 == checkers.size() ? " or " : ", ") +
                     std::string(checkers[k]->id);
        }
        if (!known) {
            std::fprintf(stderr, "springcheck: unknown checker '%s'; it is %s.\n",
                         answer.checker.toLocal8Bit().constData(), names.c_str());
            return 1;
        }
        first = answer.checker.toStdString();
    }
    bool opened = false;
    for (const QString& file : answer.files) {
        const DesignArgument design = SplitDesignArgument(file);
        opened = ui::OpenDesignFile(nullptr, first, design.path, design.line) != nullptr || opened;
    }
    // The checker asked for comes first; without files, or when none opened, it is shown.
    if (!opened || !answer.checker.isEmpty()) ui::ShowChecker(first);
    return 0;
}

} // namespace springcheck::app
