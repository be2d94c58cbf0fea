// SPDX-License-Identifier: GPL-3.0-or-later
// A catalogue's designs as its list shows them: the line each starts on, the file's own
// columns (part numbers, notes), then the main inputs; read from the catalogue itself.
#pragma once

#include "ui/platform.h"

#include <cstddef>
#include <vector>

namespace springcheck::designs {
class DesignCatalogue;
}

namespace springcheck::ui {

class CatalogueList final : public DesignList {
public:
    explicit CatalogueList(const designs::DesignCatalogue& file);

    int rows() const override;
    int columns() const override;
    QString header(int column) const override;
    QString text(int row, int column) const override;
    QString widest(int column) const override;

private:
    const designs::DesignCatalogue& file_;
    std::vector<std::size_t> shown_; // the file's columns after Line
};

} // namespace springcheck::ui
