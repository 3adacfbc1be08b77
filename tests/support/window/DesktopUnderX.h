// What the end-to-end tests read back from the private X server and how they drive it like a
// user: a window manager to run under (openbox), the stacking order and input focus that X
// reports, and clicks at points inside a window whatever frame a window manager gave it.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// A window manager on the display of DISPLAY (openbox, or another such as icewm with its
// taskbar); stopped when the object goes.
class WindowManagerUnderX {
public:
    WindowManagerUnderX() = default;
    ~WindowManagerUnderX();
    WindowManagerUnderX(const WindowManagerUnderX&) = delete;
    WindowManagerUnderX& operator=(const WindowManagerUnderX&) = delete;

    // Ready for new windows: it names itself on the root window and gives its work area. False,
    // with the reason, when it is missing; when it is installed but not ready within a minute,
    // that fails the test too.
    bool start(const std::string& logPath, std::string& error, const std::string& program = "openbox");

private:
    pid_t m_pid = -1;
};

// The titles of the viewable top-level windows, bottom first, as X stacks them (a window that
// a window manager framed counts where its frame stands).
std::vector<std::string> stackedTitles();
// The title of the uppermost viewable window.
std::string topTitle();
// Its X window id (0 for none), which tells apart two windows without a title.
unsigned long topWindow();
// The title of the window that holds the input focus ("" for none or one without a title).
std::string focusTitle();
// The title of the window that the titled one names as its owner (WM_TRANSIENT_FOR).
std::string ownerTitle(const std::string& title);
// Until the titled window is uppermost and holds the focus, within the time.
bool waitUntilActive(const std::string& title, int seconds = 20);
// Until the titled window of this process holds the input focus, within the time; `pump`
// dispatches the process's own messages between looks. A window manager that has not given it
// after a few seconds is asked for it as a task bar asks (_NET_ACTIVE_WINDOW); without one it
// is set directly. False when the focus has not come: the test says what it waited for.
bool waitForFocus(const std::string& title, int seconds, const std::function<void()>& pump);

// Where the titled window's client area stands on the screen; false when there is no such window.
bool clientArea(const std::string& title, int& x, int& y, int& width, int& height);
// The screen's size.
bool screenSize(int& width, int& height);
// The work area a window manager gives (_NET_WORKAREA); false when it gives none.
bool workArea(int& x, int& y, int& width, int& height);
// Tells the program's windows, as RandR does, that the screen now has this size: a
// ConfigureNotify of the root window (the server's own screen keeps its size).
bool announceScreenSize(int width, int height);

// What the titled window's client area shows now, its pixels as X holds them; empty when there is
// no such window. Two looks tell whether the program has drawn something between them.
std::string windowPicture(const std::string& title);
// Until the titled window shows something other than `before`: the program has handled what
// changes it and drawn that. False at the bound: the test says what it waited for.
bool waitForPictureChange(const std::string& title, const std::string& before, int seconds = 20);
// Until the titled window is drawn: more than one colour, the same on two looks a moment apart.
bool waitForDrawn(const std::string& title, int seconds = 20);
// The whole screen into the build folder as <name>.png once it has stopped changing (two looks a
// moment apart the same), or at the bound as it is: the pictures are for a person to look at.
void settledScreenshot(const std::string& folder, const std::string& name, int seconds = 10);

// A click (or a double click) at a point of the titled window's client area.
bool clickIn(const std::string& title, int x, int y, int clicks = 1);
bool typeText(const std::string& text);
bool pressKey(const std::string& key);

} // namespace testsupport
