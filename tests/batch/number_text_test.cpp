// SPDX-License-Identifier: GPL-3.0-or-later
// Which fields the batch checker takes as numbers: those that ParseNumber reads to their
// last character.
#include "core/numeric_text.h"

#include <gtest/gtest.h>

#include <string>

namespace springcheck {
namespace {

// Checks IsNumberText against a table of texts with their expected verdicts, carrying on after a
// mismatch so that one run reports every wrong text.
TEST(NumberText, WholeNumbersOnly) {
    struct Case {
        const char* text;
        bool number;
    };
    // Form decides, not magnitude: 1e400 counts although a double cannot hold it, 1e does not for
    // want of exponent digits. Spaces pass even inside a number, a carriage return or UTF-8
    // no-break space does not. That last literal is split because \xA0 would otherwise take the 1
    // as another hex digit.
    const Case cases[] = {
        {"0.062", true},
        {"9", true},
        {"-0.5", true},
        {"+.5", true},
        {"5.", true},
        {".5", true},
        {"1.5E3", true},
        {"1e-3", true},
        {"1 250", true},
        {" 1.5\t", true},
        {"1 e 5", true},
        {"000", true},
        {"1e400", true},
        {"-1e-999", true},
        {"", false},
        {" ", false},
        {".", false},
        {"-", false},
        {"+-1", false},
        {"--5", false},
        {"abc", false},
        {"1,250", false},
        {"1,5", false},
        {"12.5 mm", false},
        {"1.2.3", false},
        {".5.", false},
        {"1e", false},
        {"1e+", false},
        {"1e5x", false},
        {"0x10", false},
        {"1\r", false},
        {"\xC2\xA0"
         "1",
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsNumberText(c.text), c.number) << '"' << c.text << '"';
}

} // namespace
} // namespace springcheck
