// SPDX-License-Identifier: GPL-3.0-or-later
// Line breaks kept out of a checker window: every single-line box, input or result, the
// hidden Screen Print caption box too, keeps only the text before the first line break of
// what is pasted or inserted into it, wherever the caret stands, and its change handling
// never sees one; a report made after such pastes, under a caption answer with line
// breaks, still ends its lines in CR LF only. Each check takes the checker's own window.
#pragma once

#include "line_ends.h"
#include "window_driver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QObject>
#include <QScopeGuard>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <vector>

namespace springcheck::ui::testing {

// What a paste holds, and what of it a single-line box keeps.
struct HostilePaste {
    const char* what;
    QString pasted;
    QString kept;
};

// The paste of the fault report first; then each kind of line break (CR, LF, the vertical
// tab and form feed, NEL and the Unicode line and paragraph separators); the other control
// characters (TAB, ESC, BEL, NUL, DEL, C1), which go one by one; other scripts, which stay.
inline const HostilePaste kHostilePastes[] = {
    {"CR LF, then a TAB", QStringLiteral("10\r\nInjected\tline"), QStringLiteral("10")},
    {"a line break first", QStringLiteral("\nInjected"), QString()},
    {"a bare CR", QStringLiteral("3\r4"), QStringLiteral("3")},
    {"a trailing LF", QStringLiteral("5\n"), QStringLiteral("5")},
    {"a vertical tab", QStringLiteral("6\v7"), QStringLiteral("6")},
    {"a form feed", QStringLiteral("6\f7"), QStringLiteral("6")},
    {"NEL", QStringLiteral("6\u00857"), QStringLiteral("6")},
    {"a line separator", QStringLiteral("6\u20287"), QStringLiteral("6")},
    {"a paragraph separator", QStringLiteral("6\u20297"), QStringLiteral("6")},
    {"TAB, escape and bell", QStringLiteral("8\t\x1b\a9"), QStringLiteral("89")},
    {"NUL, DEL and a C1 control", QStringLiteral("8") + QChar(0) + QStringLiteral("\x7f\u009b9"),
     QStringLiteral("89")},
    {"Greek, Arabic, CJK, emoji", QStringLiteral("\u0394\u0663\u4e2d\U0001F642"),
     QStringLiteral("\u0394\u0663\u4e2d\U0001F642")},
};

inline bool HoldsLineBreak(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029) return true;
    }
    return false;
}

// Pastes by Ctrl+V at the caret, as a user does.
inline void PasteByKey(QLineEdit* edit, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// Every box of the window, pasted into by Ctrl+V and by an insert between the two
// characters of "12", keeps "1", the part before the line break, "2", with the caret after
// the kept part. No change handling is ever given a text with a line break.
inline void CheckEveryBoxKeepsTheTextBeforeALineBreak(WindowDriver& w) {
    const QList<QLineEdit*> boxes = w->clientArea()->findChildren<QLineEdit*>();
    QVERIFY(boxes.size() > 20);
    QVERIFY(boxes.contains(w.box("SprTxt")));
    QStringList seen;
    std::vector<QMetaObject::Connection> watching;
    for (QLineEdit* edit : boxes)
        watching.push_back(
            QObject::connect(edit, &QLineEdit::textChanged, [&seen, edit](const QString& text) {
                if (HoldsLineBreak(text)) seen << edit->objectName() + QStringLiteral(": ") + text;
            }));
    const auto stop = qScopeGuard([&watching] {
        for (const QMetaObject::Connection& c : watching) QObject::disconnect(c);
    });
    for (QLineEdit* edit : boxes) {
        for (const HostilePaste& paste : kHostilePastes) {
            for (const bool byKey : {true, false}) {
                edit->setText(QStringLiteral("12"));
                edit->setCursorPosition(1);
                if (byKey)
                    PasteByKey(edit, paste.pasted);
                else
                    edit->insert(paste.pasted);
                const QString want = QStringLiteral("1") + paste.kept + QStringLiteral("2");
                QVERIFY2(
                    edit->text() == want,
                    qPrintable(QStringLiteral("%1, %2 by %3: [%4]")
                                   .arg(edit->objectName(), QString::fromLatin1(paste.what),
                                        byKey ? QStringLiteral("Ctrl+V") : QStringLiteral("insert"),
                                        edit->text())));
                QCOMPARE(edit->cursorPosition(), 1 + int(paste.kept.size()));
            }
        }
    }
    QVERIFY2(seen.isEmpty(), qPrintable(seen.join(QStringLiteral(" | "))));
}

// The report copied by `copy` after a paste of a line break with text after it at the end of
// every box (inputs first, then the rest, so the recalculation keeps the pasted results),
// under the caption answer "Cap", CR LF, "Injected": lines ended by CR LF only, as many as
// before the pastes, the caption before its line break, and nothing pasted after one.
inline void CheckReportAfterPastedLineBreaksEndsItsLinesInCrLf(WindowDriver& w, const char* copy) {
    w->menuAction(copy)->trigger();
    const std::string before = w.platform().clipboard.toStdString();
    QVERIFY2(springcheck::testing::LineEndFault(before).empty(), before.c_str());
    const std::size_t lines = springcheck::testing::CrLfLines(before);
    QVERIFY(lines > 20);

    const QString pasted = QStringLiteral("\r\nInjected\tline\r");
    std::vector<QLineEdit*> order;
    for (const form::InputDef& input : w->definition().inputs)
        order.push_back(w->control<QLineEdit>(input.box));
    for (QLineEdit* edit : w->clientArea()->findChildren<QLineEdit*>())
        if (std::find(order.begin(), order.end(), edit) == order.end()) order.push_back(edit);
    for (QLineEdit* edit : order) {
        QVERIFY(edit != nullptr);
        edit->end(false);
        PasteByKey(edit, pasted);
    }

    w.platform().textAnswers = {QStringLiteral("Cap\r\nInjected")};
    w->menuAction(copy)->trigger();
    const QString report = w.platform().clipboard;
    QCOMPARE(report, QString::fromStdString(w->model().detailsText()));
    const std::string text = report.toStdString();
    const std::string fault = springcheck::testing::LineEndFault(text);
    QVERIFY2(fault.empty(), fault.c_str());
    QCOMPARE(springcheck::testing::CrLfLines(text), lines);
    QVERIFY(report.startsWith(QStringLiteral("\t\tCap\r\n")));
    QVERIFY(!report.contains(QStringLiteral("Injected")));
}

} // namespace springcheck::ui::testing
