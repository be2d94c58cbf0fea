// SPDX-License-Identifier: GPL-3.0-or-later
// Checks shared by the three help windows' tests. The expectations come typed out in full
// by each test, so a typo in a checker's help data shows up as a difference here.
#pragma once

#include "rect_text.h"
#include "form/checker_definition.h"
#include "ui/colors.h"
#include "ui/fonts.h"
#include "ui/help_window.h"
#include "ui/shell.h"
#include "ui/twips.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace springcheck::ui::testing {

using springcheck::testing::RectText;

struct ExpectedHelp {
    const char* windowName;
    const char* caption;
    form::TwipRect place;
    form::TwipRect text;
    form::TwipRect exit;
    QString helpText; // CR LF between lines
};

inline QString Visible(QString line) {
    return line.replace(QLatin1Char('\t'), QStringLiteral("<TAB>"));
}

// Line by line first, so a difference is reported with its line number and TABs shown,
// then the whole text, which also catches a stray line end.
inline void CompareHelpText(const QString& actual, const QString& expected) {
    const QStringList got = actual.split(QStringLiteral("\r\n"));
    const QStringList want = expected.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i)
        QVERIFY2(got[i] == want[i], qPrintable(QStringLiteral("line %1: [%2] instead of [%3]")
                                                   .arg(i + 1)
                                                   .arg(Visible(got[i]), Visible(want[i]))));
    QCOMPARE(got.size(), want.size());
    QCOMPARE(actual, expected);
}

inline void CompareTwips(const form::TwipRect& actual, const form::TwipRect& expected) {
    QCOMPARE(actual.left, expected.left);
    QCOMPARE(actual.top, expected.top);
    QCOMPARE(actual.width, expected.width);
    QCOMPARE(actual.height, expected.height);
}

inline void CompareLayout(const form::HelpDefinition& def, const ExpectedHelp& expected) {
    QCOMPARE(QString::fromUtf8(def.windowName.data(), qsizetype(def.windowName.size())),
             QString::fromLatin1(expected.windowName));
    QCOMPARE(QString::fromUtf8(def.caption.data(), qsizetype(def.caption.size())),
             QString::fromLatin1(expected.caption));
    CompareTwips(def.place, expected.place);
    CompareTwips(def.text, expected.text);
    CompareTwips(def.exit, expected.exit);
    QCOMPARE(def.exitFont, form::kNormalFont);
}

