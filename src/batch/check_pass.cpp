// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/check_pass.h"

#include "designs/delimiter_hint.h"

#include <algorithm>
#include <span>

namespace springcheck::batch {

using namespace designs;

// Takes the reader's fields and records one by one: the first record becomes the layout, and later
// ones that are not blank are checked against it until the pass stops. A placed pass keeps each
// field with its position, so that a fault can be told where it is; an unplaced one packs the
// row's text into one string and asks only for a verdict. field() gathers a row, and endRecord()
// judges it and clears the row's state for the next.
void CheckPass::field(std::string_view text, files::TextPosition at) {
    if (stopped_) return;
    if (!layout_) {
        header_.push_back({std::string(text), at});
        return;
    }
    if (count_ == 0) line_ = at.line;
    if (blank_ && !Trimmed(text).empty()) blank_ = false;
    if (!placed_) {
        if (count_ < layout_->size()) {
            fields_ += text;
            ends_.push_back(fields_.size());
        }
        ++count_;
        return;
    }
    // Past the header's count only the first extra field is kept, for its place.
    if (count_ <= layout_->size()) {
        // Slots are reused from row to row, so row_ never holds more than the layout's size plus
        // one.
        if (row_.size() <= count_) row_.emplace_back();
        row_[count_].text.assign(text);
        row_[count_].at = at;
    }
    ++count_;
}

void CheckPass::endRecord(files::TextPosition at) {
    if (stopped_) return;
    if (!layout_) {
        layout_.emplace(columns_, header_, errors_, SpellingOf(options_));
        header_.clear();
        return;
    }
    if (blank_) {
        ++blankRows_;
    } else if (placed_) {
        // A shorter row leaves older fields in the slots after it, so the span is cut to this
        // row's own.
        const std::size_t kept = std::min(count_, layout_->size() + 1);
        layout_->check(std::span<const Field>(row_.data(), kept), count_, at, errors_);
        ++rows_;
    } else {
        // The same verdict as check(), from the fields as they were read.
        views_.clear();
        // Fields "ab" and "c" are kept as "abc" with ends 2 and 3, which gives the views [0, 2)
        // and [2, 3).
        for (std::size_t k = 0, start = 0; k < ends_.size(); start = ends_[k++])
            views_.push_back(std::string_view(fields_).substr(start, ends_[k] - start));
        if (count_ != layout_->size() || !layout_->passes(views_)) errors_.error(at, "a fault");
        ++rows_;
    }
    fields_.clear();
    ends_.clear();
    count_ = 0;
    blank_ = true;
    if (errors_.count() >= (placed_ ? options_.stopAfter : 1)) {
        stopped_ = true;
        errors_.stoppedAt(line_);
    }
}

std::string CheckPass::explained(const files::CsvError& error) const {
    if (!layout_ && error.afterQuote != 0)
        if (std::string hint =
                designs::QuotedHeaderDelimiterHint(error.afterQuote, options_.spelling.delimiter);
            !hint.empty())
            return hint;
    return error.message;
}

} // namespace springcheck::batch
