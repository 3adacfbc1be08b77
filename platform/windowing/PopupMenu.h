// Our own popup menu: an unmanaged window at a screen point that holds the mouse and the
// keyboard until an item is chosen or the menu is dismissed.
#pragma once

#include "WindowingTypes.h"

#include <vector>

namespace platform {

// The chosen item's command id; 0 when dismissed (a press elsewhere, Escape) or when there is
// nothing to show.
int trackPopupMenu(const std::vector<PopupMenuItem>& items, int screenX, int screenY, WindowHandle owner);

} // namespace platform
