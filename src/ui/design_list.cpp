// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design_list.h"

#include "designs/catalogue.h"
#include "ui/text.h"

namespace springcheck::ui {

// Serves a catalogue's designs as a table, reading each cell from the catalogue when asked. The
// catalogue is held by reference, so it must outlive this list. Column 0 is the line number; a
// later column c stands for the file's column shown_[c - 1], a mapping fixed here that the other
// methods share.
CatalogueList::CatalogueList(const designs::DesignCatalogue& file)
    : file_(file), shown_(file.ownColumns()) {
    const std::vector<std::size_t> main = file.mainColumns();
    shown_.insert(shown_.end(), main.begin(), main.end());
}

int CatalogueList::rows() const {
    return int(file_.rows().size());
}

int CatalogueList::columns() const {
    // One more for Line: two own and three main columns give 6.
    return int(shown_.size()) + 1;
}

QString CatalogueList::header(int column) const {
    return column == 0 ? QStringLiteral("Line")
                       : ToQString(file_.header()[shown_[std::size_t(column - 1)]]);
}

QString CatalogueList::text(int row, int column) const {
    const designs::CatalogueRow& design = file_.rows()[std::size_t(row)];
    if (column == 0) return QString::number(design.line);
    return ToQString(file_.field(design, shown_[std::size_t(column - 1)]));
}

QString CatalogueList::widest(int column) const {
    // Relies on the rows standing in file order, so that the last line number has the most digits.
    if (column == 0)
        return file_.rows().empty() ? QString() : QString::number(file_.rows().back().line);
    // The longest in bytes: a fair measure of the widest, found without a conversion per row.
    const std::size_t k = shown_[std::size_t(column - 1)];
    std::string_view longest;
    for (const designs::CatalogueRow& design : file_.rows()) {
        const std::string_view text = file_.field(design, k);
        // On a tie the first text stays; without rows the result is empty. The header is not
        // measured.
        if (text.size() > longest.size()) longest = text;
    }
    return ToQString(longest);
}

} // namespace springcheck::ui
