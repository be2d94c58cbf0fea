// SpringCheck: checks helical compression, tension and torsion springs. It starts with the
// compression checker; the others open from its menu bar.
#include "app/checkers.h"
#include "ui/shell.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("SpringCheck"));

    springcheck::app::RegisterCheckers();
    springcheck::ui::ShowChecker(springcheck::app::FirstChecker());
    const int status = QApplication::exec();
    springcheck::ui::DestroyAllWindows();
    return status;
}
