// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include "checkers/all_checkers.h"
#include "core/about.h"
#include "core/install_paths.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace springcheck::app {

namespace {

constexpr char kCommand[] = "springcheck";

// The options QGuiApplication, QApplication and the X11 platform take out of the
// arguments themselves; each may be written with one dash or two.
struct QtOption {
    const char* name;
    bool value;  // takes the next argument
    bool joined; // also as -name=VALUE
};
constexpr QtOption kQtOptions[] = {
    {"platform", true, false},     {"platformpluginpath", true, false},
    {"platformtheme", true, false}, {"plugin", true, false},
    {"qwindowgeometry", true, false}, {"qwindowicon", true, false},
    {"qwindowtitle", true, false}, {"session", true, false},
    {"display", true, false},      {"geometry", true, false},
    {"title", true, false},        {"icon", true, false},
    {"name", true, false},         {"visual", true, false},
    {"style", true, true},         {"stylesheet", true, true},
    {"qmljsdebugger", false, true}, {"reverse", false, false},
    {"widgetcount", false, false}, {"testability", false, false},
    {"nograb", false, false},      {"dograb", false, false},
    {"qdevel", false, false},      {"qdebug", false, false},
    {"sync", false, false},
};

// The Qt option an argument is, or nullptr; `joined` tells whether it carries its value.
// "compression, tension or torsion".
QString CheckerIds() {
    return QString::fromStdString(checkers::CheckerIds());
}

const QtOption* FindQtOption(const QString& argument, bool& joined) {
    if (!argument.startsWith(QLatin1Char('-')) || argument.size() < 2) return nullptr;
    const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    for (const QtOption& option : kQtOptions) {
        const QLatin1String known(option.name);
        if (name == known && !(option.joined && !option.value)) {
            joined = false;
            return &option;
        }
        if (option.joined && name.startsWith(known + QLatin1Char('='))) {
            joined = true;
            return &option;
        }
    }
    return nullptr;
}

QString TryLine() {
    return QStringLiteral("Try '%1 --help' for more information.\n").arg(QLatin1String(kCommand));
}

CommandLineAnswer Refused(const QString& message) {
    return {CommandLineAnswer::Kind::UnknownOption,
            QString::fromLatin1(kCommand) + QStringLiteral(": ") + message +
                QLatin1Char('\n') + TryLine(),
            2};
}

// The argument as typed that holds the unknown option `name`.
QString TypedOption(const QStringList& arguments, const QString& name) {
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--")) break;
        if (!argument.startsWith(QLatin1Char('-'))) continue;
        QString bare = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        bare = bare.left(bare.indexOf(QLatin1Char('=')));
        if (bare == name) return argument;
    }
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString HelpEpilogue() {
    return QStringLiteral(
               "\n"
               "Qt's own options, such as -platform NAME and -style NAME, are passed on to Qt.\n"
               "\n"
               "Files of designs are checked without a window by springcheck-batch; see\n"
               "springcheck-batch --help. Its example files are in\n"
               "%1.\n"
               "\n"
               "The windows open on the display that DISPLAY or WAYLAND_DISPLAY names; without\n"
               "one the program ends with status 1. Print and Screen Print go to the default\n"
               "printer, or to the one PRINTER or LPDEST names, as for lp. The print system is\n"
               "given 30 seconds to answer, or SPRINGCHECK_PRINT_TIMEOUT_SECONDS seconds.\n")
        .arg(QString::fromStdString(ExamplesFolder()));
}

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
        "SpringCheck checks the design of helical compression, tension and torsion\n"
        "springs of round wire, each in a window of its own. It starts with the\n"
        "compression checker."));
    // Not addHelpOption(): its --help-all lists Qt's options, which only a running
    // QApplication knows, and the help is printed here, not by the parser.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays the version and exits."));
    parser.addOption(help);
    parser.addOption(version);
    // A word after one dash is one option, as Qt's are: -platforms is refused by its name.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption checker(
        QStringLiteral("checker"),
        QStringLiteral("Starts with that checker: %1.").arg(CheckerIds()),
        QStringLiteral("KIND"));
    parser.addOption(checker);
    parser.addPositionalArgument(
        QStringLiteral("FILE[:LINE]"),
        QStringLiteral("Opens a design of a file of designs (CSV): the one that starts on LINE, "
                       "or the one picked from its list."),
        QStringLiteral("[FILE[:LINE]...]"));

    // Qt's options go to QApplication; what is left must be the program's.
    QStringList ours;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        bool joined = false;
        const QtOption* qt = i == 0 ? nullptr : FindQtOption(arguments[i], joined);
        if (arguments[i] == QLatin1String("--")) {
            ours += arguments.mid(i);
            break;
        }
        if (qt == nullptr) {
            ours << arguments[i];
            continue;
        }
        if (qt->value && !joined && ++i == arguments.size()) {
            return Refused(QStringLiteral("option '%1' requires an argument").arg(arguments.last()));
        }
    }

    if (!parser.parse(ours)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            return Refused(QStringLiteral("unrecognized option '%1'")
                               .arg(TypedOption(ours.mid(1), unknown.constFirst())));
        }
        // The parser's own words for an option without its value, in the usual ones.
        for (const QString& name : {QStringLiteral("checker")})
            if (parser.errorText().contains(QStringLiteral("'--%1'").arg(name)))
                return Refused(QStringLiteral("option '--%1' requires an argument").arg(name));
        return Refused(parser.errorText());
    }
    if (parser.isSet(help)) {
        return {CommandLineAnswer::Kind::Help, parser.helpText() + HelpEpilogue(), 0};
    }
    if (parser.isSet(version)) {
        return {CommandLineAnswer::Kind::Version,
                QStringLiteral("%1 (%2) %3\n%4\n%5\n")
                    .arg(QLatin1String(kCommand), QCoreApplication::applicationName(),
                         QCoreApplication::applicationVersion(),
                         QLatin1String(springcheck::kCopyrightLine),
                         QLatin1String(springcheck::kLicenceLines)),
                0};
    }
    // The checkers' names, as the program registers them, so that a wrong one is told
    // before a display is needed.
    if (parser.isSet(checker) &&
        checkers::FindChecker(parser.value(checker).toStdString()) == nullptr) {
        return Refused(QStringLiteral("unknown checker '%1'; it is %2")
                           .arg(parser.value(checker), CheckerIds()));
    }
    CommandLineAnswer start;
    start.checker = parser.value(checker);
    start.files = parser.positionalArguments();
    return start;
}

int PrintAnswer(const CommandLineAnswer& answer) {
    std::FILE* stream = answer.status == 0 ? stdout : stderr;
    const QByteArray text = answer.text.toLocal8Bit();
    errno = 0;
    const bool written = std::fwrite(text.constData(), 1, std::size_t(text.size()), stream) ==
                             std::size_t(text.size()) &&
                         std::fflush(stream) == 0 && !std::ferror(stream);
    if (!written && stream == stdout) {
        const int error = errno;
        std::fprintf(stderr, "%s: write error%s%s\n", kCommand, error != 0 ? ": " : "",
                     error != 0 ? std::strerror(error) : "");
        return 1;
    }
    return answer.status;
}

} // namespace springcheck::app
