#include "ui/fonts.h"

#include <QStringList>

namespace springcheck::ui {

QFont DesignFont(double points) {
    QFont font;
    // Narrow faces first: the designed boxes and labels were sized for the original face.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Helvetica"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    return font;
}

} // namespace springcheck::ui
