// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/materials.h"

#include <gtest/gtest.h>

namespace springcheck {
namespace {

// The modulus box texts for both columns and both unit systems, by list position.
struct ModulusTexts {
    // Zero-based place in the material list, the same number SetMaterial takes.
    int position;
    const char* rigidityImperial;
    const char* rigidityMetric;
    const char* elasticityImperial;
    const char* elasticityMetric;
};

// Each metric figure is the imperial one times 6.896: 11.5 x 6.896 = 79.304 and 30 x 6.896 =
// 206.88. Position 10 has a zero modulus, which still produces a text.
constexpr ModulusTexts kModulusTexts[] = {
    {0, "11.5 x 10M", "79.304 x 10K", "30 x 10M", "206.88 x 10K"},
    {1, "11.5 x 10M", "79.304 x 10K", "30 x 10M", "206.88 x 10K"},
    {2, "11 x 10M", "75.856 x 10K", "28 x 10M", "193.088 x 10K"},
    {3, "10.2 x 10M", "70.3392 x 10K", "28 x 10M", "193.088 x 10K"},
    {4, "5.5 x 10M", "37.928 x 10K", "15 x 10M", "103.44 x 10K"},
    {5, "6.7 x 10M", "46.2032 x 10K", "17.3 x 10M", "119.3008 x 10K"},
    {6, "6.3 x 10M", "43.4448 x 10K", "15 x 10M", "103.44 x 10K"},
    {7, "11 x 10M", "75.856 x 10K", "29 x 10M", "199.984 x 10K"},
    {8, "12.1 x 10M", "83.4416 x 10K", "31.9 x 10M", "219.9824 x 10K"},
    {9, "9.5 x 10M", "65.512 x 10K", "27.5 x 10M", "189.64 x 10K"},
    {10, "0 x 10M", "0 x 10K", "0 x 10M", "0 x 10K"},
    {11, "10 x 10M", "68.96 x 10K", "28 x 10M", "193.088 x 10K"},
};

TEST(SetMaterial, ModulusTextsForEveryMaterialColumnAndUnitSystem) {
    for (const ModulusTexts& t : kModulusTexts) {
        SCOPED_TRACE(t.position);
        using enum ModulusColumn;
        EXPECT_EQ(SetMaterial(t.position, Units::Imperial, Rigidity).modulusText,
                  t.rigidityImperial);
        EXPECT_EQ(SetMaterial(t.position, Units::Metric, Rigidity).modulusText, t.rigidityMetric);
        EXPECT_EQ(SetMaterial(t.position, Units::Imperial, Elasticity).modulusText,
                  t.elasticityImperial);
        EXPECT_EQ(SetMaterial(t.position, Units::Metric, Elasticity).modulusText,
                  t.elasticityMetric);
    }
}

TEST(SetMaterial, WorkingModulusAndDensity) {
    // ModCat is ten times the figure shown and stays unconverted in Metric; only ModVal is scaled.
    // Brass has 55, shown as 5.5 in Imperial, while its metric ModVal is 6.896 x 55 = 379.28,
    // shown as 37.928.
    const MaterialValues brass = SetMaterial(4, Units::Metric, ModulusColumn::Rigidity);
    EXPECT_EQ(brass.ModCat, 55);
    EXPECT_DOUBLE_EQ(brass.ModVal, 6.896 * 55);
    EXPECT_EQ(brass.RelDen, 110);
    const MaterialValues nimonic = SetMaterial(8, Units::Imperial, ModulusColumn::Elasticity);
    EXPECT_EQ(nimonic.ModCat, 319);
    EXPECT_EQ(nimonic.ModVal, 319);
    EXPECT_EQ(nimonic.RelDen, 105);
}

// Position -1, which a combo box reports when nothing is selected, is accepted and must not index
// the catalogue. The modulus 999 is shown as 99.9 by the same division by ten.
TEST(SetMaterial, NoSelectionUsesModulus999AndDensity0) {
    const MaterialValues none = SetMaterial(-1, Units::Imperial, ModulusColumn::Rigidity);
    EXPECT_EQ(none.ModCat, 999);
    EXPECT_EQ(none.RelDen, 0);
    EXPECT_EQ(none.modulusText, "99.9 x 10M");
}

// Order matters because materials are addressed by position: brass must stay at 4 for its modulus
// to match its name. The names array needs an entry for every index below kMaterialCount.
TEST(MaterialCatalogue, ListTextsInOrder) {
    const char* names[] = {"Carbon Steel",       "Music Wire", "S301 Stainless",
                           "S302/305 Stainless", "Brass",      "Beryllium Copper",
                           "Phosphor Bronze",    "Inconel",    "Nimonic",
                           "Nichrome",           "Aluminium",  "Nickel Silver"};
    for (int i = 0; i < kMaterialCount; ++i)
        EXPECT_EQ(MaterialCatalogue()[static_cast<std::size_t>(i)].name, names[i]);
}

struct BandCase {
    double wireDia;
    Units units;
    int band;
};

// A diameter equal to a limit falls into the higher band: 0.0999 gives 4 and 0.1 gives 5. In
// Metric that limit is 0.1 x 25.39 = 2.539; with 25.4 it would be 2.54, and 2.539 would drop to
// band 4. Zero and negative diameters give band 0 instead of failing.
TEST(FindDiaBand, LimitsBelongToTheBandAbove) {
    constexpr BandCase cases[] = {
        {0.0099, Units::Imperial, 0},
        {0.01, Units::Imperial, 1},
        {0.0199, Units::Imperial, 1},
        {0.02, Units::Imperial, 2},
        {0.04, Units::Imperial, 3},
        {0.062, Units::Imperial, 3},
        {0.07, Units::Imperial, 4},
        {0.0999, Units::Imperial, 4},
        {0.1, Units::Imperial, 5},
        {0.18, Units::Imperial, 6},
        {0.2999, Units::Imperial, 6},
        {0.3, Units::Imperial, 7},
        {0.5, Units::Imperial, 7},
        {-1, Units::Imperial, 0},
        {0, Units::Imperial, 0},
        // Metric limits scale by 25.39, not 25.4.
        {2.539, Units::Metric, 5},
        {2.5389, Units::Metric, 4},
        {7.617, Units::Metric, 7},
        {0.2539, Units::Metric, 1},
        {0.5, Units::Metric, 1},
        {1.8, Units::Metric, 4},
        {1.6, Units::Metric, 3},
        {-0.5, Units::Metric, 0},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.wireDia);
        EXPECT_EQ(FindDiaBand(c.wireDia, c.units), c.band);
    }
}

TEST(SafeStress, TableEntryScaledOnlyForTheFirstFourMaterials) {
    SafeStressTable table{};
    // The first index is the diameter band, the second the material position. A wire of 0.062 lies
    // in band 3, so material 0 reads 117.
    table[3][0] = 117;
    table[4][1] = 122;
    table[4][3] = 104;
    // No lookup returns -1, so the 3 checked below must have been written by the call.
    int band = -1;
    // Imperial entries are multiplied by 1000, metric ones by 6.896: 1.8 mm lies in band 4, where
    // material 1 has 122, giving 841.312.
    EXPECT_EQ(SafeStress(table, 0, 0.062, Units::Imperial, band), 117000);
    EXPECT_EQ(band, 3);
    EXPECT_DOUBLE_EQ(SafeStress(table, 1, 1.8, Units::Metric, band), 122 * 6.896);
    EXPECT_EQ(band, 4);

    band = 42; // not looked up: the band keeps its value
    // Materials 4 and 11 are the first and last without a lookup. A zero diameter and a missing
    // selection also give 0, although FindDiaBand would put a zero diameter in band 0.
    EXPECT_EQ(SafeStress(table, 4, 0.062, Units::Imperial, band), 0);
    EXPECT_EQ(SafeStress(table, 11, 0.062, Units::Imperial, band), 0);
    EXPECT_EQ(SafeStress(table, 0, 0, Units::Imperial, band), 0);
    EXPECT_EQ(SafeStress(table, -1, 0.062, Units::Imperial, band), 0);
    EXPECT_EQ(band, 42);
}

} // namespace
} // namespace springcheck
