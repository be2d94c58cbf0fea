// SPDX-License-Identifier: GPL-3.0-or-later
// Designs in files for every checker window: the File menu's design commands, the file a
// window's design came from, the recent designs and the writer a save goes through. The
// window framework knows each checker's file columns only as registered here, by its
// definition, so it names no checker.
#pragma once

#include "designs/catalogue.h"
#include "files/safe_file.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class QWidget;

namespace springcheck::ui {

class CheckerWindow;

// The File menu's design items, by object name, above "&Copy to Clipboard".
inline constexpr std::string_view kOpenDesignItem = "mnuOpenDesign";
inline constexpr std::string_view kSaveDesignItem = "mnuSaveDesign";
inline constexpr std::string_view kSaveDesignAsItem = "mnuSaveDesignAs";
inline constexpr std::string_view kRecentDesignsItem = "mnuRecentDesigns";
// How many files the recent list keeps.
inline constexpr int kRecentDesigns = 8;

// Registers a checker's file columns; its windows open and save designs with them.
void RegisterDesignChecker(const designs::CheckerDescription& checker);
// Every registered checker, in the order of registration.
std::span<const designs::CheckerDescription* const> DesignCheckers();

// Opens a design of the file at start-up, or from a window that holds none of its own
// checker: the row that starts on `line` (0: the only one, or the one picked from the list),
// in the row's checker. `opener` is the checker a row without a Checker field belongs to.
// The window holding it, or nullptr once the reason is told.
CheckerWindow* OpenDesignFile(QWidget* parent, std::string_view opener, const QString& path,
                              std::uint64_t line = 0);

// The writer saves go through: SafeFile, unless a test put another in its place (a full
// disk); an empty function restores it.
using DesignWriterFactory = std::function<std::unique_ptr<files::FileWriter>()>;
void SetDesignWriterFactory(DesignWriterFactory factory);

// The recent designs, newest first, from the user's configuration.
QStringList RecentDesigns();

// The file a window's design came from, and the row of it.
struct DesignDocument {
    QString path;                                 // as opened or saved, absolute
    std::optional<designs::DesignCatalogue> file; // as last read or written
    std::size_t row = 0;                          // in file->rows()
};

} // namespace springcheck::ui
