// Checks shared by the three help windows' tests. The expectations come typed out in full
// by each test, so a typo in a checker's help data shows up as a difference here.
#pragma once

#include "ui/checker_definition.h"
#include "ui/colors.h"
#include "ui/help_window.h"
#include "ui/shell.h"
#include "ui/twips.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>

namespace springcheck::ui::testing {

struct ExpectedHelp {
    const char* windowName;
    const char* caption;
    TwipRect place;
    TwipRect text;
    TwipRect exit;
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

inline void CompareTwips(const TwipRect& actual, const TwipRect& expected) {
    QCOMPARE(actual.left, expected.left);
    QCOMPARE(actual.top, expected.top);
    QCOMPARE(actual.width, expected.width);
    QCOMPARE(actual.height, expected.height);
}

inline void CompareLayout(const HelpDefinition& def, const ExpectedHelp& expected) {
    QCOMPARE(QString::fromUtf8(def.windowName.data(), qsizetype(def.windowName.size())),
             QString::fromLatin1(expected.windowName));
    QCOMPARE(QString::fromUtf8(def.caption.data(), qsizetype(def.caption.size())),
             QString::fromLatin1(expected.caption));
    CompareTwips(def.place, expected.place);
    CompareTwips(def.text, expected.text);
    CompareTwips(def.exit, expected.exit);
    QCOMPARE(def.exitFont, kNormalFont);
}

// Shows the window the way a checker's "&Help" does and checks what it shows, then that
// "&Exit" only hides it.
inline void CheckShownWindow(const HelpDefinition& def, const ExpectedHelp& expected) {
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
    QCOMPARE(exit->font().pointSizeF(), kNormalFont);
    // The button lies over the text box, not under it.
    QCOMPARE(help->childAt(exit->geometry().center()), exit);

    exit->click();
    QVERIFY(help);
    QVERIFY(!help->isVisible());
    QCOMPARE(FindHelp(expected.windowName), help.data());
}

inline void CleanUpHelpWindows() {
    DestroyAllWindows();
    SetExitAction({});
}

} // namespace springcheck::ui::testing
