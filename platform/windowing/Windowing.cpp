/*
 * Puts a set of free functions in front of the object that windowSystem() hands out; nearly all of
 * them pass straight through and keep no state here. Registering a class, creating a window and
 * using the clipboard start X11 on demand, while the functions that only ask leave a stopped
 * system stopped. Questions about the screen and the pointer go past that object to its backend,
 * which is null until a start succeeds, so they test isStarted() first. The code with work of its
 * own turns a picture into an icon, converts points, drains the message queue and gives messages
 * their default handling.
 */
#include "Windowing.h"

#include "ChromeLook.h"
#include "HeadlessBackend.h"
#include "Picture.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include <algorithm>
#include <cairo.h>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {

// The error text is cleared first, so whatever it holds afterwards comes from this attempt. Only
// opening the X11 display fills it; a headless start that fails returns false with the text still
// empty.
bool startWindowing(BackendKind kind, const std::string& displayName, std::string& error) {
    error.clear();
    if (kind == BackendKind::Headless)
        return windowSystem().start(std::make_unique<HeadlessBackend>());
    // The old backend goes before the new display is opened, so a failed open leaves nothing
    // running rather than the earlier backend.
    windowSystem().stop();
    auto backend = std::make_unique<X11Backend>();
    if (!backend->open(displayName, error))
        return false;
    return windowSystem().start(std::move(backend));
}

// This does not bar a later start: the next createWindow, registerWindowClass or clipboard call
// brings up X11 again, even if the backend stopped here was headless.
void stopWindowing() {
    windowSystem().stop();
}

bool isWindowingStarted() {
    return windowSystem().isStarted();
}

BackendKind currentBackend() {
    WindowSystem& system = windowSystem();
    // With nothing started the answer is X11, the kind that ensureWindowing() would start.
    return system.isStarted() ? system.backend()->kind() : BackendKind::X11;
}

bool ensureWindowing() {
    if (windowSystem().isStarted())
        return true;
    // The reason for a failure is dropped here; a caller that wants to show it must call
    // startWindowing itself. A failed attempt is not remembered, so the next call tries again.
    std::string error;
    return startWindowing(BackendKind::X11, std::string(), error);
}

bool registerWindowClass(const std::wstring& name, const WindowClass& windowClass) {
    return ensureWindowing() && windowSystem().registerClass(name, windowClass);
}

bool isWindowClassRegistered(const std::wstring& name) {
    return windowSystem().isClassRegistered(name);
}

void setUntitledWindowTitle(const std::wstring& title) {
    WindowSystem::untitledTitle() = title;
}

int titleBarWidth(const std::wstring& title) {
    return chrome::titleBarWidth(title);
}

WindowHandle createWindow(const std::wstring& className, const std::wstring& title, WindowKind kind, int x,
                          int y, int width, int height, WindowHandle owner) {
    // A caller cannot tell a backend that would not start from a window that could not be made:
    // both give 0.
    if (!ensureWindowing())
        return 0;
    return windowSystem().create(className, title, kind, x, y, width, height, owner);
}

bool destroyWindow(WindowHandle window) {
    return windowSystem().destroy(window);
}
bool isWindow(WindowHandle window) {
    return windowSystem().exists(window);
}
std::vector<WindowHandle> listWindows() {
    return windowSystem().windows();
}

