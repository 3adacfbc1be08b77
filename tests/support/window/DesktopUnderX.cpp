/*
 * Lets a test see and drive the program's windows on an X screen: it starts a window manager,
 * reads which windows are stacked, focused and drawn, and clicks and types. Queries open their own
 * connection through openDisplay and close it when done, so window ids are looked up afresh.
 * Titles are the key: findByTitle goes through stacked, which takes the root's children and finds
 * the program's window inside each frame. The waiting calls repeat such queries until they hold or
 * time runs out; a failed query gives an empty or zero result or false, which counts as not yet.
 */
#include "DesktopUnderX.h"

#include "ProgramUnderX.h"
#include "TestProcess.h"

// Before Xlib, whose macros would break it.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <memory>
#include <thread>

extern char** environ;

namespace testsupport {

namespace {

using DisplayHandle = std::unique_ptr<Display, decltype(&XCloseDisplay)>;

// Windows come and go while the test reads them; a request on one just gone is no failure.
int ignoreXError(Display*, XErrorEvent*) {
    // Xlib's default handler prints the error and ends the process, which would take the whole
    // test program down. With this one the failed request is dropped and the test goes on.
    return 0;
}

// The handler is set for the whole process, not for one connection. The result is null when no
// server answers, and callers must check it before use.
DisplayHandle openDisplay() {
    XSetErrorHandler(ignoreXError);
    return DisplayHandle(XOpenDisplay(nullptr), &XCloseDisplay);
}

std::string propertyText(Display* display, Window window, Atom property, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::string text;
    // The length is counted in 32-bit units, so up to 16384 bytes are read and a longer text is
    // cut. On a type mismatch Xlib still returns Success, with no items, so the actual type is
    // checked too.
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actual, &format, &count,
                           &remaining, &data) == Success &&
        data) {
        if (actual == type && format == 8)
            text.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return text;
}

// The root window's property of 32-bit items, as many as it holds up to `length`; none when unset.
std::vector<long> rootItems(Display* display, const char* name, Atom type, long length) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, name, False), 0, length,
                           False, type, &actual, &format, &count, &remaining, &data) == Success &&
        data && format == 32) {
        // Xlib hands over items of format 32 as an array of long, which is eight bytes wide on
        // 64-bit Linux; reading them as 32-bit integers would give wrong values.
        const long* values = reinterpret_cast<const long*>(data);
        items.assign(values, values + count);
    }
    if (data)
        XFree(data);
    return items;
}

// Only the program's own windows count; a window manager's frames and helpers do not.
bool isProgramWindow(Display* display, Window window) {
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint))
        return false;
    const bool ours = hint.res_class && std::string(hint.res_class) == "ToviPointOfSale";
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
    return ours;
}

std::string titleOf(Display* display, Window window) {
    return propertyText(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                        XInternAtom(display, "UTF8_STRING", False));
}

// The program's window that is this one or lies inside it (a frame holds its client).
Window programWindowIn(Display* display, Window window, int depth = 0) {
    if (isProgramWindow(display, window))
        return window;
    // Windows are tested at depths 0 to 4, but the children of one at depth 4 are not, which
    // bounds the walk.
    if (depth > 3)
        return None;
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return None;
    Window found = None;
    for (unsigned int i = 0; i < count && found == None; ++i)
        found = programWindowIn(display, children[i], depth + 1);
    if (children)
        XFree(children);
    return found;
}

struct Stacked {
    Window window = None;
    std::string title;
};

std::vector<Stacked> stacked(Display* display) {
    std::vector<Stacked> out;
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    // XQueryTree lists children from the bottom to the top, and the result keeps that order: the
    // last entry is the topmost window. topTitle, topWindow and findByTitle depend on it, the last
    // so that the upper of two equal titles is found.
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return out;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        const Window client = programWindowIn(display, children[i]);
        if (client != None)
            out.push_back({client, titleOf(display, client)});
    }
    if (children)
        XFree(children);
    return out;
}

Window findByTitle(Display* display, const std::string& title) {
    const std::vector<Stacked> windows = stacked(display);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (it->title == title)
            return it->window;
    return None;
}

// The pixels of the window's area, or of the whole screen for the root window.
std::string pictureOf(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (window == None || !XGetWindowAttributes(display, window, &attributes) || attributes.width <= 0 ||
        attributes.height <= 0)
        return std::string();
    // XGetImage fails when part of the window lies off the screen, which gives the empty string
    // just as a missing window does. Another window lying over this one can show in the pixels.
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return std::string();
    std::string pixels(image->data, static_cast<size_t>(image->bytes_per_line) * image->height);
    XDestroyImage(image);
    return pixels;
}

