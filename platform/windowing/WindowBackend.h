// What a backend does for the window system: the native side of each window, the clock, and
// the input it feeds back through WindowSystem's input calls.
#pragma once

#include "SurfaceTypes.h"
#include "Windowing.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct NativeWindowRequest {
    WindowKind kind = WindowKind::Frame;
    WindowHandle owner = 0;
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
    std::wstring title;
};

class WindowBackend {
public:
    virtual ~WindowBackend() = default;

    virtual BackendKind kind() const = 0;
    virtual bool createNative(WindowHandle window, const NativeWindowRequest& wanted) = 0;
    virtual void destroyNative(WindowHandle window) = 0;
    virtual void showNative(WindowHandle window, bool show) = 0;
    virtual void moveNative(WindowHandle window, int x, int y, int width, int height) = 0;
    virtual void raiseNative(WindowHandle window) = 0;
    virtual void focusNative(WindowHandle window) = 0;
    virtual void setTitleNative(WindowHandle window, const std::wstring& title) = 0;
    // Rows of 0xAARRGGBB pixels, not premultiplied.
    virtual void setIconNative(WindowHandle window, int size, const std::vector<std::uint32_t>& argb) = 0;
    virtual void presentNative(WindowHandle window, const Surface& pixels, const PixelRect& rect) = 0;
    virtual void setCursorNative(WindowHandle window, CursorKind kind) = 0;
    virtual void captureNative(WindowHandle window, bool capture) = 0;

    virtual PixelPoint pointerPosition() = 0;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // The part of the screen that a window manager leaves to windows; the whole screen without one.
    virtual PixelRect workArea() const { return {0, 0, screenWidth(), screenHeight()}; }
    // True while a window manager frames the windows.
    virtual bool windowManaged() const { return false; }
    // Asks a window manager to keep the window maximised to the work area under its own frame.
    virtual void maximizeNative(WindowHandle) {}
    // Milliseconds for timers.
    virtual std::uint64_t now() = 0;
    // Hands every native event that is already there to the window system; never waits.
    virtual void pollInput() = 0;
    // Waits until input arrived or the clock reached the deadline.
    virtual void waitForInput(bool hasDeadline, std::uint64_t deadline) = 0;

    virtual bool setClipboard(const std::wstring& text) = 0;
    virtual bool getClipboard(std::wstring& text) = 0;
    virtual bool saveScreenPng(const std::string& path) = 0;
};

} // namespace platform
