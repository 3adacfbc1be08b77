/*
 * Gives a popup both the menu window role and the mouse capture, and takes back whichever of the
 * two it still holds.
 */
#include "PopupInput.h"

#include "WindowSystem.h"

namespace platform {

void grabInputForPopup(WindowHandle popup) {
    WindowSystem& system = windowSystem();
    if (!system.exists(popup))
        return;
    system.setMenuWindow(popup);
    system.setCapture(popup);
}

void releaseInputOfPopup(WindowHandle popup) {
    WindowSystem& system = windowSystem();
    if (popup == 0)
        return;
    if (system.menuWindow() == popup)
        system.setMenuWindow(0);
    if (system.capture() == popup)
        system.releaseCapture();
}

// Both roles must be held; a popup that has lost one no longer counts as grabbing.
bool isInputGrabbedBy(WindowHandle popup) {
    const WindowSystem& system = windowSystem();
    return popup != 0 && system.menuWindow() == popup && system.capture() == popup;
}

} // namespace platform