bool oneColour(const std::string& pixels) {
    if (pixels.size() < 4)
        return true;
    // Each four-byte group is held against the first: with 12 bytes, those at 4 and at 8. Data
    // shorter than one group, such as an empty picture, counts as one colour.
    for (size_t i = 4; i + 4 <= pixels.size(); i += 4)
        if (pixels.compare(i, 4, pixels, 0, 4) != 0)
            return false;
    return true;
}

// Two looks at what the function shows, a moment apart, the same and (when asked) not blank.
bool steadyWithin(const std::function<std::string()>& look, bool drawn, int seconds) {
    std::string before = look();
    return waitFor(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::string now = look();
            const bool steady = !now.empty() && now == before && (!drawn || !oneColour(now));
            // Each look is compared with the one just before it, not with the first. Looks A, B, B
            // end the wait at the third; an empty look never counts as steady, so a missing window
            // keeps it waiting.
            before = std::move(now);
            return steady;
        },
        seconds);
}

} // namespace

WindowManagerUnderX::~WindowManagerUnderX() {
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    // One that does not hear SIGTERM is killed rather than waited for.
    if (!waitFor([&] { return waitpid(m_pid, nullptr, WNOHANG) != 0; }, 10)) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

bool WindowManagerUnderX::start(const std::string& logPath, std::string& error, const std::string& name) {
    // A missing manager is told apart from a failing one: it only sets error and returns false,
    // which leaves the verdict to the caller, while one that starts but is not ready in time also
    // fails the test.
    if (runProgram({"sh", "-c", "command -v " + name}, "", "/dev/null", "/dev/null") != 0) {
        error = name + " is not installed";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::string program = name;
    std::string noSession = "--sm-disable";
    // Only openbox gets the option; for any other name the second entry is null and ends the list
    // there.
    char* argv[] = {program.data(), name == "openbox" ? noSession.data() : nullptr, nullptr};
    const int rc = posix_spawnp(&m_pid, name.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        m_pid = -1;
        error = name + " could not be started";
        return false;
    }
    // The manager has the screen once it names itself on the root window, and it places new
    // windows once it has set up its work area; a loaded machine may take long for both.
    const bool ready = waitFor(
        [] {
            DisplayHandle display = openDisplay();
            if (!display)
                return false;
            return rootItems(display.get(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1).size() == 1 &&
                   rootItems(display.get(), "_NET_WORKAREA", XA_CARDINAL, 4).size() == 4;
        },
        60);
    if (!ready) {
        error = name + " did not name itself and its work area on the root window within 60 s";
        ADD_FAILURE() << error << "; its log:\n" << readWholeFile(logPath);
    }
    return ready;
}

std::vector<std::string> stackedTitles() {
    std::vector<std::string> titles;
    DisplayHandle display = openDisplay();
    if (!display)
        return titles;
    for (const Stacked& window : stacked(display.get()))
        titles.push_back(window.title);
    return titles;
}

std::string topTitle() {
    const std::vector<std::string> titles = stackedTitles();
    return titles.empty() ? std::string() : titles.back();
}

unsigned long topWindow() {
    DisplayHandle display = openDisplay();
    if (!display)
        return 0;
    const std::vector<Stacked> windows = stacked(display.get());
    return windows.empty() ? 0 : windows.back().window;
}

std::string focusTitle() {
    DisplayHandle display = openDisplay();
    if (!display)
        return std::string();
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display.get(), &focus, &revert);
    // A focus on a frame or on a child window counts for the program's window there.
    for (int depth = 0; focus != None && focus != PointerRoot && depth < 5; ++depth) {
        // Looks downwards first, as the focus may be on a frame, then climbs one parent at a time,
        // as it may be on a child of the program's window.
        if (const Window client = programWindowIn(display.get(), focus); client != None)
            return titleOf(display.get(), client);
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display.get(), focus, &root, &parent, &children, &count))
            break;
        if (children)
            XFree(children);
        // Stops below the root: a search from there would return some program window whether or
        // not it has the focus.
        if (parent == root)
            break;
        focus = parent;
    }
    return std::string();
}

std::string ownerTitle(const std::string& title) {
    DisplayHandle display = openDisplay();
    if (!display)
        return std::string();
    const Window window = findByTitle(display.get(), title);
    Window owner = None;
    if (window == None || !XGetTransientForHint(display.get(), window, &owner) || owner == None)
        return std::string();
    return titleOf(display.get(), owner);
}

bool waitUntilActive(const std::string& title, int seconds) {
    return waitFor([&] { return topTitle() == title && focusTitle() == title; }, seconds);
}

