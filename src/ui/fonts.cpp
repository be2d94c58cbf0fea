// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fonts.h"

#include "ui/twips.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace springcheck::ui {

namespace {

constexpr double kPointsPerInch = 72;
// The height a line may take, in ems of the designed size. The tightest places of the
// design (two lines of 7.8 points in a label 372 twips tall, and the longest help text in
// its box) hold the fallback faces' lines up to 1.1 em.
constexpr double kCellPerEm = 1.1;
// Below this a caption is not made smaller to fit: it could no longer be read.
constexpr int kSmallestPixels = 7;
// The shortest lines of the fallback faces, in ems of their pixel size.
constexpr double kLeastLinePerEm = 1.15;

// Sans serif faces of the kind of the designed one, each with its narrow cut, in order of
// preference. Liberation Sans has the measures of Arial, the nearest to the designed face;
// Nimbus Sans comes with Ghostscript, which the printing packages bring.
struct FallbackFamily {
    const char* regular;
    const char* narrow;
};
constexpr FallbackFamily kFallbacks[] = {
    {"Liberation Sans", "Liberation Sans Narrow"},
    {"Nimbus Sans", "Nimbus Sans Narrow"},
    {"DejaVu Sans", "DejaVu Sans Condensed"},
};

// Each answer costs a font database look-up through fontconfig; the same few families are
// asked for by every control.
bool HasFamily(const char* family) {
    static std::map<std::string, bool, std::less<>> known;
    auto it = known.find(family);
    if (it == known.end())
        it = known.emplace(family, QFontDatabase::hasFamily(QString::fromLatin1(family))).first;
    return it->second;
}

bool HasDesignFamily() {
    return HasFamily("MS Sans Serif");
}

// The face at the largest pixel size whose lines fit the cell. Line heights grow with the
// pixel size, though not evenly (ascent and descent are rounded one by one), so the search
// runs down from the cell itself.
QFont FittedByEngines(QFont font, int cell) {
    int pixels = cell;
    for (; pixels > 1; --pixels) {
        font.setPixelSize(pixels);
        if (LineHeight(font) <= cell) break;
    }
    font.setPixelSize(pixels);
    return font;
}

// The lines of a face at the sizes that the search does not keep are measured on copies of
// one loaded engine of it, scaled to those sizes: a copy shares the loaded face and reads
// the same tables in microseconds, where a font at a size of its own has fontconfig match and
// set up an engine of its own (0.3 to 0.5 ms, most of the start-up's font work).
//
// One loaded engine per face, at about the size the search will keep, so that it is mostly
// an engine the window uses anyway.
const QRawFont& LoadedFace(const QFont& font, int cell) {
    static std::vector<std::pair<QString, QRawFont>> faces;
    const QString family = font.family();
    for (const auto& [known, face] : faces)
        if (known == family) return face;
    QFont sized = font;
    sized.setPixelSize(std::max(1, int(std::lround(cell / kLeastLinePerEm))));
    faces.emplace_back(family, QRawFont::fromFont(sized));
    return faces.back().second;
}

// LineHeight of the face at that size, rounded as QFontMetrics rounds (ascent and descent
// each, then the leading); -1 where the engine cannot be scaled.
int ScaledLineHeight(const QRawFont& face, int pixels) {
    QRawFont scaled = face;
    scaled.setPixelSize(pixels);
    if (!scaled.isValid()) return -1;
    const auto round = [](qreal v) { return int(std::floor(v + 0.5)); };
    const int height = round(scaled.ascent()) + round(scaled.descent());
    return std::max(height, height + round(scaled.leading()));
}

QFont Fitted(QFont font, int cell) {
    const QRawFont& face = LoadedFace(font, cell);
    int pixels = cell;
    for (; pixels > 1; --pixels) {
        const int height = ScaledLineHeight(face, pixels);
        if (height < 0) return FittedByEngines(font, cell);
        if (height <= cell) break;
    }
    font.setPixelSize(pixels);
    // The size kept is loaded for the window anyway: measured by its own engine, it must
    // agree with its copy, or the whole search runs on engines of their own.
    if (LineHeight(font) != ScaledLineHeight(face, pixels)) return FittedByEngines(font, cell);
    return font;
}

QFont Fallback(double points, double dotsPerInch) {
    const int cell = DesignCell(points, dotsPerInch);
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    for (const FallbackFamily& family : kFallbacks) {
        if (!HasFamily(family.regular)) continue;
        font.setFamily(QString::fromLatin1(family.regular));
        QFont chosen = Fitted(font, cell);
        // The faces of this kind run tall for their width, so at small sizes the narrow cut
        // may fit bigger letters into the cell than the regular one, and it eases the labels
        // that were designed just wide enough for their captions in the original face.
        if (HasFamily(family.narrow)) {
            font.setFamily(QString::fromLatin1(family.narrow));
            const QFont narrowFitted = Fitted(font, cell);
            if (narrowFitted.pixelSize() > chosen.pixelSize()) chosen = narrowFitted;
        }
        return chosen;
    }
    return Fitted(font, cell); // the platform's sans serif
}

} // namespace

