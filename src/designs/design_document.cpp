// SPDX-License-Identifier: GPL-3.0-or-later
#include "designs/design_document.h"

#include <sys/stat.h>

#include <utility>
#include <vector>

namespace springcheck::designs {

namespace {

constexpr std::string_view kNotSaved = "The design was not saved: ";

SaveDraft Fault(std::string why) {
    return {{}, std::string(kNotSaved) + why};
}

} // namespace

std::uint64_t DesignDocument::shownLine() const {
    return held() && file_->rows().size() > 1 ? row().line : 0;
}

void DesignDocument::hold(std::string path, DesignCatalogue file, std::size_t row) {
    path_ = std::move(path);
    file_ = std::move(file);
    row_ = row;
    modified_ = false;
}

void DesignDocument::edited(std::string_view typedDiameter) {
    if (!typedDiameter.empty()) typedDiameter_ = typedDiameter;
    if (held()) modified_ = true;
}

SaveDraft DesignDocument::draftSave(const DesignValues& shown) const {
    const DesignCatalogue& file = *file_;
    const CatalogueRow& row = this->row();
    const CheckerColumns& columns = file.columns(row);
    std::string missing;
    // The coil diameter the user typed, else the one the row gave, stays the one it gives,
    // where it can.
    const DesignValues saved = DesignToSave(
        columns, shown, file.present(row), missing,
        !typedDiameter_.empty() ? std::string_view(typedDiameter_)
                                : GivenDiameter(columns, file.values(row)));
    if (const std::string faults = CheckValues(columns, saved); !faults.empty())
        return Fault(faults);
    if (!missing.empty())
        return Fault(path_ + " has no column " + missing +
                     ", so its row cannot hold the design. Save Design As... saves it to a file "
                     "of its own.");
    return {file.withRow(row, saved), {}};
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
    if (again && again->rows().size() == file_->rows().size()) file_ = std::move(again);
    modified_ = false;
}

SaveDraft DesignDocument::draftSaveAs(const CheckerDescription& checker,
                                      const DesignValues& shown) const {
    const CheckerColumns columns(checker);
    std::string missing;
    std::string_view preferred = typedDiameter_;
    if (preferred.empty() && held() && row().checker == &checker)
        preferred = GivenDiameter(columns, file_->values(row()));
    const DesignValues saved = DesignToSave(
        columns, shown, std::vector<bool>(columns.inputs().size(), true), missing, preferred);
    if (const std::string faults = CheckValues(columns, saved); !faults.empty())
        return Fault(faults);
    return {SingleDesignFile(columns, saved), {}};
}

bool DesignDocument::savedAs(std::string path, std::string bytes,
                             std::span<const CheckerDescription* const> checkers,
                             const CheckerDescription& checker) {
    std::string message;
    std::optional<DesignCatalogue> file =
        DesignCatalogue::Parse(path, std::move(bytes), checkers, checker, message);
    if (!file) return false;
    hold(std::move(path), std::move(*file), 0);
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
        message = std::string(kNotSaved) + error + ". The file is as it was.";
        return false;
    }
    return true;
}

} // namespace springcheck::designs
