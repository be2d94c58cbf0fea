// SPDX-License-Identifier: GPL-3.0-or-later
// A laid-out load diagram written as an SVG document, item for item.
#pragma once

#include "ui/diagram_layout.h"

#include <QByteArray>
#include <QString>

namespace springcheck::ui {

// The scene as an SVG document (UTF-8): a circle per dot, named by its point.
QByteArray SceneSvg(const DiagramScene& scene, const QString& title);


} // namespace springcheck::ui
