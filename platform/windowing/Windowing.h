// The window system the framework runs on: native windows with one procedure per class,
// a message loop with timers, focus, capture, cursors, key state, clipboard, and the pixels
// of every window. Two backends serve it: X11 for the program, headless for the tests.
#pragma once

#include "SurfaceTypes.h"
#include "WindowingTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Surface;

enum class BackendKind { X11, Headless };

// Starts the chosen backend; any earlier one is stopped first and all its windows are gone.
// X11 takes the display name (empty: the DISPLAY of the environment).
bool startWindowing(BackendKind kind, const std::string& displayName, std::string& error);
void stopWindowing();
bool isWindowingStarted();
BackendKind currentBackend();
// Starts X11 on the environment's display when nothing has been started yet.
bool ensureWindowing();

using WindowProcedure = std::intptr_t (*)(WindowHandle window, const Message& message);

struct WindowClass {
    WindowProcedure procedure = nullptr;
    bool doubleClicks = true; // the second press of a double click arrives as a double-click message
    CursorKind cursor = CursorKind::Arrow;
};

bool registerWindowClass(const std::wstring& name, const WindowClass& windowClass);
bool isWindowClassRegistered(const std::wstring& name);

// The rectangle is the client area on the screen. The window starts hidden. Create is sent
// to the procedure before the call returns; 0 when the class is unknown or the backend fails.
WindowHandle createWindow(const std::wstring& className, const std::wstring& title, WindowKind kind, int x,
                          int y, int width, int height, WindowHandle owner);
// Destroys the owned windows first; each gets Destroy before it goes.
bool destroyWindow(WindowHandle window);
bool isWindow(WindowHandle window);
// Every window of the program, in the order they were made.
std::vector<WindowHandle> listWindows();
WindowHandle getOwner(WindowHandle window);
WindowKind getWindowKind(WindowHandle window);

// Showing a hidden window that may take the focus gives it the focus.
void showWindow(WindowHandle window, ShowCommand command);
bool isWindowVisible(WindowHandle window);
// Sends Size at once when the size changed.
bool moveWindow(WindowHandle window, int x, int y, int width, int height);
// The windows it owns come up with it and stay above it.
void raiseWindow(WindowHandle window);
// The uppermost shown, enabled window owned by this one (the modal window that holds its input);
// the window itself when it is enabled and owns none; 0 when neither.
WindowHandle getEnabledPopup(WindowHandle window);
void setWindowTitle(WindowHandle window, const std::wstring& title);
// A window made or retitled without a title takes this one (the program's name), so that no
// window manager shows a window as unnamed.
void setUntitledWindowTitle(const std::wstring& title);
// How wide a window must be for a window manager's title bar to show the whole title: the title
// in a face as wide as the widest that managers draw titles in, beside their icon and buttons.
int titleBarWidth(const std::wstring& title);
// The picture file becomes the window's icon (shown at 32 x 32); false when it cannot be read.
bool setWindowIcon(WindowHandle window, const std::string& path);
std::wstring getWindowTitle(WindowHandle window);
// left and top 0, right and bottom the client width and height (exclusive).
bool getClientRect(WindowHandle window, PixelRect& rect);
bool getWindowRect(WindowHandle window, PixelRect& rect); // on the screen
bool clientToScreen(WindowHandle window, PixelPoint& point);
bool screenToClient(WindowHandle window, PixelPoint& point);
void setWindowData(WindowHandle window, void* data);
void* getWindowData(WindowHandle window);

// Disabling the window that has the focus takes the focus away. A disabled window gets no input.
bool enableWindow(WindowHandle window, bool enable);
bool isWindowEnabled(WindowHandle window);
// KillFocus to the old window, then SetFocus to the new one; answers the old focus window.
WindowHandle setFocus(WindowHandle window);
WindowHandle getFocus();
// While set, all mouse input goes to this window, wherever the pointer is.
void setCapture(WindowHandle window);
void releaseCapture();
WindowHandle getCapture();
// Lasts until the pointer moves again, when the class cursor comes back.
void setCursor(CursorKind kind);
CursorKind getCursor();
// Down when the message being handled was made (Ctrl, Shift, Alt, the mouse buttons), for other
// keys now.
bool isKeyDown(int virtualKey);
PixelPoint getCursorScreenPos();
int getScreenWidth();
int getScreenHeight();
// Where windows may lie: the work area that a window manager gives (_NET_WORKAREA, without its
// panels), else the whole screen. True when a window manager frames the windows.
bool getWorkArea(PixelRect& area);

// False for the quit message. Waits for input or a timer when nothing is there; a wait that
// ends without a message gives a message of kind None, so that loops look at their state.
bool getMessage(Message& message);
// Takes the next message if there is one; never waits.
bool peekMessage(Message& message);
std::intptr_t dispatchMessage(const Message& message);
// Runs every message that is there now; false when it met the quit message (left in place).
bool dispatchPendingMessages();
std::intptr_t sendMessage(const Message& message);
void postMessage(const Message& message);
void postQuitMessage(int exitCode);
// Close destroys the window, Alt+F4 asks to close it, everything else answers 0.
std::intptr_t defaultWindowProcedure(WindowHandle window, const Message& message);
// Paint arrives when the queue is empty; updateWindow sends it at once.
void invalidateWindow(WindowHandle window);
void updateWindow(WindowHandle window);

// The timer fires every interval until killed; setting it again restarts it.
bool setTimer(WindowHandle window, std::uint64_t timerId, std::uint32_t intervalMs, TimerCallback callback);
bool killTimer(WindowHandle window, std::uint64_t timerId);
// Milliseconds on the timer clock (virtual under the headless backend).
std::uint64_t currentTime();

// Copies the rectangle of the source surface to the same place of the window and shows it.
bool copyToWindow(WindowHandle window, const Surface& source, const PixelRect& rect);
// What the window shows, at its client size; null for no window.
const Surface* getWindowPixels(WindowHandle window);
bool saveWindowPng(WindowHandle window, const std::string& path);
// The whole screen as the user sees it.
bool saveScreenPng(const std::string& path);

// The CLIPBOARD selection as UTF8_STRING; pasting falls back to plain STRING text.
bool setClipboardText(const std::wstring& text);
bool getClipboardText(std::wstring& text);

} // namespace platform
