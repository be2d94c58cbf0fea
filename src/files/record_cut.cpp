// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/record_cut.h"

#include <cstring>

namespace springcheck::files {

std::size_t RecordCut::take(std::string_view bytes, std::size_t& wanted) {
    const char* data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t k = 0;
    // A CR that ended the bytes before: an LF after it belongs to its line break; anything
    // else starts the next record, so the record ended with the CR.
    if (afterCr_ && size > 0) {
        afterCr_ = false;
        if (data[0] == '\n') {
            k = 1;
        }
        // Ended, either way; the CR's record was not counted yet.
        if (wanted > 0 && --wanted == 0) return k;
    }
    while (k < size && wanted > 0) {
        if (quoted_) {
            // Inside quotes only the closing quote counts: a line break is data.
            const void* quote = std::memchr(data + k, '"', size - k);
            if (quote == nullptr) return size;
            k = std::size_t(static_cast<const char*>(quote) - data) + 1;
            quoted_ = false;
            continue;
        }
        const char c = data[k++];
        if (c == '"') {
            quoted_ = true;
        } else if (c == '\n') {
            --wanted;
        } else if (c == '\r') {
            if (k == size) {
                afterCr_ = true; // the next bytes tell
            } else {
                if (data[k] == '\n') ++k;
                --wanted;
            }
        }
    }
    return k;
}

} // namespace springcheck::files
