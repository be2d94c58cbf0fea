// SpringCheck: checks helical compression, tension and torsion springs. It starts with the
// compression checker; the others open from its menu bar.
#include "app/checkers.h"
#include "app/command_line.h"
#include "app/start_designs.h"
#include "ui/shell.h"

#include <QApplication>

namespace app = springcheck::app;

int main(int argc, char* argv[]) {
    app::SetIdentity();

    // --help and --version answer without a display, so they are read before QApplication,
    // which needs one; a plain QCoreApplication gives the help text the program's path.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const app::CommandLineAnswer early = app::AnswerCommandLine(arguments);
    if (early.kind == app::CommandLineAnswer::Kind::Help ||
        early.kind == app::CommandLineAnswer::Kind::Version) {
        QCoreApplication terminal(argc, argv);
        return app::PrintAnswer(app::AnswerCommandLine(QCoreApplication::arguments()));
    }
    if (early.kind == app::CommandLineAnswer::Kind::Error) return app::PrintAnswer(early);

    // An option unknown so far may be one of Qt's own (-platform, -style): QApplication
    // takes those out, and what is left must be the program's.
    QApplication application(argc, argv);
    const app::CommandLineAnswer answer = app::AnswerCommandLine(QCoreApplication::arguments());
    if (answer.kind != app::CommandLineAnswer::Kind::Start) return app::PrintAnswer(answer);

    app::RegisterCheckers();
    if (const int status = app::StartWindows(answer, app::FirstChecker()); status != 0)
        return status;
    const int status = QApplication::exec();
    springcheck::ui::DestroyAllWindows();
    return status;
}
