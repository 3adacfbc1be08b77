// The drop-down list's popup window on a real X server (a private Xvfb), driven by xdotool.
#include "ChoiceFixtures.h"
#include "DrawingScreen.h"
#include "Windowing.h"
#include "XvfbServer.h"
#include "marlComboBox.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Runs the program's messages until the condition holds or the time is up.
bool pumpUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto giveUp = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < giveUp) {
        platform::Message message;
        while (platform::peekMessage(message))
            platform::dispatchMessage(message);
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

struct DropdownX11Test : ::testing::Test {
    ScratchFolder folder;
    XvfbServer server;
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.start(folder.path(), error)) << error;
        ASSERT_TRUE(platform::startWindowing(platform::BackendKind::X11, server.displayName(), error))
            << error;
    }
    void TearDown() override {
        platform::stopWindowing();
        server.stop();
    }
};

TEST_F(DropdownX11Test, DownAndEnterChooseInThePopupAndAClickOutsideCancelsIt) {
    marlComboBox combo;
    ChoiceRecorder heard;
    combo.setSelectionHandler(&heard);
    for (int i = 0; i < 25; ++i)
        combo.addItem(marlString(L"Customer ") + marlString::fromInt(100 + i), marlString::fromInt(i), 0);
    FixedPanel panel;
    ScriptedFrame frame(L"ToviPointOfSale");
    combo.setBounds(40, 40, 220, 26);
    frame.onCreated = [&](ScriptedFrame& f) {
        f.getContentPanel()->addColumn(marlTablePanel::FILL, -1);
        f.getContentPanel()->addRow(marlTablePanel::FILL, -1);
        f.getContentPanel()->addComponent(&panel, 0, 0, 1, 1, -1);
        panel.place(&combo, marlRect(40, 40, 220, 26));
    };
    ASSERT_EQ(frame.showFrame(), 1);
    pumpUntil([] { return false; }, 400);

    platform::PixelPoint centre{40 + 110, 40 + 13};
    platform::clientToScreen(frame.getHandle(), centre);
    const std::string x = std::to_string(centre.x);
    const std::string y = std::to_string(centre.y);
    std::atomic<bool> finished{false};
    std::atomic<bool> sawOpen{false};
    // The script waits for the popup the main loop reports, so a loaded machine cannot make the
    // keys or the outside press arrive before the popup is there.
    // Within 30 s; with no popup by then the script sends nothing more and the test says so.
    const auto waitFor = [](const std::atomic<bool>& flag) {
        const auto giveUp = Clock::now() + std::chrono::seconds(30);
        while (!flag && Clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        return flag.load();
    };
    std::thread script([&] {
        runXdotool({"mousemove", x, y, "click", "1"});
        if (waitFor(sawOpen))
            runXdotool({"key", "--delay", "80", "Down", "Down", "Down", "Return", "sleep", "0.5"});
        finished = true;
    });
    const bool chosen = pumpUntil(
        [&] {
            if (combo.getList().isOpen())
                sawOpen = true;
            return finished && sawOpen && !combo.getList().isOpen();
        },
        40000);
    script.join();
    ASSERT_TRUE(sawOpen) << "waited 30 s for the popup to open after a click on the box";
    EXPECT_TRUE(chosen) << "waited 40 s for Down, Down, Down and Return to choose in the popup and close it";
    EXPECT_EQ(combo.getSelectedKey().str(), L"2");
    EXPECT_EQ(heard.selections.size(), 1u);

    // Opened again, a press far from it on the screen cancels it and keeps the choice.
    finished = false;
    sawOpen = false;
    std::string shot = std::string(TOVI_BINARY_DIR) + "/x11-dropdown.png";
    std::atomic<bool> shotSaved{false};
    std::atomic<bool> shotTaken{false};
    std::atomic<bool> closedOutside{false};
    std::thread cancel([&] {
        runXdotool({"mousemove", x, y, "click", "1"});
        if (!waitFor(sawOpen) || !waitFor(shotTaken)) {
            finished = true;
            return;
        }
        // A press that a loaded server delivers before the popup holds the pointer is lost:
        // press again while the popup stays.
        for (int i = 0; i < 20 && !closedOutside; ++i)
            runXdotool({"mousemove", "1200", "1000", "click", "1", "sleep", "0.4"});
        finished = true;
    });
    const bool cancelled = pumpUntil(
        [&] {
            if (combo.getList().isOpen() && !sawOpen) {
                sawOpen = true;
                pumpUntil([] { return false; }, 200);
                shotSaved = platform::saveScreenPng(shot);
                shotTaken = true;
            }
            if (sawOpen && !combo.getList().isOpen())
                closedOutside = true;
            return finished && sawOpen && !combo.getList().isOpen();
        },
        // The popup (30 s), the screenshot, up to twenty presses and their xdotool runs take
        // longer than 15 s on a loaded server.
        90000);
    cancel.join();
    ASSERT_TRUE(sawOpen) << "waited 30 s for the popup to open again after a click on the box";
    EXPECT_TRUE(shotTaken) << "waited 30 s for the screenshot of the open popup";
    EXPECT_TRUE(cancelled) << "waited for a press outside the popup to close it";
    EXPECT_EQ(combo.getSelectedKey().str(), L"2");
    EXPECT_EQ(heard.selections.size(), 1u);
    EXPECT_TRUE(shotSaved);
}

} // namespace