// Shows the window the way a checker's "&Help" does and checks what it shows, then that
// "&Exit" only hides it.
inline void CheckShownWindow(const form::HelpDefinition& def, const ExpectedHelp& expected) {
    // Hiding the only visible window would otherwise end the test program.
    SetExitAction([] {});
    QPointer<HelpWindow> help = ShowHelp(def);
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->objectName(), QString::fromLatin1(expected.windowName));
    QCOMPARE(help->windowTitle(), QString::fromLatin1(expected.caption));
    const TwipScale scale;
    QCOMPARE(help->pos(), scale.point(expected.place.left, expected.place.top));
    QCOMPARE(help->size(),
             QSize(scale.pixels(expected.place.width), scale.pixels(expected.place.height)));
    QCOMPARE(help->palette().color(QPalette::Window), QColor(255, 255, 255));
    QVERIFY(help->autoFillBackground());

    QPlainTextEdit* text = help->textBox();
    QCOMPARE(text->objectName(), QStringLiteral("Text1"));
    QCOMPARE(text->geometry(), scale.rect(expected.text));
    QCOMPARE(text->toPlainText(),
             QString(expected.helpText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QCOMPARE(text->palette().color(QPalette::Base), QColor(0, 255, 255));
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(!text->isReadOnly());

    QPushButton* exit = help->exitButton();
    QCOMPARE(exit->objectName(), QStringLiteral("ExhKey"));
    QCOMPARE(exit->text(), QStringLiteral("&Exit"));
    QCOMPARE(exit->geometry(), scale.rect(expected.exit));
    QCOMPARE(exit->font(), DesignFont(form::kNormalFont));
    QCOMPARE(text->font(), DesignFont(form::kSmallFont));
    // The button lies over the text box, not under it.
    QCOMPARE(help->childAt(exit->geometry().center()), exit);

    exit->click();
    QVERIFY(help);
    QVERIFY(!help->isVisible());
    QCOMPARE(FindHelp(expected.windowName), help.data());
}

// The box has no scroll bars, so every line must show whole inside the window as it opens:
// none wrapped, none outside the visible part of the box (which may reach past the window's
// edges), none under the "&Exit" button. Every fault is listed, not only the first.
inline void CheckTextShowsWhole(const form::HelpDefinition& def) {
    SetExitAction([] {});
    QPointer<HelpWindow> help = ShowHelp(def);
    QVERIFY(help);
    QPlainTextEdit* text = help->textBox();
    QWidget* viewport = text->viewport();
    const QRect visible =
        QRect(viewport->mapTo(help, QPoint(0, 0)), viewport->size()).intersected(help->rect());
    const QRect exit = help->exitButton()->geometry();
    QStringList faults;
    int lineNumber = 0;
    int widest = 0;
    for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
        ++lineNumber;
        const QString quoted =
            QStringLiteral("line %1 [%2]").arg(lineNumber).arg(Visible(block.text()));
        const QRect cursor = text->cursorRect(QTextCursor(block));
        const QTextLayout* layout = block.layout();
        if (layout == nullptr || layout->lineCount() == 0) {
            faults << quoted + QStringLiteral(" not laid out");
            continue;
        }
        if (layout->lineCount() != 1)
            faults << quoted + QStringLiteral(" wraps into %1 lines").arg(layout->lineCount());
        const QRectF bounds = layout->boundingRect();
        const int width = int(std::ceil(layout->lineAt(0).naturalTextWidth()));
        widest = std::max(widest, width);
        const QRect shown(viewport->mapTo(help, cursor.topLeft()),
                          QSize(std::max(width, 1), int(std::ceil(bounds.height()))));
        if (!visible.contains(shown))
            faults << quoted + QStringLiteral(" at %1, outside the visible box %2")
                                   .arg(RectText(shown), RectText(visible));
        if (width > 0 && shown.intersects(exit))
            faults << quoted + QStringLiteral(" runs under the Exit button");
    }
    if (lineNumber != int(def.lines.size()))
        faults << QStringLiteral("%1 lines instead of %2").arg(lineNumber).arg(def.lines.size());
    // The end of the text is where the last line ends.
    QTextCursor end(text->document());
    end.movePosition(QTextCursor::End);
    const int bottom = viewport->mapTo(help, text->cursorRect(end).bottomLeft()).y();
    if (bottom > visible.bottom())
        faults << QStringLiteral("the last line ends at y %1, the visible box at %2")
                      .arg(bottom)
                      .arg(visible.bottom());
    qInfo("%s: %d lines, last bottom %d of %d, widest line %d of %d px",
          qPrintable(QString::fromUtf8(def.windowName.data(), qsizetype(def.windowName.size()))),
          lineNumber, bottom, visible.bottom(), widest, visible.width());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The box comes first in the tab order and Tab leaves it for "&Exit" without typing a TAB.
inline void CheckTabMovesToExit(const form::HelpDefinition& def) {
    SetExitAction([] {});
    QPointer<HelpWindow> help = ShowHelp(def);
    QVERIFY(help);
    help->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(help));
    QPlainTextEdit* text = help->textBox();
    QCOMPARE(QApplication::focusWidget(), text);
    const QString before = text->toPlainText();
    QTest::keyClick(text, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), help->exitButton());
    QCOMPARE(text->toPlainText(), before);
    QTest::keyClick(help->exitButton(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), text);
    QCOMPARE(text->toPlainText(), before);
}

inline void CleanUpHelpWindows() {
    DestroyAllWindows();
    SetExitAction({});
}

} // namespace springcheck::ui::testing
