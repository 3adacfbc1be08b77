// A hint on a real X server (a private Xvfb), bare and under openbox, driven by xdotool: a window
// of its own kind that no window manager names, that the pointer passes through, and that goes
// when the pointer leaves its box or its window, or another program takes the keyboard.
#include "DesktopUnderX.h"
#include "DrawingScreen.h"
#include "ProgramUnderX.h"
#include "PumpUntilQuiet.h"
#include "WindowFixtures.h"
#include "Windowing.h"
#include "XvfbServer.h"
#include "marlCutTextHint.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

const wchar_t* const kCutText = L"ENERGY DRINK ZERO SUGAR 16 OZ CAN";

// A cell whose text is cut: the pointer over its upper half shows the text whole just below it.
class CutCell : public marlComponent {
public:
    marlRect box() const { return marlRect(getX(), getY(), getWidth(), getHeight() / 2); }
    void mouseMoved(MouseEvent& event) override {
        followPointerOverCutTexts(
            getOwnerWindow(), event.getX(), event.getY(), 1, m_hinted, [this](size_t) { return box(); },
            [](size_t) { return marlString(kCutText); });
    }

private:
    int m_hinted = -1;
};

// An unmanaged window that the server shows, as another program reads it.
struct ShownHint {
    bool named = false;
    std::string name;
    std::string type;
};

std::vector<ShownHint> shownUnmanaged(const std::string& displayName) {
    std::vector<ShownHint> found;
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
        return found;
    const Atom windowType = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display, children[i], &attributes) || !attributes.override_redirect ||
                attributes.map_state != IsViewable || attributes.width <= 1)
                continue;
            ShownHint hint;
            char* name = nullptr;
            if (XFetchName(display, children[i], &name) && name) {
                hint.named = true;
                hint.name = name;
                XFree(name);
            }
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display, children[i], netName, 0, 64, False, AnyPropertyType, &type,
                                   &format, &items, &after, &data) == Success &&
                data && items > 0)
                hint.named = true;
            if (data)
                XFree(data);
            data = nullptr;
            if (XGetWindowProperty(display, children[i], windowType, 0, 1, False, XA_ATOM, &type, &format,
                                   &items, &after, &data) == Success &&
                data && items == 1) {
                char* typeName = XGetAtomName(display, *reinterpret_cast<Atom*>(data));
                hint.type = typeName ? typeName : "";
                if (typeName)
                    XFree(typeName);
            }
            if (data)
                XFree(data);
            found.push_back(hint);
        }
        XFree(children);
    }
    XCloseDisplay(display);
    return found;
}

// A window of another program, placed away from the test's frame, that takes the keyboard.
class OtherProgram {
public:
    explicit OtherProgram(const std::string& displayName) : m_display(XOpenDisplay(displayName.c_str())) {}
    ~OtherProgram() {
        if (m_display)
            XCloseDisplay(m_display);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    bool takeTheKeyboard() {
        if (!m_display)
            return false;
        const ::Window window =
            XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 1100, 850, 120, 100, 0, 0, 0xffffff);
        XSizeHints* size = XAllocSizeHints();
        size->flags = USPosition | USSize;
        size->x = 1100;
        size->y = 850;
        size->width = 120;
        size->height = 100;
        XSetWMNormalHints(m_display, window, size);
        XFree(size);
        XStoreName(m_display, window, "Other Program");
        XMapRaised(m_display, window);
        XSync(m_display, False);
        // A window manager maps it in its own time; a busy machine makes that long.
        for (int i = 0; i < 600; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
        XSync(m_display, False);
        ::Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_display, &focus, &revert);
        return focus == window;
    }

private:
    Display* m_display;
};

