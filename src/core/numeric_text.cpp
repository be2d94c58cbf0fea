// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/numeric_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

// Nothing here consults the C or C++ locale (no strtod, printf or streams; to_chars and
// from_chars ignore it): the program runs with the user's LC_ALL, and a German user must
// still see "1,234.500" and have "1,5" read as 1.

namespace springcheck {
namespace {

// ---------------------------------------------------------------------------------------
// Reading

// Digits beyond this many significant ones cannot change the nearest double once a
// non-zero tail is remembered (an exact halfway point between doubles has at most 767).
constexpr int kMaxParseDigits = 800;
// Exponents are saturated here while reading; ten times the cap still fits 64 bits, so
// no number of exponent digits overflows. The cap lies beyond the digit count of any text
// in memory (each digit or leading zero moves the power of ten by one): the mantissa can
// never bring a capped exponent back into the double range, whichever way either points.
constexpr std::int64_t kExponentCap = 100'000'000'000'000'000;
// Powers of ten of the leading digit beyond which every value overflows or underflows:
// 10^309 exceeds the largest double, and below 10^-325 a value rounds to 0 (the smallest
// denormal is 4.9 x 10^-324).
constexpr std::int64_t kLeadAbove = 309;
constexpr std::int64_t kLeadBelow = -325;

// Powers of ten that are exact doubles.
constexpr double kPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr bool IsRemoved(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// ---------------------------------------------------------------------------------------
// Writing

// |value| rounded to 15 significant digits: digit[0] is non-zero and weighs 10^exp.
struct Decimal15 {
    char digit[15];
    int exp;
};

// 5^0 .. 5^27, the largest power of five below 2^64.
constexpr auto kPow5 = [] {
    std::array<std::uint64_t, 28> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
    return p;
}();
constexpr std::uint64_t kTwoTo53 = 1ull << 53;

// The doubles nearest to 10^-14 .. 10^16, the first one's exponent beside them: the powers
// whose 15 digits the exact conversion below reaches.
constexpr std::pair<int, std::array<double, 31>> kPow10Nearest = {
    -14, {1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4,
          1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
          1e8,   1e9,   1e10,  1e11,  1e12,  1e13, 1e14, 1e15, 1e16}};

// True when m * 10^q (m odd, 16 digits) is exactly the double a. Only such a value is a
// halfway case of the 15-digit rounding; to_chars settles those to the even digit.
bool IsExactly(double a, std::uint64_t m, int q) {
    if (q >= 0) {
        // m * 5^q must fit the 53-bit significand; 25 * 10^15 already does not.
        if (q > 1) return false;
        const std::uint64_t odd = m * kPow5[q];
        if (odd >= kTwoTo53) return false;
        return std::ldexp(static_cast<double>(odd), q) == a;
    }
    // m / 10^k is m / 5^k (an odd whole number) over 2^k: a must have exactly k binary
    // places. That test on the bits turns away nearly every value without a division.
    const int k = -q;
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const int biased = static_cast<int>(bits >> 52);
    if (k > 22 || biased == 0) return false; // denormals have far more places
    const std::uint64_t significand = (bits & ((1ull << 52) - 1)) | (1ull << 52);
    const int zeros = std::countr_zero(significand);
    if (1075 - biased - zeros != k) return false;
    return m % kPow5[k] == 0 && m / kPow5[k] == significand >> zeros;
}

// Adds one unit in the 15th digit; 999... becomes 100... with the next exponent.
void RoundUp(Decimal15& d) {
    for (int k = 14; k >= 0; --k) {
        if (d.digit[k] != '9') {
            ++d.digit[k];
            return;
        }
        d.digit[k] = '0';
    }
    d.digit[0] = '1';
    ++d.exp;
}

__extension__ typedef unsigned __int128 Uint128;
constexpr std::uint64_t kTen14 = 100000000000000ull;
constexpr std::uint64_t kTen15 = 1000000000000000ull;

// Writes n (below 10^15) as 15 digits.
void WriteDigits(std::uint64_t n, char* digit) {
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324"
                                     "25262728293031323334353637383940414243444546474849"
                                     "50515253545556575859606162636465666768697071727374"
                                     "75767778798081828384858687888990919293949596979899";
    for (int k = 13; k >= 1; k -= 2) {
        const auto pair = static_cast<std::size_t>(n % 100) * 2;
        n /= 100;
        digit[k] = kPairs[pair];
        digit[k + 1] = kPairs[pair + 1];
    }
    digit[0] = static_cast<char>('0' + n);
}

// The checkers' magnitudes (about 1E-13 to 1E+15) exactly in integers: a * 10^p is
// significand * 5^p * 2^(e + p), which fits 128 bits, so the rounding and its halves
// are decided on the exact value. False outside that range.
bool ToDecimal15Exact(double a, std::uint64_t& digits, int& exponent) {
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0) return false;
    const std::uint64_t significand = (bits & ((1ull << 52) - 1)) | (1ull << 52);
    const int e2 = biased - 1075; // a = significand * 2^e2
    // floor(log10(2) * binary exponent): the decimal exponent or one below it. The next
    // power of ten, as the nearest double, tells which nearly always, so that one product
    // is made; where that double lies below the power itself, a value just under it gives
    // too few digits, and the exponent is taken back once.
    int exp = ((e2 + 52) * 78913) >> 18;
    bool raised = false;
    if (const int next = exp + 1 - kPow10Nearest.first;
        next >= 0 && next < static_cast<int>(kPow10Nearest.second.size()) &&
        a >= kPow10Nearest.second[std::size_t(next)]) {
        ++exp;
        raised = true;
    }
    for (;;) {
        const int p = 14 - exp;
        if (p < 0 || p >= static_cast<int>(kPow5.size())) return false;
        const Uint128 product = static_cast<Uint128>(significand) * kPow5[p];
        const int shift = e2 + p;
        // A whole multiple of the significand (at least 2^52) has too many digits.
        const int t = -shift;
        if (t <= 0) {
            ++exp;
            continue;
        }
        if (t >= 127) return false;
        const Uint128 whole = product >> t;
        if (whole >= kTen15) {
            ++exp;
            continue;
        }
        const Uint128 rest = product - (whole << t);
        // Halves away from zero, decided on the exact remainder.
        const std::uint64_t n =
            static_cast<std::uint64_t>(whole) + (rest >= (static_cast<Uint128>(1) << (t - 1)));
        if (n >= kTen15) { // one decimal too many, or 999... rounded up to 10^15
            ++exp;
            continue;
        }
        if (n < kTen14) {
            if (!raised) return false; // cannot happen: exp never exceeds the exponent
            raised = false;
            --exp;
            continue;
        }
        digits = n;
        exponent = exp;
        return true;
    }
}

// a must be finite and greater than 0.
Decimal15 ToDecimal15(double a) {
    Decimal15 d;
    if (std::uint64_t n = 0; ToDecimal15Exact(a, n, d.exp)) {
        WriteDigits(n, d.digit);
        return d;
    }

    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14).ptr;
    // "d.dddddddddddddde+XX"
    d.digit[0] = buf[0];
    std::memcpy(d.digit + 1, buf + 2, 14);
    int exp = 0;
    for (const char* p = buf + 18; p != end; ++p) exp = exp * 10 + (*p - '0');
    d.exp = buf[17] == '-' ? -exp : exp;

