// SPDX-License-Identifier: GPL-3.0-or-later
#include "designs/design_document.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace springcheck::designs {

namespace {

constexpr std::string_view kNotSaved = "The design was not saved: ";

SaveDraft Fault(std::string why) {
    return {{}, std::string(kNotSaved) + why};
}

// Where a save puts the design's row: into the file as it now is where that still holds the
// record as last read or written, else into the file as last read or written.
struct SaveTarget {
    // The file as it now is, where it reads; on the heap, as `file` and `row` may point in.
    std::unique_ptr<DesignCatalogue> now;
    const DesignCatalogue* file = nullptr;
    const CatalogueRow* row = nullptr;
    SaveQuestion question = SaveQuestion::None;
    bool keepUntouched = true; // false where the line changed: the user's view of it is old
};

SaveTarget FindSaveTarget(const std::string& path, const DesignCatalogue& held,
                          const CatalogueRow& row,
                          std::span<const CheckerDescription* const> checkers) {
    SaveTarget target;
    target.file = &held;
    target.row = &row;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 && errno == ENOENT) {
        target.question = SaveQuestion::FileDeleted;
        return target;
    }
    std::string onDisk;
    std::string error;
    if (ReadDesignFile(path, onDisk, error) && onDisk == held.bytes()) return target;
    std::string message;
    if (error.empty())
        if (std::optional<DesignCatalogue> now =
                DesignCatalogue::Parse(path, std::move(onDisk), checkers, *row.checker, message))
            target.now = std::make_unique<DesignCatalogue>(std::move(*now));
    if (target.now) {
        if (const CatalogueRow* same =
                target.now->findRecord(row.line, held.recordBytes(row), *row.checker)) {
            target.file = target.now.get();
            target.row = same;
            return target;
        }
        if (const CatalogueRow* at = target.now->rowAt(row.line);
            at != nullptr && at->checker == row.checker) {
            target.file = target.now.get();
            target.row = at;
            target.question = SaveQuestion::LineChanged;
            target.keepUntouched = false;
            return target;
        }
    }
    target.question = SaveQuestion::FileChanged;
    return target;
}

} // namespace

std::uint64_t DesignDocument::shownLine() const {
    return held() && file_->rows().size() > 1 ? row().line : 0;
}

void DesignDocument::hold(std::string path, DesignCatalogue file, std::size_t row,
                          DesignValues shown) {
    path_ = std::move(path);
    file_ = std::move(file);
    row_ = row;
    heldShown_ = std::move(shown);
    modified_ = false;
}

void DesignDocument::edited(std::string_view typedDiameter) {
    if (!typedDiameter.empty()) typedDiameter_ = typedDiameter;
    if (held()) modified_ = true;
}

SaveDraft DesignDocument::draftSave(const DesignValues& shown,
                                    std::span<const CheckerDescription* const> checkers) {
    const CatalogueRow& heldRow = row();
    SaveTarget target = FindSaveTarget(path_, *file_, heldRow, checkers);
    std::string missing;
    const auto toSave = [&](const SaveTarget& to) {
        const CheckerColumns& columns = to.file->columns(*to.row);
        missing.clear();
        // The coil diameter the user typed, else the one the row gave, stays the one it
        // gives, where it can.
        return DesignToSave(columns, shown, to.file->present(*to.row), missing,
                            !typedDiameter_.empty()
                                ? std::string_view(typedDiameter_)
                                : GivenDiameter(columns, to.file->values(*to.row)));
    };
    DesignValues saved = toSave(target);
    // A changed line that cannot hold the design: the whole file is offered in its place.
    if (!missing.empty() && target.question == SaveQuestion::LineChanged) {
        target = SaveTarget{nullptr, &*file_, &heldRow, SaveQuestion::FileChanged, true};
        saved = toSave(target);
    }
    const DesignCatalogue& file = *target.file;
    const CatalogueRow& row = *target.row;
    const CheckerColumns& columns = file.columns(row);
    if (const std::string faults = CheckValues(columns, saved); !faults.empty())
        return Fault(faults);
    if (!missing.empty())
        return Fault(path_ + " has no column " + missing +
                     ", so its row cannot hold the design. Save Design As... saves it to a file "
                     "of its own.");
    // The values the user left as they were read or written keep their fields' bytes.
    std::vector<bool> untouched(shown.size(), false);
    if (target.keepUntouched && heldShown_.size() == shown.size())
        for (std::size_t k = 0; k < shown.size(); ++k) untouched[k] = shown[k] == heldShown_[k];
    drafted_ = {file.rows().size(), row.record, shown};
    return {file.withRow(row, saved, untouched), {}, target.question};
}

