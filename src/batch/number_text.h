// Whether a field reads as a number: ParseNumber reads the number at the start of a text and
// ignores the rest, so "1,250" gives 1 and "12.5 mm" gives 12.5. A window's user sees what a
// box holds; a file of a thousand designs is not looked at line by line, so the batch checker
// takes a field only when ParseNumber reads all of it.
#pragma once

#include <cstddef>
#include <string_view>

namespace springcheck::batch {

struct NumberScan {
    bool digits = false; // ParseNumber read a digit: the text is a number, else it reads as 0
    std::size_t end = 0; // the first byte ParseNumber leaves unread (removed blanks included)
};

// How far ParseNumber reads the text: the same steps, without the value.
NumberScan ScanNumber(std::string_view text);

// True when ParseNumber reads a number from every byte of the text.
bool IsNumberText(std::string_view text);

} // namespace springcheck::batch
