// The X11 backend: one X window per window, XPutImage from the window's pixels, the CLIPBOARD
// selection, and the keyboard through XLookupString and an input method for dead keys.
#pragma once

#include "WindowBackend.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace platform {

class X11Backend : public WindowBackend {
public:
    X11Backend();
    ~X11Backend() override;
    X11Backend(const X11Backend&) = delete;
    X11Backend& operator=(const X11Backend&) = delete;

    // False, with the reason, when the display cannot be opened or shows no 24-bit colour.
    bool open(const std::string& displayName, std::string& error);

    BackendKind kind() const override { return BackendKind::X11; }
    bool createNative(WindowHandle window, const NativeWindowRequest& wanted) override;
    void destroyNative(WindowHandle window) override;
    void showNative(WindowHandle window, bool show) override;
    void moveNative(WindowHandle window, int x, int y, int width, int height) override;
    void raiseNative(WindowHandle window) override;
    void focusNative(WindowHandle window) override;
    void setTitleNative(WindowHandle window, const std::wstring& title) override;
    void setIconNative(WindowHandle window, int size, const std::vector<std::uint32_t>& argb) override;
    void presentNative(WindowHandle window, const Surface& pixels, const PixelRect& rect) override;
    void setCursorNative(WindowHandle window, CursorKind kind) override;
    void captureNative(WindowHandle window, bool capture) override;
    PixelPoint pointerPosition() override;
    int screenWidth() const override;
    int screenHeight() const override;
    PixelRect workArea() const override;
    bool windowManaged() const override;
    void maximizeNative(WindowHandle window) override;
    std::uint64_t now() override;
    void pollInput() override;
    void waitForInput(bool hasDeadline, std::uint64_t deadline) override;
    bool setClipboard(const std::wstring& text) override;
    bool getClipboard(std::wstring& text) override;
    bool saveScreenPng(const std::string& path) override;

    // The X window behind a handle, for tests that drive the server from outside.
    unsigned long nativeWindow(WindowHandle window) const;

private:
    struct Connection;
    void handleEvent(void* event);
    std::unique_ptr<Connection> m_x;
    std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
};

// The X window id of a handle when X11 runs, else 0.
unsigned long x11WindowId(WindowHandle window);

} // namespace platform
