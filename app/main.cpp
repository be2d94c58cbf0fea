// SPDX-License-Identifier: GPL-3.0-or-later
// SpringCheck: checks helical compression, tension and torsion springs. It starts with the
// compression checker; the others open from its menu bar.
#include "app/checkers.h"
#include "app/command_line.h"
#include "app/display_start.h"
#include "app/start_designs.h"
#include "ui/shell.h"

#include <QApplication>

#include <optional>

namespace app = springcheck::app;

int main(int argc, char* argv[]) {
    app::SetIdentity();

    // The command line is answered before QApplication, which needs a display; a plain
    // QCoreApplication gives the help text the program's path.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const app::CommandLineAnswer early = app::AnswerCommandLine(arguments);
    if (early.kind == app::CommandLineAnswer::Kind::Help ||
        early.kind == app::CommandLineAnswer::Kind::Version) {
        QCoreApplication terminal(argc, argv);
        return app::PrintAnswer(app::AnswerCommandLine(QCoreApplication::arguments()));
    }
    if (early.kind != app::CommandLineAnswer::Kind::Start) return app::PrintAnswer(early);

    // QApplication takes Qt's own options out of argc and argv.
    std::optional<app::DisplayStart> opening(std::in_place);
    QApplication application(argc, argv);
    opening.reset();

    app::RegisterCheckers();
    if (const int status = app::StartWindows(early, app::FirstChecker()); status != 0)
        return status;
    const int status = QApplication::exec();
    springcheck::ui::DestroyAllWindows();
    return status;
}
