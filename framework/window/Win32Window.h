// The native part that each window owns: the platform window handle, the title and the caret
// state, with the conversions and metrics that need the native window.
#pragma once

#include "marlString.h"
#include "marlValueTypes.h"

#include <cstdint>

class marlTooltip;
class marlWindow;

class Win32Window {
public:
    Win32Window() = default;
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // 0 while there is no native window.
    int32_t getHandle() const { return m_handle; }
    void setHandle(int32_t handle) { m_handle = handle; }
    // Kept for the callers that pass it on; the platform has no module handles.
    int32_t getInstance() const { return m_instance; }
    void setInstance(int32_t instance) { m_instance = instance; }
    marlString getTitle() const { return m_title; }
    // Shows the title at once when the native window exists and is visible.
    void setTitle(const marlString& title);
    bool hasNativeWindow() const;
    void hideCaret();
    void clientToScreen(marlPoint& point) const;
    void screenToClient(marlPoint& point) const;
    // The mouse position on the screen; 0, 0 without a native window.
    void getCursorPos(int& x, int& y) const;
    // (left, top, right - left + 1, bottom - top + 1); false without a native window.
    bool getClientRect(marlRect& rect) const;
    int getClientWidth() const;
    int getClientHeight() const;
    void setCursor(int kind);
    // Shows the hint at (x, y) in the window's client coordinates, moved left and up as far as
    // needed to keep it on the screen with the screen's bottom 10 rows free.
    static void showTooltip(marlTooltip& tooltip, marlWindow* window, int x, int y, int width, int height,
                            int borderless);

private:
    int m_caretShown = 0;
    marlString m_title;
    int32_t m_instance = 1;
    int32_t m_handle = 0;
};
