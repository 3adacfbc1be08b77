// A popup window that takes the input while it is open, as a drop-down list does: keys typed
// anywhere and the pointer (wheel, presses outside it) go to the popup until it lets go.
#pragma once

#include "WindowingTypes.h"

namespace platform {

// A press outside the popup arrives at it with a point outside its client area.
void grabInputForPopup(WindowHandle popup);
// Only the popup that holds the input lets it go; anything else is left alone.
void releaseInputOfPopup(WindowHandle popup);
bool isInputGrabbedBy(WindowHandle popup);

} // namespace platform
