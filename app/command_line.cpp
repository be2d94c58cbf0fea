#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

namespace springcheck::app {

namespace {

constexpr char kCommand[] = "springcheck";

} // namespace

void SetIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("SpringCheck"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SPRINGCHECK_VERSION));
    // Lets a desktop shell match the windows with the installed desktop file and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(SPRINGCHECK_APP_ID));
}

CommandLineAnswer AnswerCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "SpringCheck checks the design of helical compression, tension and torsion springs\n"
        "of round wire, each in a window of its own. It starts with the compression checker."));
    // Not addHelpOption(): its --help-all lists Qt's options, which only a running
    // QApplication knows, and the help is printed here, not by the parser.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays the version and exits."));
    parser.addOption(help);
    parser.addOption(version);
    const QCommandLineOption checker(
        QStringLiteral("checker"),
        QStringLiteral("Starts with that checker: compression, tension or torsion."),
        QStringLiteral("KIND"));
    parser.addOption(checker);
    parser.addPositionalArgument(
        QStringLiteral("FILE[:LINE]"),
        QStringLiteral("Opens a design of a file of designs (CSV): the one that starts on LINE, "
                       "or the one picked from its list."),
        QStringLiteral("[FILE[:LINE]...]"));

    const QString prefix = QString::fromLatin1(kCommand) + QStringLiteral(": ");
    if (!parser.parse(arguments)) {
        return {CommandLineAnswer::Kind::UnknownOption,
                prefix + parser.errorText() + QLatin1Char('\n'), 1};
    }
    if (parser.isSet(help)) return {CommandLineAnswer::Kind::Help, parser.helpText(), 0};
    if (parser.isSet(version)) {
        return {CommandLineAnswer::Kind::Version,
                QCoreApplication::applicationName() + QLatin1Char(' ') +
                    QCoreApplication::applicationVersion() + QLatin1Char('\n'),
                0};
    }
    CommandLineAnswer start;
    start.checker = parser.value(checker);
    start.files = parser.positionalArguments();
    return start;
}

int PrintAnswer(const CommandLineAnswer& answer) {
    std::FILE* stream = answer.status == 0 ? stdout : stderr;
    std::fputs(answer.text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
    return answer.status;
}

} // namespace springcheck::app
