// Where windows go on a real X server (a private Xvfb): bare, under openbox and under icewm, whose
// taskbar takes a band of the screen, at 1280 x 1024 and 1024 x 768. A centred dialog taller than
// the screen, a screen-filling one and a message box lie inside the work area that X reports, a
// message box is as wide as its title asks, and after the screen announces another size the open
// screen-filling dialog and a dialog opened afterwards fit the new one.
#include "DesktopUnderX.h"
#include "DrawingScreen.h"
#include "MessageBox.h"
#include "ProgramUnderX.h"
#include "TestProcess.h"
#include "WindowFixtures.h"
#include "Windowing.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace testsupport;

struct Placed {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

std::ostream& operator<<(std::ostream& out, const Placed& p) {
    return out << p.width << "x" << p.height << "+" << p.x << "+" << p.y;
}

void pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool operator==(const Placed& a, const Placed& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Where X shows the titled window's client once it holds still: a window manager frames, places
// and focuses a new window in its own time, which a loaded machine makes long.
Placed settled(const std::string& title) {
    Placed last{-1, -1, -1, -1};
    Placed now;
    const bool held = waitFor(
        [&] {
            pause(300);
            const bool read = clientArea(title, now.x, now.y, now.width, now.height);
            const bool still = read && now == last;
            last = now;
            return still;
        },
        60);
    if (!held)
        ADD_FAILURE() << "\"" << title << "\" was not shown in one place for 300 ms within 60 s";
    return now;
}

struct Setting {
    const char* manager; // "" for none
    const char* size;
};

void PrintTo(const Setting& setting, std::ostream* out) {
    *out << (*setting.manager ? setting.manager : "bare") << " " << setting.size;
}

class X11WorkAreaTest : public ::testing::TestWithParam<Setting> {
protected:
    void SetUp() override {
        std::string error;
        server.setScreenSize(GetParam().size);
        ASSERT_TRUE(server.start(folder.path(), error)) << error;
        const std::string manager = GetParam().manager;
        if (!manager.empty() && !windowManager.start(folder.path() + "/wm.log", error, manager))
            GTEST_SKIP() << error;
        // A panel's band is in the work area, which the manager has set up once it has started.
        if (manager.empty()) {
            area = {};
            ASSERT_TRUE(screenSize(area.width, area.height));
        } else {
            ASSERT_TRUE(workArea(area.x, area.y, area.width, area.height))
                << manager << " gives no work area";
        }
        ASSERT_TRUE(platform::startWindowing(platform::BackendKind::X11, server.displayName(), error))
            << error;
        frame = std::make_unique<ScriptedFrame>(L"Shop");
        frame->onCreated = [](ScriptedFrame& f) { f.setMaximized(); };
        ASSERT_EQ(frame->showFrame(), 1);
    }
    void TearDown() override {
        if (frame)
            frame->closeWindow();
        frame.reset();
        platform::stopWindowing();
        server.stop();
    }

    // Where X shows the titled window's client while `open` runs it here; `during` acts meanwhile.
    Placed shown(const std::string& title, const std::function<void()>& open,
                 const std::function<void()>& during = {}) {
        Placed placed;
        std::thread reader([&] {
            if (waitUntilActive(title, 60)) {
                if (during)
                    during();
                placed = settled(title);
            }
            pressUntilGone(title, "Escape", 20);
        });
        open();
        reader.join();
        return placed;
    }
    Placed dialog(const wchar_t* title, int width, int height, bool fills,
                  const std::function<void()>& during = {}) {
        ScriptedDialog d(title, width, height);
        d.setHandlesEscapeKey(1);
        d.onCreated = [fills](ScriptedDialog& self) {
            if (fills)
                self.setMaximized();
            else
                self.setCentered(1);
        };
        return shown(
            marlString(title).toUtf8(), [&] { d.showModal(frame.get()); }, during);
    }
    Placed box(const wchar_t* caption) {
        return shown(marlString(caption).toUtf8(), [&] {
            platform::showMessageBox(frame->getHandle(), L"0.00", caption, platform::MessageBoxIcon::None,
                                     platform::MessageBoxButtons::Ok);
        });
    }
    void expectInside(const Placed& p, const Placed& within) {
        EXPECT_GT(p.width, 0);
        EXPECT_GE(p.x, within.x) << p << " in " << within;
        EXPECT_GE(p.y, within.y) << p << " in " << within;
        EXPECT_LE(p.x + p.width, within.x + within.width) << p << " in " << within;
        EXPECT_LE(p.y + p.height, within.y + within.height) << p << " in " << within;
    }

    ScratchFolder folder;
    XvfbServer server;
    WindowManagerUnderX windowManager;
    Placed area;
    std::unique_ptr<ScriptedFrame> frame;
};

TEST_P(X11WorkAreaTest, WindowsLieInsideTheWorkAreaAndABoxIsAsWideAsItsTitle) {
    SCOPED_TRACE(std::string(GetParam().manager) + " " + GetParam().size);
    // Product Setup's 800 x 800, and the sale screen that fills the screen.
    expectInside(dialog(L"Product Setup", 800, 800, false), area);
    expectInside(dialog(L"New Order", 400, 300, true), area);
    const Placed shortTitle = box(L"Error");
    const Placed longTitle = box(L"Amount to refund to customer for the returned items");
    expectInside(longTitle, area);
    EXPECT_GT(longTitle.width, shortTitle.width + 150);
}

INSTANTIATE_TEST_SUITE_P(Desktops, X11WorkAreaTest,
                         ::testing::Values(Setting{"", "1024x768"}, Setting{"openbox", "1024x768"},
                                           Setting{"icewm", "1280x1024"}, Setting{"icewm", "1024x768"}),
                         [](const ::testing::TestParamInfo<Setting>& info) {
                             std::string name = *info.param.manager ? info.param.manager : "bare";
                             return name + "_" + std::string(info.param.size).substr(0, 4);
                         });

class X11ScreenSizeTest : public X11WorkAreaTest {};

// The screen shrinks while the program runs: the main window and the open sale screen take the
// new size, and a dialog opened afterwards is placed in it.
TEST_P(X11ScreenSizeTest, TheOpenScreenAndLaterDialogsFollowANewScreenSize) {
    const Placed smaller{0, 0, 1024, 768};
    Placed mainWindow;
    const Placed followed = dialog(L"New Order", 400, 300, true, [&] {
        announceScreenSize(1024, 768);
        // The main window has taken the announcement once it has shrunk.
        EXPECT_TRUE(waitFor(
            [&] {
                clientArea("Shop", mainWindow.x, mainWindow.y, mainWindow.width, mainWindow.height);
                return mainWindow.width <= smaller.width && mainWindow.height <= smaller.height;
            },
            60))
            << "the main window did not shrink to 1024 x 768 within 60 s";
    });
    expectInside(followed, smaller);
    expectInside(mainWindow, smaller);
    expectInside(dialog(L"Product Setup", 800, 800, false), smaller);
}

INSTANTIATE_TEST_SUITE_P(Bare, X11ScreenSizeTest, ::testing::Values(Setting{"", "1280x1024"}),
                         [](const ::testing::TestParamInfo<Setting>&) { return std::string("bare_1280"); });

} // namespace
