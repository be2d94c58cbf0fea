// SPDX-License-Identifier: GPL-3.0-or-later
// The File menu's design items sit above the items the window was designed with, set off by
// a separator: the checks of the designed menu read the items after it.
#pragma once

#include "ui/design_file.h"
#include "ui/text.h"

#include <QAction>
#include <QList>
#include <QMenu>

namespace springcheck::ui::testing {

// The design commands' items, by object name.
inline bool IsDesignItem(const QAction* action) {
    for (std::string_view name :
         {kOpenDesignItem, kSaveDesignItem, kSaveDesignAsItem, kRecentDesignsItem})
        if (action->objectName() == ToQString(name)) return true;
    return false;
}

// The File menu's items after the design items and their separator; all of them when the
// menu does not begin with the design items.
inline QList<QAction*> DesignedFileItems(const QMenu* file) {
    QList<QAction*> items = file->actions();
    if (items.isEmpty() || !IsDesignItem(items.constFirst())) return items;
    while (!items.isEmpty() && IsDesignItem(items.constFirst())) items.removeFirst();
    if (!items.isEmpty() && items.constFirst()->isSeparator()) items.removeFirst();
    return items;
}

} // namespace springcheck::ui::testing
