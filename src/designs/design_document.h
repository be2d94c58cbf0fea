// SPDX-License-Identifier: GPL-3.0-or-later
// The design a window shows, as a document: the file it came from or went to (none until it
// is opened or saved), its row there, whether the user changed it since, and what Save and
// Save As write. The window's front end asks the questions and tells the user; this side
// reads, decides and writes.
#pragma once

#include "designs/catalogue.h"
#include "designs/checker_description.h"
#include "files/safe_file.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace springcheck::designs {

// What a save would write, or why it writes nothing.
struct SaveDraft {
    std::string bytes; // the file's new text
    std::string fault; // when not empty: the design is not saved, and the whole message says why
};

class DesignDocument {
public:
    // Whether the design has a file: one it was opened from or saved to.
    bool held() const { return file_.has_value(); }
    // Of a held design: the file as it was named when opened or saved, made absolute; the
    // file as last read or written; the row of it that the window shows.
    const std::string& path() const { return path_; }
    const DesignCatalogue& file() const { return *file_; }
    const CatalogueRow& row() const { return file_->rows()[row_]; }
    // The row's line where its file holds more than one design, as the title names it; 0
    // for a file of one design or none.
    std::uint64_t shownLine() const;

    // The design now is `row` of `file`, read or written just now from `path`: unmodified.
    void hold(std::string path, DesignCatalogue file, std::size_t row);

    // The user changed the design; `typedDiameter` names the coil diameter box typed into,
    // where it was one. Only a held design is marked modified.
    void edited(std::string_view typedDiameter = {});
    bool modified() const { return modified_; }

    // Save, of a held design: its row in the file holding `shown` (the design as the window
    // shows it, one text per input column in CheckerColumns::inputs() order), every other
    // byte as it was.
    SaveDraft draftSave(const DesignValues& shown) const;
    // The file is no longer as last read or written (or cannot be read): saving over it
    // loses what changed there.
    bool changedOnDisk() const;
    // Save wrote `bytes` to the file: they are its text now, and the design is unmodified.
    void saved(std::string bytes, std::span<const CheckerDescription* const> checkers);

    // Save As: a file of its own holding `shown`, in the columns of `checker`.
    SaveDraft draftSaveAs(const CheckerDescription& checker, const DesignValues& shown) const;
    // Save As wrote `bytes` to `path` (made absolute): the design is held there now. False,
    // the document as it was, when the bytes do not read back as a file of designs.
    bool savedAs(std::string path, std::string bytes,
                 std::span<const CheckerDescription* const> checkers,
                 const CheckerDescription& checker);

private:
    std::string path_;
    std::optional<DesignCatalogue> file_;
    std::size_t row_ = 0; // in file_->rows()
    bool modified_ = false;
    // The coil diameter box the user typed last; the one a save gives where it can.
    std::string typedDiameter_;
};

// Writes a design file whole through `writer`, which puts it in place only once every byte
// is written. False with the whole message (the file as it was) when it cannot; `path` is
// the file as the user named it, as messages name it.
bool WriteDesignFile(const std::string& path, const std::string& bytes, files::FileWriter& writer,
                     std::string& message);

} // namespace springcheck::designs