bool DesignDocument::changedOnDisk() const {
    std::string onDisk;
    std::string error;
    return !ReadDesignFile(path_, onDisk, error) || onDisk != file_->bytes();
}

void DesignDocument::saved(std::string bytes,
                           std::span<const CheckerDescription* const> checkers) {
    std::string message;
    std::optional<DesignCatalogue> again =
        DesignCatalogue::Parse(path_, std::move(bytes), checkers, *row().checker, message);
    // The row keeps its record in the file as written; bytes that hold other rows than the
    // draft's are not taken as the file's text.
    if (again && again->rows().size() == drafted_.rows) {
        const auto& rows = again->rows();
        const auto it = std::find_if(rows.begin(), rows.end(), [this](const CatalogueRow& r) {
            return r.record == drafted_.record;
        });
        if (it != rows.end()) {
            row_ = std::size_t(it - rows.begin());
            file_ = std::move(again);
        }
    }
    heldShown_ = drafted_.shown;
    modified_ = false;
}

SaveDraft DesignDocument::draftSaveAs(const CheckerDescription& checker,
                                      const DesignValues& shown) {
    const CheckerColumns columns(checker);
    std::string missing;
    std::string_view preferred = typedDiameter_;
    if (preferred.empty() && held() && row().checker == &checker)
        preferred = GivenDiameter(columns, file_->values(row()));
    const DesignValues saved = DesignToSave(
        columns, shown, std::vector<bool>(columns.inputs().size(), true), missing, preferred);
    if (const std::string faults = CheckValues(columns, saved); !faults.empty())
        return Fault(faults);
    // A catalogue row's own columns (its part number, its notes) go with it.
    std::vector<OwnField> own;
    if (held())
        for (const std::size_t k : file_->ownColumns())
            own.push_back({file_->header()[k], std::string(file_->field(row(), k))});
    drafted_ = {1, 1, shown};
    return {SingleDesignFile(columns, saved, own), {}};
}

bool DesignDocument::savedAs(std::string path, std::string bytes,
                             std::span<const CheckerDescription* const> checkers,
                             const CheckerDescription& checker) {
    std::string message;
    std::optional<DesignCatalogue> file =
        DesignCatalogue::Parse(path, std::move(bytes), checkers, checker, message);
    if (!file) return false;
    hold(std::move(path), std::move(*file), 0, drafted_.shown);
    return true;
}

bool WriteDesignFile(const std::string& path, const std::string& bytes, files::FileWriter& writer,
                     std::string& message) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        message = std::string(kNotSaved) + path + " is not a regular file.";
        return false;
    }
    std::string error;
    if (!files::WriteWhole(writer, path, bytes, error)) {
        // A folder the user cannot write is no fault of the file.
        std::error_code ignored;
        const std::string folder =
            std::filesystem::absolute(path, ignored).parent_path().string();
        if (access(folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS)) {
            message = std::string(kNotSaved) + "the folder " + folder + " cannot be written to (" +
                      std::strerror(errno) +
                      "). Save Design As... saves it in another folder. The file is as it was.";
            return false;
        }
        message = std::string(kNotSaved) + error + ". The file is as it was.";
        return false;
    }
    return true;
}

} // namespace springcheck::designs
