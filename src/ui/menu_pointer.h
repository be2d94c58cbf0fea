// SPDX-License-Identifier: GPL-3.0-or-later
// A drop-down menu that opens under a resting pointer (Alt+F with the pointer left over the
// window by a mouse choice) follows the keyboard until the pointer really moves.
#pragma once

class QMenu;

namespace springcheck::ui {

// From each showing of the menu, it ignores the pointer's moves until the pointer has gone
// farther than the drag distance from where it was when the menu showed. The toolkit's own
// rule also counts a handful of moves as a move however small they are: a hand resting on
// the mouse then picks the item under the pointer, and a submenu there (Recent Designs)
// opens and takes the access key typed next, so Alt+F, C copies nothing.
void KeepMenuToKeysWhilePointerRests(QMenu* menu);

} // namespace springcheck::ui
