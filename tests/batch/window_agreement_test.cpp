// SPDX-License-Identifier: GPL-3.0-or-later
// A table of designs for each checker, run by the batch checker and typed into the real
// window (offscreen) as a user would: every result box holds the same text, and Flags names
// the boxes that the window shows white on red and its "ERROR".
#include "../support/headless_checks.h"
#include "batch_support.h"
#include "checkers/compression/columns.h"
#include "checkers/compression/model.h"
#include "checkers/tension/columns.h"
#include "checkers/tension/model.h"
#include "checkers/torsion/columns.h"
#include "checkers/torsion/model.h"
#include "core/one_line_text.h"

#include <QComboBox>
#include <QRadioButton>

namespace springcheck::batch::testing {
namespace {

struct Table {
    const CheckerDescription& (*checker)();
    ui::CheckerWindow* (*create)(const CheckerDescription&);
    const char* csv;
};

const Table kTables[] = {
    {compression::Description, ui::CreateCheckerWindow,
     "Units,Material,Ends,Grinding,WirDia,OutDia,MenDia,InsDia,ActCls,FreLng,LodLn1,LodTl1,"
     "LodLn2,LodTl2\n"
     "Imperial,Carbon Steel,Closed,Ground,0.062,,0.55,,9,2.25,1.75,10,1.25,5\n"
     "Metric,Music Wire,Open,Unground,1.8,,14.5,,7,55,45,10,35,8\n"
     ",S301 Stainless,Open,,0.0625,0.6,,,8.5,2,1.5,5,,\n"
     "Metric,,,,2,,,10,12,40,20,10,5,10\n"
     "Imperial,Brass,,,0.1,,0.08,,9,2,1,10,0.5,5\n"
     "imperial,inconel,,,0.0625 ,, 0.5,,1 0,3.1234,2.00049,7.5,1e0,1.5E1\n"
     "Metric,Nickel Silver,,,\"0.5\nignored\",,4,,20,30,25,,,\n"
     // Every box empty: the window as it starts (a row of empty fields alone is no design).
     "Imperial,,,,,,,,,,,,,\n"
     "Imperial,Phosphor Bronze,,Unground,-0.062,,0.55,,9,2.25,3,10,1.25,5\n"},
    {tension::Description, ui::CreateCheckerWindow,
     "Units,Material,Loops,CoilEntry,DevLen,WirDia,OutDia,MenDia,InsDia,ActCls,FreLng,LodLn1,"
     "LodTl1,LodLn2,LodTl2\n"
     "Imperial,Music Wire,Full,No Coils,,0.062,,0.5,,20,1.75,2.25,10,2.75,5\n"
     "Metric,Carbon Steel,Half,Body Ln,,1.6,,12,,40,60,75,10,90,8\n"
     "Imperial,,Dev Len,,0.75,0.05,0.45,,,15,1.5,2,10,2.5,5\n"
     "Metric,Inconel,Dev Len,Body Ln,10,2,,,16,30,50,60,5,70,5\n"
     "Imperial,,,,,0.08,,0.07,,10,1,1.5,,2,\n"
     "Metric,Beryllium Copper,half,,,1.25,12.5,,,18.5,45,40,10,30,10\n"},
    {torsion::Description, ui::CreateCheckerWindow,
     "Units,Material,TtlLeg,WirDia,OutDia,MenDia,InsDia,ActCls,FreAng,LodAng1,LodTl1,LodAng2,"
     "LodTl2\n"
     "Imperial,Carbon Steel,2,0.08,,0.72,,6,180,120,10,90,10\n"
     "Metric,,50,2,,18,,6,180,120,10,90,10\n"
     "Imperial,Music Wire,1.5,0.05,0.5,,,8.25,90,60,5,30,5\n"
     "Metric,S302/305 Stainless,30,1.5,,,10,5,270,200,10,100,\n"
     "Imperial,,,0.1,,0.09,,5,180,,,,\n"
     ",Nimonic,,0.04,,0.4,,10,,45,,10,\n"},
};

QString Trimmed(const QString& text) {
    return text.trimmed().toLower();
}

// What a row sets, found on the real window: an option button by its caption, a list entry
// by its text, a box by its name with the field's first line.
ui::testing::Design DesignOf(ui::testing::WindowDriver& window,
                             const std::vector<std::string>& header,
                             const std::vector<std::string>& row, std::vector<std::string>& texts) {
    ui::testing::Design design;
    texts.reserve(row.size()); // the entries point into it
    for (std::size_t k = 0; k < row.size(); ++k) {
        const QString value = QString::fromStdString(row[k]);
        if (value.isEmpty()) continue;
        const QString column = QString::fromStdString(header[k]);
        if (column == "Material") {
            QComboBox* list = window.list("MtlTyp");
            const int position = list->findText(value.trimmed(), Qt::MatchFixedString);
            if (position != list->currentIndex()) design.push_back({"MtlTyp", {}, position});
        } else if (window.box(header[k].c_str()) != nullptr) {
            texts.push_back(std::string(FirstLine(row[k])));
            design.push_back({header[k], texts.back()});
        } else {
            for (QRadioButton* option : window->findChildren<QRadioButton*>())
                if (Trimmed(option->text()) == Trimmed(value)) {
                    texts.push_back(option->objectName().toStdString());
                    design.push_back({texts.back()});
                }
        }
    }
    return design;
}

class WindowAgreement : public QObject {
    Q_OBJECT

private slots:
    void resultsAreTheWindowsTexts_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("row");
        for (std::size_t t = 0; t < std::size(kTables); ++t) {
            const auto rows = ReadCsv(kTables[t].csv);
            for (std::size_t r = 1; r < rows.size(); ++r)
                QTest::addRow("%s row %zu", kTables[t].checker().id.data(), r) << int(t) << int(r);
        }
    }

