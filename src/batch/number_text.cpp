#include "batch/number_text.h"

namespace springcheck::batch {

namespace {

// The characters that ParseNumber removes wherever they stand.
constexpr bool IsRemoved(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

NumberScan ScanNumber(std::string_view text) {
    std::size_t p = 0;
    const std::size_t end = text.size();
    auto skip = [&] {
        while (p != end && IsRemoved(text[p])) ++p;
    };

    NumberScan scan;
    skip();
    if (p != end && (text[p] == '+' || text[p] == '-')) ++p;
    bool point = false;
    for (skip(); p != end; ++p, skip()) {
        const char c = text[p];
        if (IsDigit(c)) {
            scan.digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!scan.digits) return scan; // ParseNumber stops here and gives 0
    scan.end = p;

    // The exponent is read only when digits follow the "e": "1e" reads as 1 and leaves "e".
    if (p != end && (text[p] == 'e' || text[p] == 'E')) {
        ++p;
        skip();
        if (p != end && (text[p] == '+' || text[p] == '-')) {
            ++p;
            skip();
        }
        if (p != end && IsDigit(text[p])) {
            for (; p != end && IsDigit(text[p]); ++p, skip()) {
            }
            scan.end = p;
        }
    }
    return scan;
}

bool IsNumberText(std::string_view text) {
    const NumberScan scan = ScanNumber(text);
    if (!scan.digits) return false;
    for (std::size_t p = scan.end; p != text.size(); ++p)
        if (!IsRemoved(text[p])) return false;
    return true;
}

} // namespace springcheck::batch
