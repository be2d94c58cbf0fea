// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: --help and --version answer on the terminal, and an option
// that is neither the program's nor Qt's is refused, all before a display is needed;
// --checker KIND and design files (FILE or FILE:LINE) choose what it starts with.
#pragma once

#include <QString>
#include <QStringList>

namespace springcheck::app {

// The program's name, version and desktop file name, for Qt and the command line.
void SetIdentity();

struct CommandLineAnswer {
    enum class Kind {
        Start,         // the program starts its window, or opens the files given
        Help,          // --help: the help text on standard output, status 0
        Version,       // --version: name, version, copyright and licence, status 0
        UnknownOption, // an option that is neither the program's nor Qt's, status 2
        Error,         // an argument the program does not take
    };
    CommandLineAnswer(Kind kind = Kind::Start, QString text = {}, int status = 0)
        : kind(kind), text(std::move(text)), status(status) {}
    Kind kind = Kind::Start;
    QString text;
    int status = 0;
    // For Start: --checker KIND, and the design files FILE or FILE:LINE to open.
    QString checker;
    QStringList files;
};

// What the arguments (the program's path first) ask for. Qt's own options (-platform NAME,
// -style NAME, ...) are left for QApplication. The usage line of the help text names the
// program as the running application was started.
CommandLineAnswer AnswerCommandLine(const QStringList& arguments);

// Prints the answer on standard output (status 0) or standard error. A text that cannot be
// written whole to standard output (a full disk, a closed terminal) is told on standard
// error and gives status 1.
int PrintAnswer(const CommandLineAnswer& answer);

} // namespace springcheck::app
