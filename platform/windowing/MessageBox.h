// Our own modal message box: text, an icon and a row of buttons in a window of its own,
// run in a nested loop with the owner disabled.
#pragma once

#include "WindowingTypes.h"

#include <string>

namespace platform {

// 0 for no owner: the box then disables nothing. Enter takes the first button, Escape and the
// close button take Cancel (OK on a box with OK alone; a Yes/No box needs a choice: Escape takes
// No, its close button nothing).
MessageBoxAnswer showMessageBox(WindowHandle owner, const std::wstring& text, const std::wstring& caption,
                                MessageBoxIcon icon, MessageBoxButtons buttons);

} // namespace platform
