// SPDX-License-Identifier: GPL-3.0-or-later
// What the command line answers: --help and --version on standard output with status 0,
// an option that is neither the program's nor Qt's refused with status 2, Qt's own left for
// QApplication, and an argument the program does not take an error.
#include "app/command_line.h"

#include <QCoreApplication>
#include <QTest>

namespace app = springcheck::app;
using Kind = app::CommandLineAnswer::Kind;

// Lets a Kind be held in a QVariant, which addColumn<Kind> and QFETCH need to carry it from the
// data rows to the test.
Q_DECLARE_METATYPE(Kind)

class CommandLine : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the rows are built, so the identity is set by the time
    // AnswerCommandLine is called.
    void initTestCase() { app::SetIdentity(); }

    // Each row streams its values in the order of these columns, and answers() fetches them by the
    // same names. The first of the texts has a stricter role for two kinds: a version answer must
    // begin with it, and a refusal must equal it.
    void answers_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("texts"); // each in the answer

        const QString help = QStringLiteral("--help");
        // The version macro must expand to a string literal, since it is joined to its neighbours.
        // The line break straight after it makes a longer version, such as one with a suffix, fail
        // the match.
        const QString version = QStringLiteral("springcheck (SpringCheck) " SPRINGCHECK_EXPECTED_VERSION
                                               "\nCopyright (C) ");
        const QStringList versionTexts = {version, QStringLiteral("\nLicense GPLv3+: "),
                                          QStringLiteral("NO WARRANTY")};
        // The usage line is expected to name the program by the path this test was run with, which
        // answers() puts in front of the arguments.
        const QStringList helpTexts = {QStringLiteral("Usage: ") + QCoreApplication::arguments()[0],
                                       QStringLiteral("SpringCheck checks"), help,
                                       QStringLiteral("--version"),
                                       QStringLiteral("springcheck-batch"),
                                       QStringLiteral("\n/usr/share/doc/springcheck/examples.\n"),
                                       QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                       QStringLiteral("PRINTER"), QStringLiteral("LPDEST"),
                                       QStringLiteral("SPRINGCHECK_PRINT_TIMEOUT_SECONDS")};
        const QString tryLine = QStringLiteral("\nTry 'springcheck --help' for more information.\n");
        // Builds the complete answer, prefix and closing hint included, because refusals are
        // compared whole.
        auto refused = [&](const QString& message) {
            return QStringList{QStringLiteral("springcheck: ") + message + tryLine};
        };
        auto args = [](std::initializer_list<const char*> list) {
            QStringList out;
            for (const char* a : list) out << QString::fromLatin1(a);
            return out;
        };
        QTest::newRow("none") << QStringList{} << Kind::Start << 0 << QStringList{};
        QTest::newRow("--help") << QStringList{help} << Kind::Help << 0 << helpTexts;
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << Kind::Help << 0 << helpTexts;
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << Kind::Version << 0
                                   << versionTexts;
        QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << Kind::Version << 0
                            << versionTexts;
        QTest::newRow("unknown option")
            << args({"--bogus"}) << Kind::UnknownOption << 2
            << refused(QStringLiteral("unrecognized option '--bogus'"));
        QTest::newRow("unknown option with a value")
            << args({"--bogus=1"}) << Kind::UnknownOption << 2
            << refused(QStringLiteral("unrecognized option '--bogus=1'"));
        QTest::newRow("unknown short option")
            << args({"-x"}) << Kind::UnknownOption << 2
            << refused(QStringLiteral("unrecognized option '-x'"));
        // The refusal wins although --help comes first, so the arguments after a help request are
        // still checked.
        QTest::newRow("unknown option after --help")
            << args({"--help", "--bogus"}) << Kind::UnknownOption << 2
            << refused(QStringLiteral("unrecognized option '--bogus'"));
        // Qt's own options are QApplication's to take: the program starts.
        QTest::newRow("Qt's option and its value")
            << args({"-platform", "offscreen"}) << Kind::Start << 0 << QStringList{};
        QTest::newRow("Qt's option with two dashes")
            << args({"--platform", "offscreen", "-reverse"}) << Kind::Start << 0 << QStringList{};
        QTest::newRow("Qt's option joined to its value")
            << args({"-style=fusion", "--stylesheet=a.qss"}) << Kind::Start << 0 << QStringList{};
        // Here --bogus is taken as the value of -display and so is not refused; --version after it
        // is then answered as usual.
        QTest::newRow("Qt's value is no option of the program's")
            << args({"-display", "--bogus", "--version"}) << Kind::Version << 0 << versionTexts;
        QTest::newRow("Qt's option without its value")
            << args({"-platform"}) << Kind::UnknownOption << 2
            << refused(QStringLiteral("option '-platform' requires an argument"));
        // Unlike -display above, -reverse takes nothing after it, so --bogus is judged as an
        // option by itself.
        QTest::newRow("a flag of Qt's takes no value")
            << args({"-reverse", "--bogus"}) << Kind::UnknownOption << 2
            << refused(QStringLiteral("unrecognized option '--bogus'"));
        // Beginning with the name of a Qt option is not enough: -platforms is refused although
        // -platform is known.
        QTest::newRow("a name longer than Qt's")
            << args({"-platforms", "offscreen"}) << Kind::UnknownOption << 2
            << refused(QStringLiteral("unrecognized option '-platforms'"));
        // The :4 suffix belongs to the argument and stays in the file list; the option and its
        // value that follow do not get there.
        QTest::newRow("a design file")
            << args({"design.csv:4", "-platform", "offscreen"}) << Kind::Start << 0 << QStringList{};
        QTest::newRow("a checker without its name")
            << args({"--checker"}) << Kind::UnknownOption << 2
            << refused(QStringLiteral("option '--checker' requires an argument"));
        // A known option with a bad value shares the kind and status of an unknown one; only the
        // message tells them apart.
        QTest::newRow("a checker that is none of the three")
            << args({"--checker", "spiral"}) << Kind::UnknownOption << 2
            << refused(QStringLiteral("unknown checker 'spiral'; it is compression, tension or torsion"));
    }
    void answers() {
        QFETCH(QStringList, arguments);
        QFETCH(Kind, kind);
        QFETCH(int, status);
        QFETCH(QStringList, texts);
        // The list is parsed as a full command line, so the program's path has to come first, as
        // in argv.
        arguments.prepend(QCoreApplication::arguments()[0]);
        const app::CommandLineAnswer answer = app::AnswerCommandLine(arguments);
        QCOMPARE(answer.kind, kind);
        QCOMPARE(answer.status, status);
        if (kind == Kind::Start) QVERIFY(answer.text.isEmpty());
        if (kind == Kind::Start) {
            // The design files are what is left once Qt's options are taken out.
            QStringList files;
            // Picks the expected files by their extension alone. This holds while no row gives an
            // option a value containing .csv; a.qss in the stylesheet row does not match.
            for (const QString& argument : arguments)
                if (argument.contains(QLatin1String(".csv"))) files << argument;
            QCOMPARE(answer.files, files);
        }
        // The contains check below would accept the version line anywhere, so its place at the
        // start is checked here.
        if (kind == Kind::Version) QVERIFY(answer.text.startsWith(texts[0]));
        if (kind == Kind::UnknownOption) QCOMPARE(answer.text, texts[0]);
        // For rows that start the program the list is empty and the loop checks nothing.
        for (const QString& text : texts) {
            QVERIFY2(answer.text.contains(text), qPrintable(answer.text + " lacks " + text));
        }
    }
};

// The main it generates creates the application object before the tests run, which
// QCoreApplication::arguments() relies on. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(CommandLine)
#include "command_line_test.moc"