// Watches for five seconds first, so that focus given in the normal way is seen without help, then
// asks for it once at most. pump runs before every look; the loop has no pause of its own, so pump
// sets its pace.
bool waitForFocus(const std::string& title, int seconds, const std::function<void()>& pump) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const Clock::time_point until = start + std::chrono::seconds(seconds);
    bool asked = false;
    while (Clock::now() < until) {
        pump();
        if (focusTitle() == title)
            return true;
        if (asked || Clock::now() - start < std::chrono::seconds(5))
            continue;
        DisplayHandle display = openDisplay();
        const Window window = display ? findByTitle(display.get(), title) : None;
        if (window == None)
            continue;
        asked = true;
        const Window root = DefaultRootWindow(display.get());
        // Without a window manager the focus is set directly. With one, the request goes to the
        // root window as a client message, under the event masks that the manager listens to
        // there, and the manager decides.
        if (rootItems(display.get(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1).empty()) {
            XSetInputFocus(display.get(), window, RevertToParent, CurrentTime);
        } else {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = XInternAtom(display.get(), "_NET_ACTIVE_WINDOW", False);
            event.xclient.format = 32;
            event.xclient.data.l[0] = 2; // as a pager or task bar asks: the user's choice
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(display.get(), root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        }
        XSync(display.get(), False);
    }
    return false;
}

bool clientArea(const std::string& title, int& x, int& y, int& width, int& height) {
    DisplayHandle display = openDisplay();
    if (!display)
        return false;
    const Window window = findByTitle(display.get(), title);
    XWindowAttributes attributes{};
    if (window == None || !XGetWindowAttributes(display.get(), window, &attributes))
        return false;
    Window child = None;
    // The attributes give a position relative to the parent, which is usually the frame under a
    // window manager; translating the origin to the root gives screen coordinates. A client at 4,
    // 24 in a frame at 100, 50 comes out as 104, 74.
    XTranslateCoordinates(display.get(), window, DefaultRootWindow(display.get()), 0, 0, &x, &y, &child);
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool screenSize(int& width, int& height) {
    DisplayHandle display = openDisplay();
    if (!display)
        return false;
    width = DisplayWidth(display.get(), DefaultScreen(display.get()));
    height = DisplayHeight(display.get(), DefaultScreen(display.get()));
    return true;
}

bool workArea(int& x, int& y, int& width, int& height) {
    DisplayHandle display = openDisplay();
    if (!display)
        return false;
    const std::vector<long> values = rootItems(display.get(), "_NET_WORKAREA", XA_CARDINAL, 4);
    if (values.size() < 4)
        return false;
    x = static_cast<int>(values[0]);
    y = static_cast<int>(values[1]);
    width = static_cast<int>(values[2]);
    height = static_cast<int>(values[3]);
    return true;
}

bool announceScreenSize(int width, int height) {
    DisplayHandle display = openDisplay();
    if (!display)
        return false;
    const Window root = DefaultRootWindow(display.get());
    XEvent event{};
    // Only the event is made up; the screen keeps its size, and screenSize still gives the real
    // one. It goes to clients that selected StructureNotifyMask on the root window.
    event.xconfigure.type = ConfigureNotify;
    event.xconfigure.event = root;
    event.xconfigure.window = root;
    event.xconfigure.width = width;
    event.xconfigure.height = height;
    const bool sent = XSendEvent(display.get(), root, False, StructureNotifyMask, &event) != 0;
    XSync(display.get(), False);
    return sent;
}

std::string windowPicture(const std::string& title) {
    DisplayHandle display = openDisplay();
    return display ? pictureOf(display.get(), findByTitle(display.get(), title)) : std::string();
}

// before has to be taken ahead of the action that should change the window. A window that vanishes
// gives an empty picture, which is no change, so the call then goes on waiting.
bool waitForPictureChange(const std::string& title, const std::string& before, int seconds) {
    return waitFor(
        [&] {
            const std::string now = windowPicture(title);
            return !now.empty() && now != before;
        },
        seconds);
}

bool waitForDrawn(const std::string& title, int seconds) {
    return steadyWithin([&] { return windowPicture(title); }, true, seconds);
}

void settledScreenshot(const std::string& folder, const std::string& name, int seconds) {
    // The screenshot is taken even when the screen never settles, and a screen of one colour is
    // accepted, unlike in waitForDrawn.
    steadyWithin(
        [] {
            DisplayHandle display = openDisplay();
            return display ? pictureOf(display.get(), DefaultRootWindow(display.get())) : std::string();
        },
        false, seconds);
    screenshot(folder, name);
}

bool clickIn(const std::string& title, int x, int y, int clicks) {
    DisplayHandle display = openDisplay();
    if (!display)
        return false;
    const Window window = findByTitle(display.get(), title);
    if (window == None)
        return false;
    // x and y count from the window's top left corner, so they hold wherever the window manager
    // placed it.
    return xdotool({"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y),
                    "click", "--repeat", std::to_string(clicks), "--delay", "80", "1"});
}

// No window is named, so the keys go to whichever has the focus; wait for it first, with
// waitForFocus or waitUntilActive. The same holds for pressKey.
bool typeText(const std::string& text) {
    return xdotool({"type", "--delay", "8", text});
}

bool pressKey(const std::string& key) {
    return xdotool({"key", key});
}

} // namespace testsupport
