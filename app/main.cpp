// SpringCheck: checks helical compression, tension and torsion springs. It starts with the
// compression checker; the others open from its menu bar.
#include "compression/window.h"
#include "tension/window.h"
#include "torsion/window.h"
#include "ui/checker_window.h"
#include "ui/shell.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("SpringCheck"));

    namespace ui = springcheck::ui;
    namespace compression = springcheck::compression;
    ui::RegisterChecker(compression::kWindowId,
                        []() -> QWidget* { return compression::CreateCheckerWindow(); });
    namespace tension = springcheck::tension;
    ui::RegisterChecker(tension::kWindowId,
                        []() -> QWidget* { return tension::CreateCheckerWindow(); });
    namespace torsion = springcheck::torsion;
    ui::RegisterChecker(torsion::kWindowId,
                        []() -> QWidget* { return torsion::CreateCheckerWindow(); });

    ui::ShowChecker(compression::kWindowId);
    const int status = QApplication::exec();
    ui::DestroyAllWindows();
    return status;
}