    void resultsAreTheWindowsTexts() {
        QFETCH(int, table);
        QFETCH(int, row);
        const Table& t = kTables[table];
        const CheckerDescription& checker = t.checker();
        const BatchRun run = RunOn(checker, t.csv, {.jobs = 2});
        QCOMPARE(run.status, 0);
        const auto input = ReadCsv(t.csv);
        const auto output = ResultRows(run.out);
        QCOMPARE(output.size(), input.size() - 1);
        const auto& batch = output[std::size_t(row) - 1];

        ui::testing::WindowDriver window(checker.id, [&t, &checker]() -> QWidget* { return t.create(checker); });
        QVERIFY(window.active());
        std::vector<std::string> texts;
        const ui::testing::Design design =
            DesignOf(window, input[0], input[std::size_t(row)], texts);
        ui::testing::FillWindow(window, design);

        const CheckerColumns columns(checker);
        for (std::string_view box : columns.results()) {
            const std::string name(box);
            QVERIFY2(batch.count(name), name.c_str());
            QCOMPARE(QString::fromStdString(batch.at(name)), window.text(name.c_str()));
        }
        // White text is the error pair's, with or without the focus.
        QStringList flags;
        for (std::string_view box : columns.markable()) {
            const std::string name(box);
            if (window.fore(name.c_str()) == ui::testing::kWhite)
                flags << QString::fromStdString(name);
        }
        const QString error = window.label("ErrLab")->text();
        if (!error.trimmed().isEmpty()) flags << error;
        QCOMPARE(QString::fromStdString(batch.at("Flags")), flags.join(' '));
    }

    // The table reaches what it is meant to: errors, red boxes and empty results.
    void tablesCoverTheFlags() {
        QStringList flags;
        for (const Table& t : kTables) {
            const BatchRun run = RunOn(t.checker(), t.csv);
            for (const auto& row : ResultRows(run.out))
                flags << QString::fromStdString(row.at("Flags"));
        }
        QVERIFY(flags.filter("ERROR").size() >= 3);
        QVERIFY(flags.filter("LodLn1").size() >= 1);
        QVERIFY(flags.contains(QString()));
    }
};

} // namespace
} // namespace springcheck::batch::testing

QTEST_MAIN(springcheck::batch::testing::WindowAgreement)
#include "window_agreement_test.moc"