    // to_chars rounds an exact tie to the even digit; ours go away from zero.
    if ((d.digit[14] - '0') % 2 == 0) {
        std::uint64_t m = 0;
        for (char c : d.digit) m = m * 10 + static_cast<std::uint64_t>(c - '0');
        if (IsExactly(a, m * 10 + 5, d.exp - 15)) RoundUp(d);
    }
    return d;
}

// The digits of a decimal number whose digit[0] weighs 10^exp; digits past count are 0.
struct DigitRun {
    const char* digit = nullptr;
    int count = 0; // 0 means the number is zero
    int exp = 0;

    char At(int weight) const {
        const int k = exp - weight;
        return k >= 0 && k < count ? digit[k] : '0';
    }
};

struct Mask {
    int minInt = 0;     // "0" placeholders before the point
    bool group = false; // "," among the integer placeholders
    bool point = false;
    int maxDec = 0; // placeholders after the point
    int minDec = 0; // decimals up to the last "0" after the point
    bool anyZero = false;
};

constexpr Mask ReadMask(std::string_view text) {
    Mask m;
    for (char c : text) {
        if (c == '.') {
            if (m.point) break; // a second point ends the mask
            m.point = true;
        } else if (c == '0' || c == '#') {
            if (c == '0') m.anyZero = true;
            if (!m.point) {
                if (c == '0') ++m.minInt;
            } else {
                ++m.maxDec;
                if (c == '0') m.minDec = m.maxDec;
            }
        } else if (c == ',' && !m.point) {
            m.group = true;
        }
    }
    return m;
}

// The masks the checkers show, read once: a recalculation writes twenty texts with them.
// Each comparison has a length known here, so it is made without a call.
Mask MaskOf(std::string_view text) {
    using namespace std::string_view_literals;
    static constexpr auto kKnown = [](std::string_view known) { return ReadMask(known); };
#define SPRINGCHECK_KNOWN_MASK(literal)                                                           \
    if (text == literal##sv) {                                                                    \
        static constexpr Mask mask = kKnown(literal##sv);                                         \
        return mask;                                                                              \
    }
    switch (text.size()) {
    case 5:
        SPRINGCHECK_KNOWN_MASK("#0.00")
        break;
    case 6:
        SPRINGCHECK_KNOWN_MASK("##0.00")
        SPRINGCHECK_KNOWN_MASK("##,###")
        SPRINGCHECK_KNOWN_MASK("#0.###")
        break;
    case 7:
        SPRINGCHECK_KNOWN_MASK("##0.000")
        SPRINGCHECK_KNOWN_MASK("##0.0##")
        SPRINGCHECK_KNOWN_MASK("###,###")
        break;
    case 9:
        SPRINGCHECK_KNOWN_MASK("#,##0.000")
        break;
    case 10:
        SPRINGCHECK_KNOWN_MASK("##,##0.000")
        break;
    default:
        break;
    }
#undef SPRINGCHECK_KNOWN_MASK
    return ReadMask(text);
}

char* WriteExponent(char* out, int exp) {
    *out++ = 'E';
    *out++ = exp < 0 ? '-' : '+';
    unsigned e = static_cast<unsigned>(exp < 0 ? -exp : exp);
    if (e >= 100) *out++ = static_cast<char>('0' + e / 100);
    *out++ = static_cast<char>('0' + e / 10 % 10);
    *out++ = static_cast<char>('0' + e % 10);
    return out;
}

} // namespace

namespace {

// The common form, "-12.345" (a sign, digits and a point, nothing to remove, no exponent,
// at most 15 significant digits and 22 decimals) read in one pass: the value the general
// path gives it, in the same one operation. False for any other text.
bool ReadPlainNumber(std::string_view text, double& value) {
    const char* p = text.data();
    const char* const end = p + text.size();
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    std::uint64_t m = 0;
    int significant = 0;
    int decimals = 0;
    bool point = false;
    bool anyDigit = false;
    for (; p != end; ++p) {
        const char c = *p;
        if (IsDigit(c)) {
            anyDigit = true;
            if (point) ++decimals;
            if (m == 0 && c == '0') continue; // leading zeros only move the point
            if (++significant > 15) return false;
            m = m * 10 + static_cast<std::uint64_t>(c - '0');
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (!anyDigit || decimals > 22) return false;
    if (m == 0) {
        value = 0.0; // zero has no sign
        return true;
    }
    const double magnitude = static_cast<double>(m) / kPow10[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

// ParseNumber, which also tells where the number it read ends: `stop` is left just after its
// last digit (of the exponent, when one counts), or at the start when it read no digit.
double ReadNumber(std::string_view text, const char*& stop) {
    const char* p = text.data();
    stop = p;
    const char* const end = p + text.size();
    if (double value = 0; ReadPlainNumber(text, value)) {
        stop = end;
        return value;
    }
    auto skip = [&] {
        while (p != end && IsRemoved(*p)) ++p;
    };

    skip();
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }

    // Significant digits go into buf without the point; scale is the power of ten of
    // the last one kept. Leading zeros only move the scale.
    char buf[kMaxParseDigits + 32];
    int kept = 0;
    std::int64_t scale = 0;
    bool anyDigit = false;
    bool point = false;
    bool droppedNonZero = false;
    const char* read = p; // just after the significand's last digit or point
    for (skip(); p != end; ++p, skip()) {
        const char c = *p;
        if (IsDigit(c)) {
            anyDigit = true;
            read = p + 1;
            if (kept == 0 && c == '0') {
                if (point) --scale;
            } else if (kept < kMaxParseDigits) {
                buf[kept++] = c;
                if (point) --scale;
            } else {
                if (!point) ++scale;
                if (c != '0') droppedNonZero = true;
            }
        } else if (c == '.' && !point) {
            point = true;
            read = p + 1;
        } else {
            break;
        }
    }
    if (!anyDigit) return 0.0;
    stop = read;

    // An "e" counts only when exponent digits follow it: "1e" and "1e+" read as 1.
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        skip();
        bool expNegative = false;
        if (p != end && (*p == '+' || *p == '-')) {
            expNegative = *p == '-';
            ++p;
            skip();
        }
        std::int64_t exp = 0;
        for (; p != end && IsDigit(*p); skip()) {
            if (exp < kExponentCap) exp = exp * 10 + (*p - '0');
            stop = ++p;
        }
        scale += expNegative ? -exp : exp;
    }
    if (kept == 0) return 0.0;

    // Most typed numbers are short: a significand and a power of ten that are both exact
    // doubles give the correctly rounded value in one operation.
    if (kept <= 15 && scale >= -22 && scale <= 22) {
        std::int64_t m = 0;
        for (int k = 0; k < kept; ++k) m = m * 10 + (buf[k] - '0');
        const double magnitude = scale < 0 ? static_cast<double>(m) / kPow10[-scale]
                                           : static_cast<double>(m) * kPow10[scale];
        return negative ? -magnitude : magnitude;
    }

    if (droppedNonZero) { // keeps the value just above the truncated digits
        buf[kept++] = '1';
        --scale;
    }
    // Power of ten of the leading digit: far outside the range the answer is known, and
    // within it the scale is small enough for from_chars.
    const std::int64_t lead = scale + kept - 1;
    if (lead >= kLeadAbove) return negative ? -DBL_MAX : DBL_MAX;
    if (lead < kLeadBelow) return 0.0;
    char* q = buf + kept;
    *q++ = 'e';
    q = std::to_chars(q, buf + sizeof buf, scale).ptr;

    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(buf, q, value, std::chars_format::scientific);
    if (ec == std::errc::result_out_of_range || !std::isfinite(value)) {
        if (lead < 0) return 0.0;
        value = DBL_MAX;
    } else if (ec != std::errc()) {
        return 0.0; // cannot happen: buf holds digits and an exponent only
    }
    return negative ? -value : value;
}

} // namespace

double ParseNumber(std::string_view text) {
    const char* stop = nullptr;
    return ReadNumber(text, stop);
}

std::size_t NumberLength(std::string_view text) {
    const char* stop = nullptr;
    ReadNumber(text, stop);
    std::size_t length = std::size_t(stop - text.data());
    if (length == 0) return 0;
    while (length < text.size() && IsRemoved(text[length])) ++length;
    return length;
}

bool IsNumberText(std::string_view text) {
    // The common form first, without its value: a sign, digits and one point, with a digit.
    std::size_t at = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    bool point = false;
    bool digit = false;
    for (; at < text.size(); ++at) {
        if (IsDigit(text[at]))
            digit = true;
        else if (text[at] == '.' && !point)
            point = true;
        else
            break;
    }
    if (at == text.size() && digit) return true;
    return !text.empty() && NumberLength(text) == text.size();
}

namespace {

constexpr auto kPow10Int = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

// n / 10^k and its remainder, k below 20: by a constant for each k, which the compiler
// turns into a multiplication, as a division by a variable costs dozens of cycles.
template <std::size_t K> std::uint64_t DivPow10By(std::uint64_t n, std::uint64_t& rest) {
    rest = n % kPow10Int[K];
    return n / kPow10Int[K];
}
template <std::size_t... K>
constexpr std::array<std::uint64_t (*)(std::uint64_t, std::uint64_t&), sizeof...(K)>
DivPow10Table(std::index_sequence<K...>) {
    return {&DivPow10By<K>...};
}
constexpr auto kDivPow10 = DivPow10Table(std::make_index_sequence<kPow10Int.size()>{});
std::uint64_t DivPow10(std::uint64_t n, std::size_t k, std::uint64_t& rest) {
    return kDivPow10[k](n, rest);
}

// Writes n's decimal digits, at least `width` of them (zeros before), ending at `end`;
// gives where they start.
char* WriteBackwards(std::uint64_t n, char* end, int width) {
    char* o = end;
    while (n != 0 || width > 0) {
        *--o = static_cast<char>('0' + n % 10);
        n /= 10;
        --width;
    }
    return o;
}

// FormatValue with a mask, in whole numbers: the 15-digit form rounded to the mask's
// decimals is a count of its last places, written with the mask's zeros and groups. False
// where that count does not fit 64 bits, the value is not finite, or the mask asks for more
// zeros before the point than its digits: the digit-by-digit form below writes those.
bool FormatInWholeNumbers(double value, const Mask& mask, std::string& out) {
    const int decimals = mask.point ? mask.maxDec : 0;
    if (!std::isfinite(value) || decimals > 18 || mask.minInt > 20) return false;
    std::uint64_t places = 0; // the rounded value in units of 10^-decimals
    if (value != 0.0) {
        std::uint64_t n = 0; // |value| is n * 10^(exp - 14)
        int exp = 0;
        if (!ToDecimal15Exact(std::fabs(value), n, exp)) return false;
        const int keep = exp + decimals + 1; // digits that weigh at least 10^-decimals
        if (keep >= 15) {
            if (keep - 15 > 4) return false; // 10^15 * 10^4 still fits
            places = n * kPow10Int[std::size_t(keep - 15)];
        } else if (keep >= 0) {
            // Halves away from zero, on the first digit dropped, as on the 15 digits.
            const std::size_t dropped = std::size_t(15 - keep);
            std::uint64_t rest = 0;
            places = DivPow10(n, dropped, rest);
            places += rest >= kPow10Int[dropped] / 2;
        }
    }
    const bool zero = places == 0;
    if (zero && !mask.anyZero) {
        out.clear();
        return true;
    }
    // A value that rounds to zero loses its sign: "-0.000" would read as a value.
    const bool negative = value < 0.0 && !zero;
    std::uint64_t fraction = 0;
    const std::uint64_t whole = DivPow10(places, std::size_t(decimals), fraction);
    int fracLen = decimals;
    while (fracLen > mask.minDec && fraction % 10 == 0) {
        fraction /= 10;
        --fracLen;
    }
    char buf[64];
    char* const end = buf + sizeof buf;
    char* o = end;
    if (mask.point) {
        o = WriteBackwards(fraction, o, fracLen);
        *--o = '.';
    }
    // The integer digits, at least minInt of them, in groups of three where the mask has a
    // comma.
    int written = 0;
    for (std::uint64_t rest = whole; rest != 0 || written < mask.minInt; rest /= 10) {
        if (mask.group && written > 0 && written % 3 == 0) *--o = ',';
        *--o = static_cast<char>('0' + rest % 10);
        ++written;
    }
    if (negative) *--o = '-';
    out.assign(o, end);
    return true;
}

} // namespace

std::string FormatValue(double value, std::string_view maskText) {
    const Mask mask = MaskOf(maskText);
    std::string out;
    if (FormatInWholeNumbers(value, mask, out)) return out;
    const int decimals = mask.point ? mask.maxDec : 0;

    // Round the 15-digit form to the mask's decimals, halves away from zero.
    Decimal15 d{};
    DigitRun run;
    if (std::isfinite(value) && value != 0.0) {
        d = ToDecimal15(std::fabs(value));
        run.digit = d.digit;
        run.exp = d.exp;
        const int keep = d.exp + decimals + 1; // digits that weigh at least 10^-decimals
        if (keep >= 15) {
            run.count = 15;
        } else if (keep >= 0) {
            run.count = keep;
            if (d.digit[keep] >= '5') {
                int k = keep - 1;
                for (; k >= 0 && d.digit[k] == '9'; --k) d.digit[k] = '0';
                if (k >= 0) {
                    ++d.digit[k];
                } else { // all nines, or nothing kept: the next power of ten
                    d.digit[0] = '1';
                    run.count = 1;
                    ++run.exp;
                }
            }
        }
    }
    const bool zero = run.count == 0;
    if (zero && !mask.anyZero) return out;

    // A value that rounds to zero loses its sign: "-0.000" would read as a value.
    const bool negative = value < 0.0 && !zero;
    const int valueInt = !zero && run.exp >= 0 ? run.exp + 1 : 0;
    const int intLen = valueInt > mask.minInt ? valueInt : mask.minInt;
    const int commas = mask.group && intLen > 3 ? (intLen - 1) / 3 : 0;
    int fracLen = decimals;
    while (fracLen > mask.minDec && run.At(-fracLen) == '0') --fracLen;

    out.resize(static_cast<std::size_t>(negative + intLen + commas) +
               (mask.point ? 1 + static_cast<std::size_t>(fracLen) : 0));
    char* o = out.data();
    if (negative) *o++ = '-';
    for (int w = intLen - 1; w >= 0; --w) {
        *o++ = run.At(w);
        if (commas && w > 0 && w % 3 == 0) *o++ = ',';
    }
    if (mask.point) {
        *o++ = '.';
        for (int w = -1; w >= -fracLen; --w) *o++ = run.At(w);
    }
    return out;
}

std::string FormatValue(double value) {
    if (!std::isfinite(value) || value == 0.0) return "0";
    Decimal15 d = ToDecimal15(std::fabs(value));
    int count = 15;
    while (count > 1 && d.digit[count - 1] == '0') --count;

    char buf[32];
    char* o = buf;
    if (value < 0.0) *o++ = '-';
    if (d.exp < -4 || d.exp >= 15) {
        *o++ = d.digit[0];
        if (count > 1) {
            *o++ = '.';
            std::memcpy(o, d.digit + 1, static_cast<std::size_t>(count - 1));
            o += count - 1;
        }
        o = WriteExponent(o, d.exp);
    } else if (d.exp >= 0) {
        const int intLen = d.exp + 1;
        for (int k = 0; k < intLen; ++k) *o++ = k < count ? d.digit[k] : '0';
        if (count > intLen) {
            *o++ = '.';
            std::memcpy(o, d.digit + intLen, static_cast<std::size_t>(count - intLen));
            o += count - intLen;
        }
    } else {
        *o++ = '0';
        *o++ = '.';
        for (int k = -1; k > d.exp; --k) *o++ = '0';
        std::memcpy(o, d.digit, static_cast<std::size_t>(count));
        o += count;
    }
    return std::string(buf, o);
}

} // namespace springcheck
