#include "marlWindowProcedure.h"

#include "MessageBox.h"
#include "Windowing.h"
#include "marlWindow.h"

namespace {

using platform::Message;
using platform::MessageKind;

marlDatabaseExportHook*& exportHook() {
    static marlDatabaseExportHook* hook = nullptr;
    return hook;
}

bool keyHeld(int virtualKey) {
    return platform::isKeyDown(virtualKey);
}

MouseEvent mouseEvent(marlWindow& window, platform::WindowHandle handle, int x, int y, bool withButtons) {
    MouseEvent event;
    event.setCode(window.getId());
    event.setPosition(x, y);
    platform::PixelPoint screen{x, y};
    platform::clientToScreen(handle, screen);
    event.setScreenPosition(screen.x, screen.y);
    event.setWindowHandle(handle);
    event.setCtrlDown(keyHeld(platform::vk::Control));
    event.setShiftDown(keyHeld(platform::vk::Shift));
    if (withButtons) {
        event.setLeftButtonDown(keyHeld(platform::vk::LeftButton));
        event.setRightButtonDown(keyHeld(platform::vk::RightButton));
    }
    return event;
}

// Bit 30 of the key data marks an auto-repeated key, as on Windows.
constexpr int32_t kRepeatBit = 1 << 30;

KeyEvent keyEvent(int key, bool repeat) {
    KeyEvent event;
    event.setKeyCode(key);
    event.setKeyData((key & 0xFFFF) | (repeat ? kRepeatBit : 0));
    event.setCtrlDown(keyHeld(platform::vk::Control));
    event.setShiftDown(keyHeld(platform::vk::Shift));
    event.setAltDown(false);
    return event;
}

FocusEvent focusEvent(marlWindow& window) {
    FocusEvent event;
    event.setCode(window.getId());
    return event;
}

void showAboutBox(platform::WindowHandle handle) {
    platform::showMessageBox(
        handle, L"marl GUI framework of ToviPointOfSale.\nDeveloped by the ToviPointOfSale team.", L"marl",
        platform::MessageBoxIcon::None, platform::MessageBoxButtons::Ok);
}

std::intptr_t keyDown(marlWindow& window, platform::WindowHandle handle, const Message& message) {
    namespace vk = platform::vk;
    KeyEvent event = keyEvent(message.key, message.repeat);
    switch (message.key) {
    case vk::Tab:
        window.keyTab(event);
        return 0;
    case vk::Up:
        window.keyArrowUp(event);
        return 0;
    case vk::Down:
        window.keyArrowDown(event);
        return 0;
    case vk::Prior:
        window.keyPageUp(event);
        return 0;
    case vk::Next:
        window.keyPageDown(event);
        return 0;
    case vk::Left:
        window.keyArrowLeft(event);
        return 0;
    case vk::Right:
        window.keyArrowRight(event);
        return 0;
    case vk::Home:
        window.keyHome(event);
        return 0;
    case vk::End:
        window.keyEnd(event);
        return 0;
    case vk::Insert:
        window.keyInsert(event);
        return 0;
    case vk::Delete:
        window.keyDelete(event);
        return 0;
    case vk::Back:
        window.keyBackspace(event);
        return 0;
    case vk::Return:
        window.keyEnter(event);
        return 0;
    case vk::Escape:
        window.keyEscape(event);
        return 0;
    case vk::F12:
        if (event.isCtrlDown() && event.isShiftDown()) {
            marlDatabaseExportHook* hook = exportHook();
            if (hook && hook->isExportAllowed())
                hook->runExportDialog(&window);
            return 0;
        }
        window.keyF12(event);
        return 0;
    default:
        break;
    }
    if (message.key >= vk::F1 && message.key < vk::F12) {
        using Handler = void (marlComponent::*)(KeyEvent&);
        static const Handler handlers[] = {
            &marlComponent::keyF1, &marlComponent::keyF2,  &marlComponent::keyF3, &marlComponent::keyF4,
            &marlComponent::keyF5, &marlComponent::keyF6,  &marlComponent::keyF7, &marlComponent::keyF8,
            &marlComponent::keyF9, &marlComponent::keyF10, &marlComponent::keyF11};
        (window.*handlers[message.key - vk::F1])(event);
        return 0;
    }
    return platform::defaultWindowProcedure(handle, message);
}

} // namespace

