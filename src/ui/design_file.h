// SPDX-License-Identifier: GPL-3.0-or-later
// Designs in files for every checker window: each window's design commands (the File menu's
// design items, the question before a modified design is left, a dropped file), opening a
// file's design in its checker's window, the recent designs and the writer a save goes
// through. The design itself is a designs::DesignDocument, toolkit-free; the commands ask
// and tell the user and keep the window's title and modified mark in step with it. The
// window framework knows each checker's file columns only as registered here, by its
// definition, so it names no checker.
#pragma once

#include "designs/catalogue.h"
#include "designs/design_document.h"
#include "files/safe_file.h"
#include "form/checker_definition.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QAction;
class QMenu;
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

// The design commands of one checker window: Open Design, Save Design, Save Design As and
// Recent Designs, and the question before a modified design is left. A child of the window,
// which it watches for a dropped file and for being closed; the window tells it of the
// user's edits and gives the design as it shows it.
class DesignCommands final : public QObject {
public:
    // The design as the window shows it, one text per input column of `columns`.
    using ShownDesign =
        std::function<designs::DesignValues(const designs::CheckerColumns& columns)>;

    DesignCommands(QWidget& window, const form::CheckerDefinition& definition, ShownDesign shown);

    // Adds the design items to the File menu, above the others; gives them by name.
    std::vector<std::pair<std::string_view, QAction*>> addItems(QMenu* file);

    // Opens a design of the file in the row's checker: the row that starts on `line`, or with
    // 0 the only one or the one picked from the list. False, the window and its design
    // unchanged, once the reason is told.
    bool open(const QString& path, std::uint64_t line = 0);
    bool save();
    bool saveAs();
    // With a modified design from a file, asks Save, Discard or Cancel: true to go on.
    bool mayLeave();

    // The window now holds the design of that file: its name in the title, not modified.
    void hold(const QString& path, designs::DesignCatalogue file, std::size_t row);
    // The user changed the design (designs::DesignDocument::edited).
    void edited(std::string_view typedDiameter = {});

    // The file the window's design came from or went to; empty when none.
    QString path() const;
    const designs::DesignDocument& document() const { return document_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Open Design...: asks for the file, starting from the design's own or the latest one.
    void openChosen();
    // A save's bytes to `path`, as the user named it; false once the reason is told.
    bool write(const QString& path, const std::string& bytes);
    // The held design's file and line in the window's title; not modified.
    void showHeld();
    // The held design as the title and the questions name it: FILE, or FILE:LINE in a
    // file of several designs.
    QString shownName() const;
    // The checker registered with the window's definition; nullptr when none is.
    const designs::CheckerDescription* checker() const;

    QWidget& window_;
    const form::CheckerDefinition& definition_;
    ShownDesign shown_;
    designs::DesignDocument document_;
};

} // namespace springcheck::ui
