// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start_designs.h"

#include "ui/checker_window.h"
#include "ui/design_file.h"
#include "ui/platform.h"
#include "ui/shell.h"
#include "ui/text.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <map>
#include <string>

namespace springcheck::app {

// Works out which file and line each argument means, then opens the designs in order and
// remembers, per checker definition, which argument is showing. The file system decides how colons
// are read, so the same text can split differently once a file of that name exists. A bad line
// number is told and skipped; only an unknown checker ends the start.
DesignArgument SplitDesignArgument(const QString& argument) {
    if (QFileInfo::exists(argument)) return {argument, 0, {}};
    // The longest name before a colon that is a file: "a:b.csv:3" may be a file "a:b.csv".
    for (qsizetype colon = argument.lastIndexOf(QLatin1Char(':')); colon > 0;
         colon = argument.lastIndexOf(QLatin1Char(':'), colon - 1)) {
        // For "a:b.csv:3" this tries "a:b.csv" with tail "3" first, then "a" with tail "b.csv:3",
        // which is no line number.
        const QString file = argument.left(colon);
        if (!QFileInfo::exists(file)) continue;
        const QString tail = argument.mid(colon + 1);
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        bool ok = false;
        // The pattern comes first because toULongLong alone would accept surrounding spaces; ok is
        // false when the digits overflow 64 bits.
        const std::uint64_t line = digits.match(tail).hasMatch() ? tail.toULongLong(&ok) : 0;
        if (ok && line > 0) return {file, line, {}};
        return {file, 0, tail};
    }
    return {argument, 0, {}};
}

int StartWindows(const CommandLineAnswer& answer, std::string_view firstChecker) {
    std::string first(firstChecker);
    if (!answer.checker.isEmpty()) {
        std::string names;
        bool known = false;
        const auto checkers = ui::DesignCheckers();
        for (std::size_t k = 0; k < checkers.size(); ++k) {
            known = known || answer.checker.toStdString() == checkers[k]->id;
            // Three ids come out as "compression, tension or torsion".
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
    // Which argument each checker shows, and those a later one replaced.
    std::map<const form::CheckerDefinition*, QString> shownBy;
    QStringList replaced;
    for (const QString& file : answer.files) {
        const DesignArgument design = SplitDesignArgument(file);
        if (!design.notLine.isEmpty()) {
            ui::CurrentPlatform().tellFailure(
                nullptr, QStringLiteral("Open Design"),
                QStringLiteral("%1: \"%2\" is not a line number: name a design by its file, "
                               "or by its file and the line it starts on (FILE:LINE, from 1)")
                    .arg(file, design.notLine));
            continue;
        }
        ui::CheckerWindow* window = ui::OpenDesignFile(nullptr, first, design.path, design.line);
        // A file that did not open is not recorded, so it never counts as replacing an earlier
        // one.
        if (window == nullptr) continue;
        opened = true;
        // A checker's first file finds an empty entry here. With a.csv, b.csv and c.csv in one
        // checker, replaced gets a.csv, then b.csv.
        QString& shown = shownBy[&window->definition()];
        if (!shown.isEmpty()) replaced << shown;
        shown = file;
    }
    if (!replaced.isEmpty()) {
        ui::CurrentPlatform().tellFailure(
            nullptr, QStringLiteral("Open Design"),
            QStringLiteral("Not opened: %1. Each checker holds one design at a time, and a "
                           "later file on the command line took its place; open the others "
                           "with Open Design.")
                .arg(replaced.join(QStringLiteral(", "))));
    }
    // The checker asked for comes first; without files, or when none opened, it is shown.
    if (!opened || !answer.checker.isEmpty()) ui::ShowChecker(first);
    // Files that failed to open still give 0, as main would end the program on any other status.
    return 0;
}

} // namespace springcheck::app
