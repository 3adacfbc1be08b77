/*
 * Wraps a platform window handle and answers size, position and title requests through it. Methods
 * that need the window test hasNativeWindow first and otherwise return harmless values or leave
 * their arguments alone, so callers may use them before the window exists. The static tooltip
 * placement borrows another window's handle for its coordinates.
 */
#include "Win32Window.h"

#include "Windowing.h"
#include "marlTooltip.h"
#include "marlWindow.h"

#include <algorithm>

Win32Window::~Win32Window() = default;

bool Win32Window::hasNativeWindow() const {
    // A stored handle can outlive its window, so a nonzero value alone is not enough and the
    // platform is asked too.
    return m_handle != 0 && platform::isWindow(m_handle);
}

void Win32Window::setTitle(const marlString& title) {
    // Stored before the test, so getTitle returns the new text even when nothing is on screen.
    m_title = title;
    if (hasNativeWindow() && platform::isWindowVisible(m_handle))
        platform::setWindowTitle(m_handle, title.str());
}

void Win32Window::hideCaret() {
    // The controls draw their own steady caret; there is no native one to hide.
    if (m_caretShown)
        m_caretShown = 0;
}

void Win32Window::clientToScreen(marlPoint& point) const {
    // Without a native window the point keeps its client coordinates, and the caller gets no
    // signal of that.
    if (!hasNativeWindow())
        return;
    platform::PixelPoint p{point.getX(), point.getY()};
    platform::clientToScreen(m_handle, p);
    point.setX(p.x);
    point.setY(p.y);
}

void Win32Window::screenToClient(marlPoint& point) const {
    if (!hasNativeWindow())
        return;
    platform::PixelPoint p{point.getX(), point.getY()};
    platform::screenToClient(m_handle, p);
    point.setX(p.x);
    point.setY(p.y);
}

void Win32Window::getCursorPos(int& x, int& y) const {
    x = 0;
    y = 0;
    if (!hasNativeWindow())
        return;
    const platform::PixelPoint p = platform::getCursorScreenPos();
    x = p.x;
    y = p.y;
}

bool Win32Window::getClientRect(marlRect& rect) const {
    platform::PixelRect client;
    if (!hasNativeWindow() || !platform::getClientRect(m_handle, client))
        return false;
    // Both edges count as inside: left 0 and right 99 give a width of 100.
    rect.setBounds(client.left, client.top, client.right - client.left + 1, client.bottom - client.top + 1);
    return true;
}

int Win32Window::getClientWidth() const {
    marlRect rect;
    return getClientRect(rect) ? rect.getWidth() : 0;
}

int Win32Window::getClientHeight() const {
    marlRect rect;
    return getClientRect(rect) ? rect.getHeight() : 0;
}

void Win32Window::setCursor(int kind) {
    using platform::CursorKind;
    CursorKind cursor = CursorKind::Arrow;
    // Codes 9 to 12 repeat the four sizing shapes of 5 to 8 in the same order; unlisted codes give
    // the arrow.
    switch (kind) {
    case 2:
        cursor = CursorKind::Move;
        break;
    case 3:
        cursor = CursorKind::Hand;
        break;
    case 4:
        cursor = CursorKind::Wait;
        break;
    case 5:
    case 9:
        cursor = CursorKind::SizeNwse;
        break;
    case 6:
    case 10:
        cursor = CursorKind::SizeNs;
        break;
    case 7:
    case 11:
        cursor = CursorKind::SizeNesw;
        break;
    case 8:
    case 12:
        cursor = CursorKind::SizeWe;
        break;
    default:
        break;
    }
    platform::setCursor(cursor);
}

void Win32Window::showTooltip(marlTooltip& tooltip, marlWindow* window, int x, int y, int width, int height,
                              int /*borderless*/) {
    if (!window || !window->getOwnerWindow())
        return;
    marlWindow* owner = window->getOwnerWindow()->getWindow();
    if (!owner || !owner->hasNativeWindow())
        return;
    marlPoint point(x, y);
    owner->clientToScreen(point);
    int left = point.getX();
    int top = point.getY();
    int right = left + width - 1;
    int bottom = top + height - 1;
    const int lastColumn = platform::getScreenWidth() - 1;
    const int lastRow = platform::getScreenHeight() - 10;
    // The far edge is pinned first and the near edge follows from the size. On a screen 1024 wide,
    // x 1000 with width 100 ends at 1099, so right becomes 1023 and left 924. A hint wider than
    // the screen starts at 0 and loses its excess width.
    if (right > lastColumn) {
        right = lastColumn;
        left = std::max(0, right - width + 1);
    }
    if (bottom > lastRow) {
        bottom = lastRow;
        top = std::max(0, bottom - height + 1);
    }
    tooltip.showPopup(owner->getHandle(), left, top, right - left + 1, bottom - top + 1);
}
