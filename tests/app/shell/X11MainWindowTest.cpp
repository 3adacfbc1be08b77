// The program's main window on a private X server of a shop's screen sizes: under a window manager
// it fits inside the screen with the manager's title bar above it, so that its bottom row (the
// status bar) is seen; bare it takes the whole screen.
#include "DesktopUnderX.h"
#include "ProgramUnderX.h"
#include "TempHome.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using namespace testsupport;

class X11MainWindowTest : public ::testing::TestWithParam<std::tuple<bool, const char*>> {
protected:
    bool underManager() const { return std::get<0>(GetParam()); }

    TempHome m_home;
    XvfbServer m_server;
    WindowManagerUnderX m_manager;
    ProgramUnderX m_program;
};

TEST_P(X11MainWindowTest, TheMainWindowFitsTheScreen) {
    std::string error;
    m_server.setScreenSize(std::get<1>(GetParam()));
    if (!m_server.start(m_home.root(), error))
        GTEST_SKIP() << error;
    if (underManager() && !m_manager.start(m_home.path("openbox.log"), error))
        GTEST_SKIP() << error;
    ASSERT_TRUE(m_program.start(TOVIPOS_PATH, m_home.path("tovipos.log")));
    ASSERT_TRUE(waitUntilActive("Warning", 60));
    ASSERT_TRUE(pressKey("Return"));
    ASSERT_TRUE(waitUntilActive("ToviSalon", 30));

    int screenWidth = 0, screenHeight = 0;
    ASSERT_TRUE(screenSize(screenWidth, screenHeight));
    int x = 0, y = 0, width = 0, height = 0;
    // The manager maximises the window after mapping it: wait for it to settle.
    ASSERT_TRUE(waitFor([&] {
        return clientArea("ToviSalon", x, y, width, height) && y + height <= screenHeight &&
               (underManager() ? y > 0 : height == screenHeight);
    })) << x
        << "," << y << " " << width << "x" << height << " on " << screenWidth << "x" << screenHeight;
    EXPECT_GE(x, 0);
    EXPECT_LE(x + width, screenWidth);
    if (underManager()) {
        // Only the manager's frame is left outside it.
        EXPECT_GT(height, screenHeight - 60);
        EXPECT_GT(width, screenWidth - 20);
    } else {
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        EXPECT_EQ(width, screenWidth);
    }
    const std::string folder = std::string(TOVI_BINARY_DIR) + "/x11-desktop";
    TempHome::makeFolders(folder);
    screenshot(folder, std::string("main-window-") + std::get<1>(GetParam()) +
                           (underManager() ? "-openbox" : "-bare"));
}

INSTANTIATE_TEST_SUITE_P(Screens, X11MainWindowTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Values("1280x1024", "1024x768")),
                         [](const auto& info) {
                             std::string size = std::get<1>(info.param);
                             for (char& c : size)
                                 if (c == 'x')
                                     c = '_';
                             return std::string(std::get<0>(info.param) ? "Openbox" : "Bare") + size;
                         });

} // namespace
