// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/diagram.h"

#include "core/materials.h"
#include "core/numeric_text.h"

#include <algorithm>
#include <cmath>

namespace springcheck::diagram {

namespace {

// Scans in order, so of two marks with the same name the first is found, and an unknown name gives
// null. The pointer leads into the vector itself: adding another mark of that kind may move the
// storage and leave it dangling.
template <class T> const T* Find(const std::vector<T>& items, std::string_view name) {
    for (const T& item : items)
        if (item.name == name) return &item;
    return nullptr;
}

} // namespace

Reach AddWorkingPoint(Content& content, std::string name, std::string bar, double x,
                      double load, double tolerancePercent, bool error, std::string label) {
    content.points.push_back(
        {std::move(name), x, load, error ? Ink::Error : Ink::Point, std::move(label)});
    Reach reach{load, load};
    if (tolerancePercent != 0) {
        // The absolute value keeps low at or below high even for a negative load or tolerance. A
        // load of 20 with 10 % has a spread of 2 and reaches from 18 to 22.
        const double spread = std::abs(load * tolerancePercent / 100);
        reach = {load - spread, load + spread};
        content.bars.push_back({std::move(bar), x, reach.low, reach.high, Ink::Tolerance, {}});
    }
    return reach;
}

const Point* Content::point(std::string_view name) const {
    return Find(points, name);
}
const Line* Content::line(std::string_view name) const {
    return Find(lines, name);
}
const Bar* Content::bar(std::string_view name) const {
    return Find(bars, name);
}

double TickStep(double span, int maxSteps) {
    // Written as a negated test so that a NaN span fails it too. MakeScale takes the 0 as a sign
    // that no scale can be made.
    if (!(span > 0) || !std::isfinite(span) || maxSteps < 1) return 0;
    const double rough = span / maxSteps;
    double power = std::pow(10.0, std::floor(std::log10(rough)));
    // log10 may land a hair below a power of ten.
    if (power * 10 <= rough) power *= 10;
    // The smallest factor that fits wins. A span of 7 in at most 5 steps has a rough step of 1.4
    // and a power of 1: factor 1 would need 7 steps, factor 2 needs 3.5, so the step is 2.
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        const double step = factor * power;
        // A range that is a whole number of steps takes that number exactly.
        if (span / step <= maxSteps * (1 + 1e-9)) return step;
    }
    return 10 * power;
}

Scale MakeScale(const Axis& axis, int maxSteps) {
    Scale s;
    // The axis may give its two ends in either order. Its reversed flag is not read here: the
    // ticks rise in value regardless.
    double low = std::min(axis.low, axis.high);
    double high = std::max(axis.low, axis.high);
    if (!std::isfinite(low) || !std::isfinite(high)) return s;
    // The tolerance is relative, so ends that differ by rounding alone count as one value. A lone
    // 50 becomes 45 to 55.
    if (high - low <= std::abs(high) * 1e-9) {
        // One value: a range around it, or 0 to 1 around nothing.
        const double half = low != 0 ? std::abs(low) * 0.1 : 0.5;
        low -= half;
        high += half;
    }
    // Widening to whole steps can add a step at each end: try fewer until it fits.
    for (int steps = maxSteps; steps >= 1; --steps) {
        const double step = TickStep(high - low, steps);
        if (step == 0) return s;
        // The billionth of a step keeps a quotient such as 2.9999999999 from being taken for the
        // step below, which would add an empty step at that end.
        const double first = std::floor(low / step + 1e-9);
        const double last = std::ceil(high / step - 1e-9);
        // With maxSteps 5, a range of 0.9 to 5.1 first gets step 1 and widens to 0 to 6, one step
        // too many. Trying 4 gives step 2 and 0 to 6 in three steps. The last try, a single step,
        // is accepted whatever its width.
        if (last - first > maxSteps && steps > 1) continue;
        s.step = step;
        s.low = first * step;
        s.high = last * step;
        // Counted, not added up: the step's number stays exact.
        for (int i = 0; i <= int(last - first); ++i) {
            double value = (first + i) * step;
            // Clears rounding residue and a negative zero, either of which could spoil the label
            // of the zero tick.
            if (std::abs(value) < step * 1e-9) value = 0;
            std::string label =
                axis.mask.empty() ? FormatValue(value) : FormatValue(value, axis.mask);
            // A mask of # alone writes zero as nothing; an axis still shows its 0.
            if (label.empty()) label = "0";
            s.ticks.push_back({value, std::move(label)});
        }
        return s;
    }
    // Reached when maxSteps is below 1: the scale has step 0 and no ticks.
    return s;
}

