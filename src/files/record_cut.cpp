// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/record_cut.h"

#include <cstring>

namespace springcheck::files {

namespace {

// The next quote or line feed at or after `from`, or `size`.
std::size_t NextMark(const char* data, std::size_t from, std::size_t size) {
    for (std::size_t k = from; k < size; ++k)
        if (data[k] == '"' || data[k] == '\n') return k;
    return size;
}

} // namespace

std::size_t RecordCut::lastEnd(std::string_view bytes) {
    std::size_t end = 0;
    const char* data = bytes.data();
    for (std::size_t k = 0; k < bytes.size();) {
        if (quoted_) {
            // Inside quotes only the closing quote counts: a line feed is data.
            const void* quote = std::memchr(data + k, '"', bytes.size() - k);
            if (quote == nullptr) break;
            k = std::size_t(static_cast<const char*>(quote) - data) + 1;
            quoted_ = false;
            continue;
        }
        k = NextMark(data, k, bytes.size());
        if (k == bytes.size()) break;
        if (data[k] == '"')
            quoted_ = true;
        else
            end = k + 1;
        ++k;
    }
    return end;
}

std::size_t RecordCut::firstEnd(std::string_view bytes) {
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        if (bytes[k] == '"')
            quoted_ = !quoted_;
        else if (bytes[k] == '\n' && !quoted_)
            return k + 1;
    }
    return 0;
}

} // namespace springcheck::files
