// SPDX-License-Identifier: GPL-3.0-or-later
// A single-line box never holds a line break: every way text gets into a line edit (typing,
// Ctrl+V, the paste slot, insert, setText, a drop, an input method's commit) keeps only the
// inserted text before its first line break, and the text around the insertion stays.
#include "ui/single_line.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using springcheck::ui::KeepSingleLine;

namespace {

using Insert = std::function<void(QLineEdit&, const QString&)>;

// Puts the text on the application's clipboard, which the tests share, so it is set anew on every
// call. The key press goes straight to the edit, which need not be shown: two tests below use it
// on a box without a window.
void ByCtrlV(QLineEdit& edit, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
}

void ByPasteSlot(QLineEdit& edit, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    edit.paste(); // the context menu's Paste
}

// The events hold a pointer to the data on this stack frame. That is enough because sendEvent
// returns after the event is handled. The order counts: a widget gets the move and the drop after
// it has accepted the enter event.
void ByDrop(QLineEdit& edit, const QString& text) {
    QMimeData data;
    data.setText(text);
    // Dropped where the caret stands: just right of the first character.
    const QPoint at = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &drop);
}

void ByInputMethod(QLineEdit& edit, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(&edit, &event);
}

} // namespace

class SingleLineTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs the text handed to the box with the part that must arrive, without the "1"
    // and "2" that the test puts around it.
    void insertionKeepsTheTextBeforeTheFirstLineBreak_data() {
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("CR LF") << "10\r\nInjected\tline"
                               << "10";
        // With nothing before the break, nothing is inserted: the box stays at "12" and the caret
        // at 1.
        QTest::newRow("LF first") << "\nInjected"
                                  << "";
        QTest::newRow("CR") << "3\r4"
                            << "3";
        QTest::newRow("VT") << "3\v4"
                            << "3";
        QTest::newRow("FF") << "3\f4"
                            << "3";
        QTest::newRow("NEL") << QStringLiteral("3\u00854") << "3";
        QTest::newRow("LS") << QStringLiteral("3\u20284") << "3";
        QTest::newRow("PS") << QStringLiteral("3\u20294") << "3";
        QTest::newRow("two breaks") << "3\n4\r5"
                                    << "3";
        // A tab is dropped but does not end the text. The last character takes two UTF-16 units,
        // so the kept text has size 4 and the caret must end at 5.
        QTest::newRow("no line break: TAB and ESC go, other scripts stay")
            << QStringLiteral("8\t\x1b\u0394\U0001F642") << QStringLiteral("8\u0394\U0001F642");
        QTest::newRow("NULs after the number") << QStringLiteral("10") + QString(3, QChar(0))
                                               << QStringLiteral("10");
        QTest::newRow("NUL, SOH, ESC, DEL") << QStringLiteral("5") + QChar(0) +
                                                   QStringLiteral("\x01\x1b\x7f")
                                            << QStringLiteral("5");
        // The control characters go, but the printable "[2J" after U+009B stays. U+0085 lies in
        // the same range, yet the NEL row expects it to cut the text.
        QTest::newRow("C1 controls, CSI among them") << QStringLiteral("\u00803\u009b[2J\u009f")
                                                     << QStringLiteral("3[2J");
        QTest::newRow("control characters, then a line break")
            << QStringLiteral("\a4\x1b\r\n5") << QStringLiteral("4");
    }

    void insertionKeepsTheTextBeforeTheFirstLineBreak() {
        QFETCH(QString, inserted);
        QFETCH(QString, kept);
        // The helpers and the lambda share one signature, so one loop can run the same row through
        // every way and name the one that fails.
        const std::pair<const char*, Insert> ways[] = {
            {"Ctrl+V", ByCtrlV},
            {"paste()", ByPasteSlot},
            {"insert()", [](QLineEdit& e, const QString& t) { e.insert(t); }},
            {"drop", ByDrop},
            {"input method", ByInputMethod},
        };
        for (const auto& [way, insert] : ways) {
            QLineEdit edit;
            KeepSingleLine(&edit);
            edit.setText(QStringLiteral("12"));
            edit.show();
            // The drop takes its position from the caret's rectangle, so the box is on screen
            // before anything is inserted.
            QVERIFY(QTest::qWaitForWindowExposed(&edit));
            edit.setCursorPosition(1);
            // Made after setText, so it records the changes of the insertion alone.
            QSignalSpy changes(&edit, &QLineEdit::textChanged);
            insert(edit, inserted);
            // For the CR LF row this is "1" + "10" + "2", so "1102", with the caret at 3.
            const QString want = QStringLiteral("1") + kept + QStringLiteral("2");
            QVERIFY2(edit.text() == want,
                     qPrintable(QStringLiteral("%1: [%2]").arg(way, edit.text())));
            QCOMPARE(edit.cursorPosition(), 1 + int(kept.size()));
            // The change handling is never given the text with the line break.
            for (const QList<QVariant>& change : changes)
                QVERIFY2(change.at(0).toString() == want, way);
        }
    }

    void aWrittenTextKeepsItsFirstLine() {
        QLineEdit edit;
        KeepSingleLine(&edit);
        edit.setText(QStringLiteral("Rig 7\r\nInjected"));
        QCOMPARE(edit.text(), QStringLiteral("Rig 7"));
        edit.setText(QStringLiteral("\u2029Injected"));
        QCOMPARE(edit.text(), QString());
    }

    void aWrittenTextLosesItsControlCharacters() {
        QLineEdit edit;
        KeepSingleLine(&edit);
        // The NUL does not end the text: the "2" after it must survive.
        edit.setText(QStringLiteral("1") + QChar(0) + QStringLiteral("2\x1b"));
        QCOMPARE(edit.text(), QStringLiteral("12"));
        // A flood of NULs longer than the box's bound leaves nothing of itself.
        edit.setText(QStringLiteral("7"));
        edit.end(false);
        ByCtrlV(edit, QString(64 * 1024, QChar(0)));
        QCOMPARE(edit.text(), QStringLiteral("7"));
    }

    void aSelectionIsReplacedByThePastedFirstLine() {
        QLineEdit edit;
        KeepSingleLine(&edit);
        edit.setText(QStringLiteral("0.125"));
        edit.setSelection(2, 2); // "12"
        // The selected "12" gives way to "98", between "0." and "5"; "76" is lost with the break.
        ByCtrlV(edit, QStringLiteral("98\r\n76"));
        QCOMPARE(edit.text(), QStringLiteral("0.985"));
    }

    // What the box keeps of a paste longer than its bound, and that typing goes on as ever.
    void typingAndLongPastesAreUnchanged() {
        QLineEdit edit;
        KeepSingleLine(&edit);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QTest::keyClicks(&edit, QStringLiteral("1.25"));
        QCOMPARE(edit.text(), QStringLiteral("1.25"));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QStringLiteral("1.2"));
        edit.clear();
        // The 40000 digits must outnumber maxLength, 32767 by Qt's default, or the comparison
        // below would not hold. The box is cleared first so that the paste has the whole bound to
        // fill.
        ByCtrlV(edit, QString(40000, QLatin1Char('7')) + QStringLiteral("\r\nInjected"));
        QCOMPARE(edit.text(), QString(edit.maxLength(), QLatin1Char('7')));
    }
};

// Line edits and the clipboard need an application object, which this macro creates before it runs
// the tests.
QTEST_MAIN(SingleLineTest)
#include "single_line_test.moc"