void setDatabaseExportHook(marlDatabaseExportHook* hook) {
    exportHook() = hook;
}
marlDatabaseExportHook* getDatabaseExportHook() {
    return exportHook();
}

std::intptr_t windowProcedure(platform::WindowHandle handle, const Message& message) {
    auto* window = static_cast<marlWindow*>(platform::getWindowData(handle));
    if (window && window->isDetached())
        return 0; // the object is going; its window follows without a word
    switch (message.kind) {
    case MessageKind::Create:
        return 0;
    case MessageKind::Paint:
        if (window)
            window->repaint();
        return 0;
    case MessageKind::Close:
        if (window)
            window->closeRequested();
        else
            platform::destroyWindow(handle);
        return 0;
    case MessageKind::Destroy:
        if (window)
            window->windowDestroyed();
        else
            platform::postQuitMessage(0);
        return 0;
    default:
        break;
    }
    if (!window)
        return platform::defaultWindowProcedure(handle, message);

    switch (message.kind) {
    case MessageKind::Size: {
        marlRect client;
        window->getClientRect(client);
        window->setBounds(client.getX(), client.getY(), client.getWidth(), client.getHeight());
        window->windowResized();
        window->repaint();
        return platform::defaultWindowProcedure(handle, message);
    }
    case MessageKind::DisplayChange:
        window->displayChanged();
        return 0;
    case MessageKind::SetFocus: {
        FocusEvent event = focusEvent(*window);
        window->focusGained(event);
        return 0;
    }
    case MessageKind::KillFocus: {
        FocusEvent event = focusEvent(*window);
        window->focusLost(event);
        return 0;
    }
    case MessageKind::KeyDown:
        return keyDown(*window, handle, message);
    case MessageKind::Char: {
        const bool ctrl = keyHeld(platform::vk::Control);
        const int key = message.key + (ctrl ? 64 : 0);
        if (ctrl && keyHeld(platform::vk::Shift) && key == 'H') {
            showAboutBox(handle);
            return 0;
        }
        KeyEvent event = keyEvent(key, message.repeat);
        window->keyTyped(event);
        return 0;
    }
    case MessageKind::Command: {
        ActionEvent event;
        event.setCode(message.key);
        event.setWindowHandle(handle);
        event.setCtrlDown(keyHeld(platform::vk::Control));
        event.setShiftDown(keyHeld(platform::vk::Shift));
        window->actionPerformed(event);
        return 0;
    }
    case MessageKind::MouseMove: {
        MouseEvent event = mouseEvent(*window, handle, message.x, message.y, true);
        window->dispatchMouseMoved(event);
        return 0;
    }
    case MessageKind::MouseLeave: {
        MouseEvent event = mouseEvent(*window, handle, message.x, message.y, true);
        window->pointerLeft(event);
        return 0;
    }
    case MessageKind::LeftDown: {
        platform::setFocus(handle);
        window->hideTooltip();
        MouseEvent event = mouseEvent(*window, handle, message.x, message.y, false);
        event.setClickCount(1);
        window->dispatchMousePressed(event);
        if (platform::isWindow(handle))
            platform::setCapture(handle);
        return 0;
    }
    case MessageKind::LeftUp: {
        // A release frees this window's own hold only: a drop-down list opened by the press may
        // already hold the pointer when a release read before its hold comes here.
        if (platform::getCapture() == handle)
            platform::releaseCapture();
        MouseEvent event = mouseEvent(*window, handle, message.x, message.y, false);
        window->dispatchMouseReleased(event);
        return 0;
    }
    case MessageKind::LeftDoubleClick: {
        MouseEvent event = mouseEvent(*window, handle, message.x, message.y, false);
        event.setClickCount(2);
        window->dispatchMouseDoubleClicked(event);
        return 0;
    }
    case MessageKind::RightDown: {
        MouseEvent event = mouseEvent(*window, handle, message.x, message.y, false);
        event.setClickCount(1);
        window->dispatchRightMousePressed(event);
        return 0;
    }
    case MessageKind::MouseWheel: {
        platform::PixelPoint client{message.x, message.y};
        platform::screenToClient(handle, client);
        MouseEvent event = mouseEvent(*window, handle, client.x, client.y, false);
        event.setWheelDelta(message.wheelDelta);
        window->dispatchMouseWheel(event);
        return 1;
    }
    default:
        return platform::defaultWindowProcedure(handle, message);
    }
}