int DesignCell(double points, double dotsPerInch) {
    return std::max(1, int(std::lround(points * dotsPerInch / kPointsPerInch * kCellPerEm)));
}

int LineHeight(const QFont& font) {
    const QFontMetrics metrics(font);
    return std::max(metrics.height(), metrics.lineSpacing());
}

QFont DesignFont(double points, double dotsPerInch) {
    if (HasDesignFamily()) {
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(points);
        return font;
    }
    // Every control asks; the search measures the faces at many sizes.
    static std::map<std::pair<double, double>, QFont> fitted;
    const auto key = std::make_pair(points, dotsPerInch);
    auto found = fitted.find(key);
    if (found == fitted.end()) found = fitted.emplace(key, Fallback(points, dotsPerInch)).first;
    return found->second;
}

QFont DesignFont(double points) {
    return DesignFont(points, TwipScale().dotsPerInch());
}

namespace {

// The designed font when the text fits, else a narrow face at the same size, else smaller
// letters; the designed font when nothing fits.
template <class Fits> QFont FittedFont(const QFont& design, Fits fits) {
    if (HasDesignFamily() || fits(design)) return design;
    QFont font = design;
    for (const FallbackFamily& family : kFallbacks) {
        if (!HasFamily(family.narrow)) continue;
        font.setFamily(QString::fromLatin1(family.narrow));
        if (fits(font)) return font;
    }
    font = design;
    for (int pixels = design.pixelSize() - 1; pixels >= kSmallestPixels; --pixels) {
        font.setPixelSize(pixels);
        if (fits(font)) return font;
    }
    return design;
}

} // namespace

QFont CaptionFont(const QFont& design, const QString& caption, const QRect& room) {
    return FittedFont(design, [&](const QFont& font) {
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        return room.contains(QFontMetrics(font).boundingRect(room, flags, caption));
    });
}

QFont LineFont(const QFont& design, const QString& text, int width) {
    return FittedFont(design, [&](const QFont& font) {
        return QFontMetrics(font).horizontalAdvance(text) <= width;
    });
}

LineMeasure::LineMeasure(const QFont& font) : metrics_(font), exact_(font) {
    advances_.fill(kUnmeasured);
}

const LineMeasure& LineMeasure::of(const QFont& font) {
    // Boxes share a few designed fonts; each table is built once.
    static std::vector<std::pair<QFont, std::unique_ptr<LineMeasure>>> tables;
    for (const auto& [known, table] : tables)
        if (known == font) return *table;
    tables.emplace_back(font, std::make_unique<LineMeasure>(font));
    return *tables.back().second;
}

int LineMeasure::width(const QString& text) const {
    // The advances are whole 64ths of a pixel, so the sum is exact; halves round up, as
    // QFontMetrics rounds.
    qreal sum = 0;
    for (const QChar c : text) {
        if (c.unicode() < kFirst || c.unicode() > kLast) return metrics_.horizontalAdvance(text);
        qreal& advance = advances_[c.unicode() - kFirst];
        if (advance == kUnmeasured) advance = exact_.horizontalAdvance(c);
        sum += advance;
    }
    return int(std::floor(sum + 0.5));
}

} // namespace springcheck::ui
