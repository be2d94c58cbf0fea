// SPDX-License-Identifier: GPL-3.0-or-later
// The one conversion of a toolkit-free text to a QString, and the toolkit's reading of
// UTF-8 against the program's own: a window without a display counts a box's text as the
// window on screen holds it.
#include "core/utf8.h"
#include "ui/text.h"

#include <QTest>

#include <string>

using springcheck::ui::ToQString;
namespace utf8 = springcheck::utf8;

class TextTest : public QObject {
    Q_OBJECT

private slots:
    void keepsEveryCharacterOfTheView() {
        static constexpr char bytes[] = "1\0z\t\x1B\xC2\x9B\xE2\x80\xA8\xF0\x9F\x99\x82";
        const std::string text(bytes, sizeof bytes - 1);
        const QString converted = ToQString(text);
        const QString expected = QStringLiteral("1") + QChar(0) +
                                 QStringLiteral("z\t\x1B\u009B\u2028") +
                                 QString::fromUcs4(U"\U0001F642", 1);
        QCOMPARE(converted, expected);
        // A view of part of a text: its end is the view's, not a NUL's.
        QCOMPARE(ToQString(std::string_view("12.5e3").substr(1, 3)), QStringLiteral("2.5"));
    }

    void readsBytesThatAreNoUtf8AsTheProgramDoes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("valid") << QByteArray("1.5 \xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82");
        QTest::newRow("stray continuation") << QByteArray("1\x80\xBFz");
        QTest::newRow("C0 and C1 leads") << QByteArray("\xC0\x80\xC1\xBF");
        QTest::newRow("F5 to FF") << QByteArray("\xF5\xF8\xFF");
        QTest::newRow("broken off") << QByteArray("\xE2\x80Z\xF0\x9F\x99Z");
        QTest::newRow("cut by the end") << QByteArray("7\xF0\x9F\x99");
        QTest::newRow("overlong") << QByteArray("\xE0\x80\xAF\xF0\x80\x80\xAF");
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80\xED\xBF\xBF");
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80");
    }
    void readsBytesThatAreNoUtf8AsTheProgramDoes() {
        QFETCH(QByteArray, bytes);
        const std::string_view text(bytes.constData(), std::size_t(bytes.size()));
        // The code points one after the other, U+FFFD for each byte that is no UTF-8.
        QList<uint> read;
        std::size_t units = 0;
        for (std::size_t at = 0; at < text.size();) {
            const utf8::Character c = utf8::Decode(text, at);
            read << uint(c.code);
            units += c.units();
            at += c.length;
        }
        const QString converted = ToQString(text);
        QCOMPARE(converted.toUcs4(), read);
        QCOMPARE(std::size_t(converted.size()), units);
    }
};

QTEST_MAIN(TextTest)
#include "text_test.moc"