class X11HintTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.start(folder.path(), error)) << error;
        const std::string manager = GetParam();
        if (!manager.empty() && !windowManager.start(folder.path() + "/wm.log", error, manager))
            GTEST_SKIP() << error;
        ASSERT_TRUE(platform::startWindowing(platform::BackendKind::X11, server.displayName(), error))
            << error;
    }
    void TearDown() override {
        platform::stopWindowing();
        server.stop();
    }
    // xdotool moves the pointer to the point of the frame's client area (or of the screen).
    void pointTo(marlWindow& frame, int x, int y) {
        platform::PixelPoint point{x, y};
        platform::clientToScreen(frame.getHandle(), point);
        pointToScreen(point.x, point.y);
    }
    void pointToScreen(int x, int y) {
        EXPECT_TRUE(runXdotool({"mousemove", std::to_string(x), std::to_string(y), "sleep", "0.2"}));
        pumpUntilQuiet();
    }

    ScratchFolder folder;
    XvfbServer server;
    testsupport::WindowManagerUnderX windowManager;
};

TEST_P(X11HintTest, AHintIsNoNamedWindowAndGoesWithThePointerOrTheKeyboard) {
    CutCell cell;
    ScriptedFrame frame(L"Dashboard");
    frame.setFillScreen(0);
    frame.setCentered(0);
    frame.setBounds(100, 100, 500, 300);
    frame.onCreated = [&](ScriptedFrame& f) {
        marlTablePanel* panel = f.getContentPanel();
        panel->addColumn(marlTablePanel::FILL, -1);
        panel->addRow(60, -1);
        panel->addRow(marlTablePanel::FILL, -1);
        panel->addComponent(&cell, 0, 0, 1, 1, -1);
    };
    ASSERT_EQ(frame.showFrame(), 1);
    // A window manager frames, places and focuses the window in its own time, which a loaded
    // machine makes long; the frame holds the keyboard before another program takes it below.
    ASSERT_TRUE(testsupport::waitForFocus("Dashboard", 90, [] { pumpUntilQuiet(100); }))
        << "\"Dashboard\" never held the input focus; it is on \"" << testsupport::focusTitle() << "\"";
    pumpUntilQuiet();
    const marlRect box = cell.box();
    const int inX = box.getX() + 20;
    const int inY = box.getY() + box.getHeight() / 2;

    pointTo(frame, inX, inY);
    ASSERT_TRUE(frame.getTooltip().isShowing());
    std::vector<ShownHint> shown = shownUnmanaged(server.displayName());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0].named) << shown[0].name;
    EXPECT_EQ(shown[0].type, "_NET_WM_WINDOW_TYPE_TOOLTIP");
    const std::vector<std::string> titles = testsupport::stackedTitles();
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "My Dialog"), 0);

    // Down out of the box onto the hint itself: the pointer passes through it, so the frame sees
    // it leave the box.
    pointTo(frame, inX, box.getBottom() + 6);
    EXPECT_FALSE(frame.getTooltip().isShowing());
    EXPECT_TRUE(shownUnmanaged(server.displayName()).empty());

    // Off the frame.
    pointTo(frame, inX, inY);
    ASSERT_TRUE(frame.getTooltip().isShowing());
    pointToScreen(900, 700);
    EXPECT_FALSE(frame.getTooltip().isShowing());
    EXPECT_TRUE(shownUnmanaged(server.displayName()).empty());

    // Another program takes the keyboard while the pointer rests on the box.
    pointTo(frame, inX, inY);
    ASSERT_TRUE(frame.getTooltip().isShowing());
    OtherProgram other(server.displayName());
    ASSERT_TRUE(other.takeTheKeyboard());
    pumpUntilQuiet();
    EXPECT_FALSE(frame.getTooltip().isShowing());
    EXPECT_TRUE(shownUnmanaged(server.displayName()).empty());
    frame.closeWindow();
}

INSTANTIATE_TEST_SUITE_P(Desktops, X11HintTest, ::testing::Values("", "openbox"),
                         [](const auto& info) { return std::string(*info.param ? info.param : "bare"); });

} // namespace
