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

// What the user must be asked before a save writes: nothing, or what it would lose.
enum class SaveQuestion {
    None,
    FileDeleted, // the file is gone: saving writes it again, losing nothing
    LineChanged, // the design's own line changed on disk: saving over it loses that change
    FileChanged, // the file changed and no line holds the design: saving over it loses it all
};

// What a save would write, or why it writes nothing.
struct SaveDraft {
    std::string bytes; // the file's new text
    std::string fault; // when not empty: the design is not saved, and the whole message says why
    SaveQuestion question = SaveQuestion::None; // to ask before writing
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
    // `shown` is the design as the window shows it now (see draftSave); a value still the
    // same at the next save was not changed by the user, and its field keeps its bytes.
    void hold(std::string path, DesignCatalogue file, std::size_t row, DesignValues shown = {});

    // The user changed the design; `typedDiameter` names the coil diameter box typed into,
    // where it was one. Only a held design is marked modified.
    void edited(std::string_view typedDiameter = {});
    bool modified() const { return modified_; }

    // Save, of a held design: its row in the file holding `shown` (the design as the window
    // shows it, one text per input column in CheckerColumns::inputs() order). The row goes
    // into the file as it now is, found by its line and its bytes as last read or written, so
    // every other byte is kept as it now is; a field whose value is still as held keeps its
    // bytes. The draft is the one saved() then takes; its question is asked first.
    // `checkers` read the file as it now is.
    SaveDraft draftSave(const DesignValues& shown,
                        std::span<const CheckerDescription* const> checkers);
    // The file is no longer as last read or written (or cannot be read): saving over it
    // loses what changed there.
    bool changedOnDisk() const;
    // Save wrote `bytes` to the file: they are its text now, and the design is unmodified.
    void saved(std::string bytes, std::span<const CheckerDescription* const> checkers);

    // Save As: a file of its own holding `shown`, in the columns of `checker`, with a held
    // row's own columns (its part number, its notes).
    SaveDraft draftSaveAs(const CheckerDescription& checker, const DesignValues& shown);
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
    // The design as shown when last read or written.
    DesignValues heldShown_;
    // What the last draft was made from: the file's rows and the record the design went
    // into, and the design shown.
    struct Drafted {
        std::size_t rows = 0;
        std::size_t record = 0;
        DesignValues shown;
    };
    Drafted drafted_;
};

// Writes a design file whole through `writer`, which puts it in place only once every byte
// is written. False with the whole message (the file as it was) when it cannot, naming the
// folder where that is what cannot be written; `path` is the file as the user named it, as
// messages name it.
bool WriteDesignFile(const std::string& path, const std::string& bytes, files::FileWriter& writer,
                     std::string& message);

} // namespace springcheck::designs
