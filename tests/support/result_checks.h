// SPDX-License-Identifier: GPL-3.0-or-later
// What a checker window shows after a recalculation, checked the same way for every checker:
// the result boxes against texts typed out by the checker's test, a box's colour pair for
// its mark, the whole window against a calculation's output, and the unit captions.
#pragma once

#include "box_texts.h"
#include "form/recalc_output.h"
#include "window_driver.h"

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>

#include <initializer_list>
#include <map>
#include <span>
#include <string>

namespace springcheck::ui::testing {

// Each box shows its text, in the same order.
inline void CompareTexts(const WindowDriver& w, std::span<const char* const> boxes,
                         const QStringList& texts) {
    QCOMPARE(texts.size(), qsizetype(boxes.size()));
    for (qsizetype i = 0; i < texts.size(); ++i) QCOMPARE(w.text(boxes[i]), texts[i]);
}

// What a box shows for a mark: white on red, black on white.
inline void CompareMark(const WindowDriver& w, const char* box, Mark mark) {
    QVERIFY2(mark != Mark::Keep, box);
    const bool error = mark == Mark::Error;
    QVERIFY2(w.fore(box) == (error ? kWhite : kBlack), box);
    QVERIFY2(w.back(box) == (error ? kRed : kWhite), box);
}

// The window shows every text and caption that the calculation gives, and on each of the
// marked boxes (the calculation's marks, no more) the colour pair of its mark.
inline void CheckShowsTheCalculation(const WindowDriver& w, const RecalcOutput& out,
                                     std::span<const char* const> markedBoxes) {
    for (const BoxText& t : out.texts) {
        const std::string box(t.box);
        const QString shown = w.text(box.c_str());
        const QString given = QString::fromStdString(t.text);
        QVERIFY2(shown == given,
                 qPrintable(QStringLiteral("%1 shows [%2], the calculation gives [%3]")
                                .arg(QString::fromStdString(box), shown, given)));
    }
    QCOMPARE(out.marks.size(), markedBoxes.size());
    for (const char* box : markedBoxes) {
        CompareMark(w, box, out.mark(box));
        if (QTest::currentTestFailed()) return;
    }
    QVERIFY(out.caption("ErrLab") != nullptr);
    for (const BoxText& caption : out.captions) {
        const std::string label(caption.box);
        QCOMPARE(w.label(label.c_str())->text(), QString::fromStdString(caption.text));
    }
}

// Text typed into result boxes, which are then left (by Tab, or by a click on `leaveBy`):
// every other box keeps its text, the typed ones keep theirs, and nothing beeps.
inline void CheckTypingIntoResultBoxesChangesNothingElse(WindowDriver& w,
                                                         std::initializer_list<const char*> boxes,
                                                         const char* typed, const char* leaveBy) {
    std::map<QString, QString> texts = BoxTexts(*w.get());
    const int beeps = w.platform().beeps;
    for (const char* box : boxes) {
        w.type(box, typed);
        QCOMPARE(w.text(box), QString::fromLatin1(typed));
        texts[QString::fromLatin1(box)] = QString::fromLatin1(typed);
        QVERIFY2(BoxTexts(*w.get()) == texts, box);
    }
    if (QByteArray(leaveBy) == "Tab")
        w.tab();
    else
        w.click(leaveBy); // nothing is rewritten
    QVERIFY(BoxTexts(*w.get()) == texts);
    QCOMPARE(w.platform().beeps, beeps);
}

// A unit label and its captions at start, after "Metric" and after "Imperial".
struct UnitCaptions {
    const char* label;
    const char* atStart;
    const char* metric;
    const char* imperial;
};

inline void CheckUnitCaptionsFollowTheUnitsOption(WindowDriver& w,
                                                  std::span<const UnitCaptions> captions) {
    for (const UnitCaptions& u : captions)
        QCOMPARE(w.label(u.label)->text(), QString::fromLatin1(u.atStart));
    w.click("MetUni");
    for (const UnitCaptions& u : captions)
        QCOMPARE(w.label(u.label)->text(), QString::fromLatin1(u.metric));
    w.click("ImpUni");
    for (const UnitCaptions& u : captions)
        QCOMPARE(w.label(u.label)->text(), QString::fromLatin1(u.imperial));
}

} // namespace springcheck::ui::testing