bool setWindowIcon(WindowHandle window, const std::string& path) {
    WindowSystem& system = windowSystem();
    if (!system.exists(window))
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    // The extra parentheses around the first iterator make this a variable; without them the line
    // would declare a function.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                           std::istreambuf_iterator<char>());
    Picture picture;
    if (bytes.empty() || !picture.loadFromBytes(bytes.data(), bytes.size()))
        return false;
    constexpr int kIconSize = 32;
    cairo_surface_t* icon = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kIconSize, kIconSize);
    cairo_t* cr = cairo_create(icon);
    // Each axis has its own factor, so a picture that is not square is stretched to fill the icon:
    // 64 x 16 is scaled by 0.5 across and by 2 down.
    cairo_scale(cr, static_cast<double>(kIconSize) / picture.width(),
                static_cast<double>(kIconSize) / picture.height());
    cairo_set_source_surface(cr, picture.cairoSurface(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // The pixels are read directly from memory below, so Cairo must first finish any drawing still
    // pending on the surface.
    cairo_surface_flush(icon);
    std::vector<std::uint32_t> argb;
    const unsigned char* data = cairo_image_surface_get_data(icon);
    // The stride is in bytes and may exceed the 128 bytes that 32 pixels take, so rows are found
    // by stride and not by width.
    const int stride = cairo_image_surface_get_stride(icon);
    for (int row = 0; row < kIconSize; ++row) {
        for (int column = 0; column < kIconSize; ++column) {
            std::uint32_t pixel = 0;
            // ARGB32 is a 32-bit number in the machine's byte order, so copying it whole lets the
            // shifts below find alpha in the top byte on any machine.
            std::memcpy(&pixel, data + row * stride + column * 4, sizeof pixel);
            // Cairo keeps the colours multiplied by the alpha; the icon wants them plain.
            const std::uint32_t alpha = pixel >> 24;
            // Alpha 0 would divide by zero and 255 changes nothing, so both skip the division. For
            // 0x80402010 alpha is 128, and red 64 becomes 64 * 255 / 128 = 127, green 32 becomes
            // 63 and blue 16 becomes 31. The cap at 255 keeps a channel larger than its alpha from
            // spilling into the next one.
            if (alpha != 0 && alpha != 255) {
                const auto plain = [alpha](std::uint32_t channel) {
                    return std::min<std::uint32_t>(255, channel * 255 / alpha);
                };
                pixel = (alpha << 24) | (plain((pixel >> 16) & 0xff) << 16) |
                        (plain((pixel >> 8) & 0xff) << 8) | plain(pixel & 0xff);
            }
            argb.push_back(pixel);
        }
    }
    cairo_surface_destroy(icon);
    // The backend gets 1024 values, row by row from the top, without stride padding.
    system.backend()->setIconNative(window, kIconSize, argb);
    return true;
}
WindowHandle getOwner(WindowHandle window) {
    return windowSystem().ownerOf(window);
}
WindowKind getWindowKind(WindowHandle window) {
    return windowSystem().kindOf(window);
}
void showWindow(WindowHandle window, ShowCommand command) {
    windowSystem().show(window, command);
}
bool isWindowVisible(WindowHandle window) {
    return windowSystem().isVisible(window);
}

bool moveWindow(WindowHandle window, int x, int y, int width, int height) {
    return windowSystem().move(window, x, y, width, height);
}

void raiseWindow(WindowHandle window) {
    windowSystem().raise(window);
}
WindowHandle getEnabledPopup(WindowHandle window) {
    return windowSystem().enabledPopupOf(window);
}
void setWindowTitle(WindowHandle window, const std::wstring& title) {
    windowSystem().setTitle(window, title);
}
std::wstring getWindowTitle(WindowHandle window) {
    return windowSystem().title(window);
}
bool getClientRect(WindowHandle window, PixelRect& rect) {
    return windowSystem().clientRect(window, rect);
}
bool getWindowRect(WindowHandle window, PixelRect& rect) {
    return windowSystem().windowRect(window, rect);
}

// For a client area at (100, 50) on the screen, the point (10, 20) becomes (110, 70). When the
// window is unknown the point is left as it was.
bool clientToScreen(WindowHandle window, PixelPoint& point) {
    PixelRect rect;
    if (!windowSystem().windowRect(window, rect))
        return false;
    point.x += rect.left;
    point.y += rect.top;
    return true;
}

// The inverse of clientToScreen. Points left of or above the client area come out negative: with
// the area at (100, 50), the screen point (90, 60) gives (-10, 10).
bool screenToClient(WindowHandle window, PixelPoint& point) {
    PixelRect rect;
    if (!windowSystem().windowRect(window, rect))
        return false;
    point.x -= rect.left;
    point.y -= rect.top;
    return true;
}

void setWindowData(WindowHandle window, void* data) {
    windowSystem().setData(window, data);
}
void* getWindowData(WindowHandle window) {
    return windowSystem().data(window);
}
bool enableWindow(WindowHandle window, bool enable) {
    return windowSystem().enable(window, enable);
}
bool isWindowEnabled(WindowHandle window) {
    return windowSystem().isEnabled(window);
}
WindowHandle setFocus(WindowHandle window) {
    return windowSystem().setFocus(window);
}
WindowHandle getFocus() {
    return windowSystem().focus();
}
void setCapture(WindowHandle window) {
    windowSystem().setCapture(window);
}
void releaseCapture() {
    windowSystem().releaseCapture();
}
WindowHandle getCapture() {
    return windowSystem().capture();
}
void setCursor(CursorKind kind) {
    windowSystem().setCursor(kind);
}
CursorKind getCursor() {
    return windowSystem().cursor();
}
bool isKeyDown(int virtualKey) {
    return windowSystem().isKeyDown(virtualKey);
}

PixelPoint getCursorScreenPos() {
    WindowSystem& system = windowSystem();
    return system.isStarted() ? system.backend()->pointerPosition() : PixelPoint{};
}

int getScreenWidth() {
    WindowSystem& system = windowSystem();
    return system.isStarted() ? system.backend()->screenWidth() : 0;
}

int getScreenHeight() {
    WindowSystem& system = windowSystem();
    return system.isStarted() ? system.backend()->screenHeight() : 0;
}

// False has two meanings: nothing is started, and the area is empty, or no window manager frames
// the windows, and the area is still filled in and usable.
bool getWorkArea(PixelRect& area) {
    WindowSystem& system = windowSystem();
    if (!system.isStarted()) {
        area = {};
        return false;
    }
    area = system.backend()->workArea();
    return system.backend()->windowManaged();
}

bool getMessage(Message& message) {
    return windowSystem().getMessage(message);
}
bool peekMessage(Message& message) {
    return windowSystem().peekMessage(message);
}
std::intptr_t dispatchMessage(const Message& message) {
    return windowSystem().dispatch(message);
}

// The queue is asked anew on each turn, so messages that handlers post meanwhile can run within
// the same call.
bool dispatchPendingMessages() {
    Message message;
    while (peekMessage(message)) {
        if (message.kind == MessageKind::Quit) {
            // peekMessage has already taken the quit out, so it is posted again with its exit
            // code, which travels in key; otherwise the outer loop would never end.
            postQuitMessage(message.key);
            return false;
        }
        dispatchMessage(message);
    }
    return true;
}

std::intptr_t sendMessage(const Message& message) {
    return windowSystem().send(message);
}
void postMessage(const Message& message) {
    windowSystem().post(message);
}
void postQuitMessage(int exitCode) {
    windowSystem().postQuit(exitCode);
}

std::intptr_t defaultWindowProcedure(WindowHandle window, const Message& message) {
    if (message.kind == MessageKind::Close) {
        destroyWindow(window);
        return 0;
    }
    if (message.kind == MessageKind::SysKeyDown && message.key == vk::F4 && message.alt) {
        Message close;
        close.window = window;
        close.kind = MessageKind::Close;
        // Close goes through the window's own procedure instead of destroying at once, so a
        // procedure that handles Close can keep the window open. If it passes Close on to this
        // function, the branch above destroys the window, which may therefore be gone when the
        // call returns.
        sendMessage(close);
    }
    return 0;
}

void invalidateWindow(WindowHandle window) {
    windowSystem().invalidate(window);
}
void updateWindow(WindowHandle window) {
    windowSystem().update(window);
}

bool setTimer(WindowHandle window, std::uint64_t timerId, std::uint32_t intervalMs, TimerCallback callback) {
    return windowSystem().setTimer(window, timerId, intervalMs, callback);
}

bool killTimer(WindowHandle window, std::uint64_t timerId) {
    return windowSystem().killTimer(window, timerId);
}
std::uint64_t currentTime() {
    return windowSystem().now();
}

bool copyToWindow(WindowHandle window, const Surface& source, const PixelRect& rect) {
    return windowSystem().copyToWindow(window, source, rect);
}

// The surface belongs to the window's record, so the pointer must not be kept beyond the window's
// life.
const Surface* getWindowPixels(WindowHandle window) {
    return windowSystem().pixels(window);
}

bool saveWindowPng(WindowHandle window, const std::string& path) {
    const Surface* pixels = windowSystem().pixels(window);
    return pixels && pixels->writePng(path);
}

bool saveScreenPng(const std::string& path) {
    WindowSystem& system = windowSystem();
    return system.isStarted() && system.backend()->saveScreenPng(path);
}

bool setClipboardText(const std::wstring& text) {
    WindowSystem& system = windowSystem();
    // The order matters: backend() may be null until ensureWindowing() has succeeded, and && asks
    // for it only then.
    return ensureWindowing() && system.backend()->setClipboard(text);
}

bool getClipboardText(std::wstring& text) {
    WindowSystem& system = windowSystem();
    return ensureWindowing() && system.backend()->getClipboard(text);
}

} // namespace platform
