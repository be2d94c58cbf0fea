// SPDX-License-Identifier: GPL-3.0-or-later
// Designs at the extremes, run by the springcheck-batch program and typed into the real
// window (offscreen) as a user would: a result that cannot be shown takes its trapped value
// on its own while every other result keeps its sound figure, and a number too long for a
// box keeps its whole text in the box, the batch output and the report.
#include "../support/window_driver.h"
#include "batch_support.h"
#include "checkers/compression/columns.h"
#include "checkers/compression/model.h"
#include "core/numeric_text.h"
#include "checkers/tension/columns.h"
#include "checkers/tension/model.h"
#include "checkers/torsion/columns.h"
#include "checkers/torsion/model.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTemporaryFile>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace springcheck::batch::testing {
namespace {

struct Checker {
    const char* name; // the batch program's first argument
    const CheckerDescription& (*describe)();
    ui::CheckerWindow* (*create)(const CheckerDescription&);
    const char* header;
};

const Checker kCompression = {
    "compression", compression::Description, ui::CreateCheckerWindow,
    "Units,Material,Ends,Grinding,WirDia,MenDia,ActCls,FreLng,LodLn1,LodTl1,LodLn2,LodTl2\n"};
const Checker kTension = {
    "tension", tension::Description, ui::CreateCheckerWindow,
    "Units,Material,Loops,CoilEntry,DevLen,WirDia,OutDia,MenDia,InsDia,ActCls,FreLng,LodLn1,"
    "LodTl1,LodLn2,LodTl2\n"};
const Checker kTorsion = {
    "torsion", torsion::Description, ui::CreateCheckerWindow,
    "Units,Material,TtlLeg,WirDia,OutDia,MenDia,InsDia,ActCls,FreAng,LodAng1,LodTl1,LodAng2,"
    "LodTl2\n"};

struct ExtremeDesign {
    const char* what;
    const Checker* checker;
    const char* row;
    // Result boxes and the texts both must show; the trapped ones among them.
    std::map<std::string, std::string> shown;
    const char* flags;
};

const std::string kTrappedTangle = FormatValue(0, "#0.###") + " - None";

const std::vector<ExtremeDesign>& Designs() {
    static const std::vector<ExtremeDesign> designs = {
        // The tangle factor's gap is a rounding residue near 0: the factor, near -3E30,
        // takes its trap's value, and the rate, solid length and stresses stay.
        {"compression, tangle gap a rounding residue",
         &kCompression,
         "Metric,S302/305 Stainless,,,0.012,0.048,4,0.072,0.061,10,0.047,10\n",
         {{"SprRte", "0.412"},
          {"SolLen", "0.066"},
          {"SolStr", "245"},
          {"SolLod", "0.002"},
          {"LodLd1", "0.005"},
          {"LodSt1", "449"},
          {"LodLd2", "0.010"},
          {"NatFrq", "18,281"},
          {"TngFct", kTrappedTangle}},
         "LodLn1 LodLn2 SprInd LodSt2"},
        // The wire is thicker than the mean diameter; the stresses, near -6E21, cannot be
        // shown, the rate and the loads can.
        {"torsion, wire thicker than the coil",
         &kTorsion,
         "Imperial,Music Wire,3.92,0.012,,0.009,,7,180,118.0,5,124.7,10\n",
         {{"SprRte", "0.914"},
          {"LodLd1", "0.157"},
          {"LodLd2", "0.140"},
          {"SolLen", "0.096"},
          {"FltLd1", "3.100"},
          {"LodSt1", ""},
          {"LodSt2", ""}},
         "SprInd ERROR"},
        // A mean diameter a hair over the wire puts the stress factor near 1E15: the
        // stresses cannot be shown (and are far over the safe stress), the rate and loads can.
        {"tension, index a hair above 1",
         &kTension,
         "Imperial,Music Wire,,,,0.1,,0.1000000000000001,,10,1,1.5,10,2,5\n",
         {{"SprRte", "14,375.000"},
          {"LodLd1", "7187.500"},
          {"LodLd2", "14375.000"},
          {"WgtThs", "3.798"},
          {"LodSt1", ""},
          {"LodSt2", ""}},
         "SprInd LodSt1 LodSt2"},
        // A spring so large that only its weight per 1000 cannot be shown.
        {"tension, only the weight too large",
         &kTension,
         "Imperial,Music Wire,,,,1e5,,1e6,,10,1e7,1.5e7,10,2e7,5\n",
         {{"WgtThs", "0.000"},
          {"SprRte", "14,375,000.000"},
          {"LodSt1", "207,434"},
          {"MxsLen", "12289888.885"}},
         "LodSt1 LodSt2"},
        // Texts too long for their boxes even in the smallest face are kept whole.
        {"compression, loads far beyond the free length",
         &kCompression,
         "Imperial,Carbon Steel,,,0.062,0.55,9,2.25,1e9,10,999999,5\n",
         {{"LodLd1", "-14185479891.282"},
          {"LodSt1", "-96,072,883,125,449"},
          {"LodLd2", "-14185433.820"},
          {"SprRte", "14.185"}},
         "LodLn1 LodLn2 SolStr"},
    };
    return designs;
}

// What the batch program writes for the design: its one result row by column.
std::map<std::string, std::string> RunProgram(const ExtremeDesign& design, QString& failure) {
    QTemporaryFile input;
    if (!input.open()) {
        failure = QStringLiteral("no temporary file");
        return {};
    }
    input.write(design.checker->header);
    input.write(design.row);
    input.flush();
    const std::string command = std::string(SPRINGCHECK_BATCH) + " " + design.checker->name +
                                " '" + input.fileName().toStdString() + "' 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    const auto rows = ResultRows(out);
    if (status != 0 || rows.size() != 1) {
        failure = QString::fromStdString("status " + std::to_string(status) + ": " + out);
        return {};
    }
    return rows.front();
}

// Types the row into the window: the option whose caption is the field, the list entry of
// that name, each box with its field.
void FillWindow(ui::testing::WindowDriver& window, const std::vector<std::string>& header,
                const std::vector<std::string>& row) {
    for (std::size_t k = 0; k < row.size() && k < header.size(); ++k) {
        const QString value = QString::fromStdString(row[k]).trimmed();
        if (value.isEmpty()) continue;
        if (header[k] == "Material") {
            QComboBox* list = window.list("MtlTyp");
            list->setCurrentIndex(list->findText(value, Qt::MatchFixedString));
        } else if (window.box(header[k].c_str()) != nullptr) {
            window.type(header[k].c_str(), row[k].c_str());
        } else {
            for (QRadioButton* option : window->findChildren<QRadioButton*>())
                if (option->text().remove('&').compare(value, Qt::CaseInsensitive) == 0)
                    window.click(option->objectName().toLatin1().constData());
        }
    }
    window.tab();
}

class ExtremeDesigns : public QObject {
    Q_OBJECT

private slots:
    void soundResultsStay_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < Designs().size(); ++i)
            QTest::newRow(Designs()[i].what) << int(i);
    }

    void soundResultsStay() {
        QFETCH(int, index);
        const ExtremeDesign& design = Designs()[std::size_t(index)];
        QString failure;
        const auto batch = RunProgram(design, failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));

        ui::testing::WindowDriver window(design.checker->describe().id, [&design]() -> QWidget* {
            return design.checker->create(design.checker->describe());
        });
        QVERIFY(window.active());
        const auto rows = ReadCsv(std::string(design.checker->header) + design.row);
        QCOMPARE(rows.size(), std::size_t(2));
        FillWindow(window, rows[0], rows[1]);

        for (const auto& [box, text] : design.shown) {
            QVERIFY2(batch.count(box), box.c_str());
            QCOMPARE(batch.at(box), text);
            QCOMPARE(window.text(box.c_str()).toStdString(), text);
        }
        QCOMPARE(batch.at("Flags"), std::string(design.flags));
        // Every result of the window is the batch program's.
        const CheckerColumns columns(design.checker->describe());
        for (std::string_view box : columns.results()) {
            const std::string name(box);
            QCOMPARE(window.text(name.c_str()).toStdString(), batch.at(name));
        }
        // The report takes the whole texts.
        window->model().buildDetails(
            [](std::string_view, std::string_view, std::string_view preset) {
                return std::string(preset);
            },
            window->snapshot());
        const std::string report = window->model().detailsText();
        for (const auto& [box, text] : design.shown)
            if (text.size() > 3) QVERIFY2(report.find(text) != std::string::npos, text.c_str());
    }

    // A field holding a control character is no number: the batch checker names it and
    // writes nothing, so no NUL or ESC reaches its output.
    void controlCharactersInAFieldAreRefused() {
        using namespace std::string_literals;
        const std::string input = std::string(kCompression.header) +
                                  "Imperial,,,,0.062,0.55,9,2.25,1.75,\"10\0\0\",1.25,\"5\x1b\x7f\"\n"s;
        const BatchRun run = RunOn(compression::Description(), input);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.find("LodTl1") != std::string::npos, run.err.c_str());
        QVERIFY2(run.err.find("LodTl2") != std::string::npos, run.err.c_str());
        QVERIFY(run.out.find('\0') == std::string::npos);
        QVERIFY(run.out.find('\x1b') == std::string::npos);
    }
};

} // namespace
} // namespace springcheck::batch::testing

QTEST_MAIN(springcheck::batch::testing::ExtremeDesigns)
#include "extreme_designs_test.moc"
