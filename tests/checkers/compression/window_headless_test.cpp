// SPDX-License-Identifier: GPL-3.0-or-later
// The compression window without a display gives what the window on screen gives.
#include "../../support/headless_checks.h"
#include "../../support/headless_steps_checks.h"
#include "window_fixture.h"

#include "core/numeric_text.h"

#include <cfloat>

namespace springcheck::compression::testing {
namespace {

const std::vector<ui::testing::AgreementCase>& Cases() {
    static const std::vector<ui::testing::AgreementCase> cases = {
        {"imperial example",
         {{"WirDia", "0.062"},
          {"MenDia", "0.55"},
          {"ActCls", "9"},
          {"FreLng", "2.25"},
          {"LodLn1", "1.75"},
          {"LodTl1", "10"},
          {"LodLn2", "1.25"},
          {"LodTl2", "5"}}},
        {"metric example",
         {{"MetUni"},
          {"WirDia", "1.8"},
          {"MenDia", "14.5"},
          {"ActCls", "7"},
          {"FreLng", "55"},
          {"LodLn1", "45"},
          {"LodTl1", "10"},
          {"LodLn2", "35"},
          {"LodTl2", "8"}}},
        {"outside diameter, open unground ends, third material",
         {{"MtlTyp", {}, 2},
          {"EndOpn"},
          {"EndUng"},
          {"WirDia", "0.0625"},
          {"OutDia", "0.6"},
          {"ActCls", "8.5"},
          {"FreLng", "2"},
          {"LodLn1", "1.5"},
          {"LodTl1", "5"}}},
        {"inside diameter, loads past solid",
         {{"MetUni"},
          {"WirDia", "2"},
          {"InsDia", "10"},
          {"ActCls", "12"},
          {"FreLng", "40"},
          {"LodLn1", "20"},
          {"LodTl1", "10"},
          {"LodLn2", "5"},
          {"LodTl2", "10"}}},
        {"texts that are no numbers or out of range",
         {{"WirDia", "abc"},
          {"MenDia", "-0.5"},
          {"ActCls", "1e400"},
          {"FreLng", "1,5"},
          {"LodLn1", "--5"},
          {"LodTl1", ".5."}}},
        // The prefix "1" derives the other diameters; the whole text reads as 0 and derives
        // nothing, so what the first key wrote stays.
        {"a coil diameter whose prefix reads otherwise",
         {{"WirDia", "0.062"}, {"OutDia", "1e-999"}, {"MenDia", "0.55"}, {"ActCls", "9"}}},
    };
    return cases;
}

class WindowHeadlessTest : public QObject {
    Q_OBJECT

private slots:
    void agreesWithTheWindow_data() { ui::testing::AddAgreementRows(Cases()); }
    void agreesWithTheWindow() {
        ui::testing::CheckAgreementRow<Window, CompressionModel>(Cases());
    }

    // Pastes, a click elsewhere and Redo, step by step, after each case's design.
    void stepsAgreeWithTheWindow_data() { ui::testing::AddAgreementRows(Cases()); }
    void stepsAgreeWithTheWindow() {
        QFETCH(int, index);
        Window window;
        QVERIFY(window.active());
        ui::testing::CheckStepsAgree(window, std::make_unique<CompressionModel>(),
                                     Cases()[std::size_t(index)].design, "WirDia", "MenDia", "ImpUni");
    }

    // Without a display a box still tells what it shows: a text longer than the box holds
    // is its start and the elision mark, as the window on screen draws it.
    void shownTextIsMarkedWhereItIsCut() {
        form::HeadlessWindow window(WindowDefinition(), std::make_unique<CompressionModel>());
        window.fill({{"WirDia", "0.062"}, {"MenDia", "0.55"}, {"ActCls", "9"}, {"FreLng", "2.25"},
                     {"LodLn1", "1e9"}, {"LodTl1", "10"}, {"LodLn2", "999999"}, {"LodTl2", "5"}});
        QCOMPARE(window.capacity("LodLd1"), std::size_t(15));
        QCOMPARE(window.text("LodLd1"), std::string("-14185479891.282"));
        QCOMPARE(window.shown("LodLd1"), std::string("-14185479891.2\u2026"));
        QCOMPARE(window.shown("LodSt1"), std::string("-96,072,883,12\u2026"));
        QCOMPARE(window.shown("LodSt2"), std::string("-96,072,571,105"));
        QCOMPARE(window.shown("LodLd2"), window.text("LodLd2"));
        QCOMPARE(window.capacity("NoSuchBox"), std::size_t(0));
    }

    // A coil diameter that the interlock derives beyond the double range is the largest
    // double of its sign, as a typed one is: no infinite value enters the state.
    void derivedDiameterBeyondTheRangeIsTheLargestDouble() {
        form::HeadlessWindow window(WindowDefinition(), std::make_unique<CompressionModel>());
        auto& model = static_cast<CompressionModel&>(window.model());
        window.type("WirDia", "1e308");
        window.type("OutDia", "-1e308"); // D = -2E308, ID = -3E308
        const CompState& s = model.state();
        QCOMPARE(s.MenDia, -DBL_MAX);
        QCOMPARE(s.InsDia, -DBL_MAX);
        QCOMPARE(window.text("MenDia"), springcheck::FormatValue(-DBL_MAX, "##0.000"));
        window.type("MenDia", "1e308"); // OD = 2E308
        QCOMPARE(s.OutDia, DBL_MAX);
        QCOMPARE(s.InsDia, 0.0);
        window.type("InsDia", "1e308"); // D = 2E308, OD = 3E308
        QCOMPARE(s.MenDia, DBL_MAX);
        QCOMPARE(s.OutDia, DBL_MAX);
        window.type("MenDia", "1e308");
        window.type("WirDia", "-1e308"); // ID = 2E308
        QCOMPARE(s.InsDia, DBL_MAX);
        QCOMPARE(s.OutDia, 0.0);
    }

    // A box holds one line, no longer than a line edit's bound of 32,767 UTF-16 units: a
    // character outside the basic plane takes two of them.
    void typedTextKeepsToOneLineAndTheBound() {
        form::HeadlessWindow window(WindowDefinition(), std::make_unique<CompressionModel>());
        window.type("LodTl1", "12\r\nInjected\tline");
        QCOMPARE(window.text("LodTl1"), std::string("12"));
        // Control characters go one by one, C1 (two bytes in UTF-8) too; other text stays.
        window.type("LodTl1", std::string("1\0\x01" "0\x1b\x7f\xC2\x9B\xC2\xA0\xE2\x80\x8B", 13));
        QCOMPARE(window.text("LodTl1"), std::string("10\xC2\xA0\xE2\x80\x8B"));

        const std::string clef = "\xF0\x9D\x84\x9E"; // U+1D11E, a surrogate pair
        std::string wide(32765, 'x');
        window.type("LodTl2", wide + clef + "x");
        QCOMPARE(window.text("LodTl2"), wide + clef);
        window.type("LodTl2", wide + "x" + clef);
        QCOMPARE(window.text("LodTl2"), wide + "x");
    }
};

} // namespace
} // namespace springcheck::compression::testing

QTEST_MAIN(springcheck::compression::testing::WindowHeadlessTest)
#include "window_headless_test.moc"