std::string LengthAndLoad(std::string_view what, double length, std::string_view lengthUnit,
                          double load, std::string_view loadUnit) {
    std::string out(what);
    out += ": ";
    out += FormatValue(length, "##0.000");
    out += ' ';
    out += lengthUnit;
    out += ", ";
    out += FormatValue(load, "##0.000");
    out += ' ';
    out += loadUnit;
    return out;
}

std::string Describe(const Content& c) {
    std::string out = c.title + ".";
    // An incomplete design yields the title and the hint alone, even if marks were already added.
    if (!c.complete()) return out + " " + c.hint;
    const auto sentence = [&out](const std::string& text) {
        if (text.empty()) return;
        out += ' ';
        out += text;
        if (text.back() != '.') out += '.';
    };
    // A point without a label is still spoken by its name, whereas an unlabelled line or bar is
    // passed over. The tolerance bars from AddWorkingPoint have no label, so they add no sentence.
    for (const Point& p : c.points)
        sentence(p.label.empty() ? p.name : p.label);
    for (const Line& l : c.lines)
        sentence(l.label);
    for (const Bar& b : c.bars)
        sentence(b.label);
    for (const std::string& note : c.notes)
        sentence(note);
    return out;
}

std::string DesignLine(int material, bool metric, const std::vector<DesignValue>& values,
                       std::string_view more) {
    // The range is checked before the cast, so a negative position gives "no material" instead of
    // a huge index.
    std::string out = material >= 0 && material < kMaterialCount
                          ? std::string(MaterialCatalogue()[std::size_t(material)].name)
                          : std::string("no material");
    out += metric ? ", Metric" : ", Imperial";
    for (std::size_t i = 0; i < values.size(); ++i) {
        const DesignValue& v = values[i];
        out += i == 0 ? "; " : ", ";
        out += v.symbol;
        out += ' ';
        std::string number = FormatValue(v.value, v.mask);
        // A mask can write zero as an empty text; the symbol would then stand without a number.
        out += number.empty() ? "0" : number;
        if (!v.unit.empty()) {
            out += ' ';
            out += v.unit;
        }
    }
    if (!more.empty()) {
        out += "; ";
        out += more;
    }
    return out;
}

const std::vector<std::string_view>& DiagramHelpKeys() {
    // Built once, at the first call, and shared by later callers; the views point at literals, so
    // they stay valid.
    static const std::vector<std::string_view> keys = {
        "",
        "    Keys of the diagram window",
        "	Alt+C	copies the picture to the clipboard",
        "	Alt+S	saves it as SVG, PNG or PDF, by the file name's ending",
        "	Alt+P	prints it",
        "	Alt+W	White background: copies, files and prints on white",
        "	Esc	closes the diagram; the checker keeps it for next time",
        "	F1	this help",
        "	Ctrl+Q	ends the program, as Exit does",
        "",
        "    A saved or printed picture carries a title block: the checker, the",
        "    design, the date and the file and line the design came from.",
        "    On a dark colour scheme the picture's inks are lightened until they",
        "    stand out from the background.",
    };
    return keys;
}

std::string JoinWords(const std::vector<std::string_view>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Only the last part is joined by "and": of three, the second follows a comma and the
        // third " and ". A single part comes back alone, and no parts give an empty text.
        if (i > 0) out += i + 1 == parts.size() ? " and " : ", ";
        out += parts[i];
    }
    return out;
}

} // namespace springcheck::diagram
