// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/record_cut.h"

#include <cstdint>
#include <cstring>

namespace springcheck::files {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;

// True when a byte of the word is zero (exactly: no false alarm from a borrow).
constexpr bool HasZero(std::uint64_t v) {
    return (((v & ~kHighs) + ~kHighs) | v | ~kHighs) != ~std::uint64_t(0);
}

// True when one of the eight bytes is a quote, an LF or a CR.
bool HoldsMark(const char* bytes) {
    std::uint64_t v;
    std::memcpy(&v, bytes, sizeof v);
    return HasZero(v ^ (kOnes * '"')) || HasZero(v ^ (kOnes * '\n')) || HasZero(v ^ (kOnes * '\r'));
}

} // namespace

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
        // Eight bytes at a time while none of them is a quote or a line break: most are not.
        if (!quoted_)
            while (k + 8 <= size && !HoldsMark(data + k)) k += 8;
        if (k == size) break;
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
