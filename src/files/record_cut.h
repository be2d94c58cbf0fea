// SPDX-License-Identifier: GPL-3.0-or-later
// Where a CSV text can be cut between two records without parsing it, so that pieces of one
// file can be parsed on threads of their own. RFC 4180 quotes a field as a whole and doubles
// a quote within it, so a line feed ends a record exactly where the quotes before it are
// even in number: a scan for quotes and line feeds finds the cut, many times quicker than a
// parse. A file that is no well-formed CSV may be cut elsewhere; its pieces then fail to
// parse, as the whole would.
#pragma once

#include <cstddef>
#include <string_view>

namespace springcheck::files {

class RecordCut {
public:
    // Reads the next bytes of the text. Returns the length of their start that ends just
    // after the last line feed outside quotes, counted from the start of these bytes, or 0
    // when none does.
    std::size_t lastEnd(std::string_view bytes);
    // The length of the start of the bytes up to and with the first line feed outside quotes,
    // or 0 when there is none; the state reads on from there.
    std::size_t firstEnd(std::string_view bytes);
    // True while the text read so far leaves a quoted field open.
    bool quoted() const { return quoted_; }

private:
    bool quoted_ = false;
};

} // namespace springcheck::files
