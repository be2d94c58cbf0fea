// SPDX-License-Identifier: GPL-3.0-or-later
// Where a CSV text can be cut between two records without parsing it, so that pieces of one
// file can be parsed on threads of their own. RFC 4180 quotes a field as a whole and doubles
// a quote within it, so a line break ends a record exactly where the quotes before it are
// even in number: a scan for quotes and line breaks finds the cuts, many times quicker than
// a parse. A line break is LF, CR LF or a lone CR, as the reader takes them. A text that is
// no well-formed CSV may be cut elsewhere; the piece that holds its first fault then fails
// to parse as the whole would, since every cut before that fault is a true one.
#pragma once

#include <cstddef>
#include <string_view>

namespace springcheck::files {

class RecordCut {
public:
    // Reads on through the bytes, which follow those read before, until `wanted` records
    // have ended; each record end counts `wanted` down. Returns how many bytes it read: up
    // to and with the line break that ended the last record wanted, or all of them.
    std::size_t take(std::string_view bytes, std::size_t& wanted);
    // True while the text read so far leaves a quoted field open.
    bool quoted() const { return quoted_; }

private:
    bool quoted_ = false;
    bool afterCr_ = false; // the last byte read was a CR outside quotes
};

} // namespace springcheck::files
