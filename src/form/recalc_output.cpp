// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/recalc_output.h"

#include <cmath>

namespace springcheck {

namespace {
// Looks up a recalculation's texts, captions and marks by name, and screens results for numbers
// that cannot be shown. The search is linear and the first entry of a name wins; the pointers
// handed out lead into the output's own vectors and last only while those stay unchanged.
template <class T> const T* Find(const std::vector<T>& items, std::string_view name) {
    for (const T& item : items)
        if (item.box == name) return &item;
    return nullptr;
}
} // namespace

const std::string* RecalcOutput::text(std::string_view box) const {
    const BoxText* t = Find(texts, box);
    return t ? &t->text : nullptr;
}

const std::string* RecalcOutput::caption(std::string_view label) const {
    const BoxText* t = Find(captions, label);
    return t ? &t->text : nullptr;
}

Mark RecalcOutput::mark(std::string_view box) const {
    const BoxMark* m = Find(marks, box);
    return m ? m->mark : Mark::Keep;
}

// NaN, infinity and the limit itself all fail; an empty list passes.
bool InRange(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v) || std::fabs(v) >= kResultLimit) return false;
    return true;
}

// Each result is judged alone, so one bad value becomes 0 and its neighbours stay. The pointers
// must not be null.
void TrapUnshowable(std::initializer_list<double*> results) {
    for (double* r : results)
        if (!InRange({*r})) *r = 0;
}

} // namespace springcheck
