// What the command line answers: --help and --version on standard output with status 0,
// anything else the program does not take an error, and an option unknown to it left for
// Qt to take (main reads the arguments again once QApplication has removed Qt's own).
#include "app/command_line.h"

#include <QCoreApplication>
#include <QTest>

namespace app = springcheck::app;
using Kind = app::CommandLineAnswer::Kind;

Q_DECLARE_METATYPE(Kind)

class CommandLine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { app::SetIdentity(); }

    void answers_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("texts"); // each in the answer

        const QString help = QStringLiteral("--help");
        const QString version = QStringLiteral("SpringCheck " SPRINGCHECK_EXPECTED_VERSION "\n");
        const QStringList helpTexts = {QStringLiteral("Usage: ") + QCoreApplication::arguments()[0],
                                       QStringLiteral("SpringCheck checks"), help,
                                       QStringLiteral("--version")};
        QTest::newRow("none") << QStringList{} << Kind::Start << 0 << QStringList{};
        QTest::newRow("--help") << QStringList{help} << Kind::Help << 0 << helpTexts;
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << Kind::Help << 0 << helpTexts;
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << Kind::Version << 0
                                   << QStringList{version};
        QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << Kind::Version << 0
                            << QStringList{version};
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("--bogus")} << Kind::UnknownOption << 1
            << QStringList{QStringLiteral("springcheck: "), QStringLiteral("bogus")};
        QTest::newRow("Qt's option, before QApplication took it")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")}
            << Kind::UnknownOption << 1 << QStringList{};
        QTest::newRow("a design file")
            << QStringList{QStringLiteral("design.csv:4")} << Kind::Start << 0 << QStringList{};
        QTest::newRow("a checker without its name")
            << QStringList{QStringLiteral("--checker")} << Kind::UnknownOption << 1
            << QStringList{QStringLiteral("springcheck: "), QStringLiteral("checker")};
    }
    void answers() {
        QFETCH(QStringList, arguments);
        QFETCH(Kind, kind);
        QFETCH(int, status);
        QFETCH(QStringList, texts);
        arguments.prepend(QCoreApplication::arguments()[0]);
        const app::CommandLineAnswer answer = app::AnswerCommandLine(arguments);
        QCOMPARE(answer.kind, kind);
        QCOMPARE(answer.status, status);
        if (kind == Kind::Start) QVERIFY(answer.text.isEmpty());
        if (kind == Kind::Start) QCOMPARE(answer.files, arguments.mid(1));
        if (kind == Kind::Version) QCOMPARE(answer.text, texts[0]);
        for (const QString& text : texts) {
            QVERIFY2(answer.text.contains(text), qPrintable(answer.text + " lacks " + text));
        }
    }
};

QTEST_MAIN(CommandLine)
#include "command_line_test.moc"
