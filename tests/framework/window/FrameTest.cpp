/*
 * Runs frames and dialogs on a headless window system and checks how they close, how large they
 * become and which one is the main window. Callbacks given to the driver run while a message loop
 * is idle, so they act as the user once run or showModal has blocked. Their order matters: a
 * callback queued after one that opens a dialog runs inside the loop of that dialog.
 */
#include "WindowFixtures.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlMessageBox.h"

namespace {

TEST(FrameTest, TheLoopRunsUntilTheFrameMayCloseAndIsDestroyed) {
    WindowTestDriver driver;
    ScriptedFrame frame(L"Point of Sale");
    EXPECT_EQ(marlApplication::getInstance().getMainWindow(), &frame);
    driver.whenIdle([&] {
        EXPECT_EQ(frame.created, 1);
        EXPECT_EQ(frame.opened, 1);
        EXPECT_EQ(platform::getWindowTitle(frame.getHandle()), L"Point of Sale");
        // The frame can refuse to close. The first attempt must leave its window in place; the
        // second destroys it, which ends the loop and lets run return.
        frame.mayClose = 0;
        driver.closeWindow(&frame);
        EXPECT_TRUE(frame.hasNativeWindow()); // the program goes on
        frame.mayClose = 1;
        driver.closeWindow(&frame);
    });
    frame.run();
    EXPECT_FALSE(frame.hasNativeWindow());
    EXPECT_EQ(frame.closed, 1);
}

TEST(FrameTest, AQuitWhileADialogRunsEndsTheDialogNotTheProgram) {
    WindowTestDriver driver;
    ScriptedFrame frame;
    ScriptedDialog dialog;
    std::vector<std::string> trail;
    driver.whenIdle([&] {
        // Blocks inside this callback until the dialog ends, so the next callback runs while it is
        // open. If the quit did not end the dialog, the two trail entries would not come in this
        // order.
        dialog.showModal(&frame);
        trail.push_back("dialog returned");
    });
    driver.whenIdle([&] { platform::postQuitMessage(0); }); // inside the dialog
    driver.whenIdle([&] {
        trail.push_back("frame goes on");
        frame.closeWindow();
    });
    frame.run();
    EXPECT_EQ(trail, (std::vector<std::string>{"dialog returned", "frame goes on"}));
}

TEST(FrameTest, ClosingAllWindowsClosesTheDialogsAndThenTheFrame) {
    WindowTestDriver driver;
    ScriptedFrame frame;
    ScriptedDialog dialog;
    driver.whenIdle([&] { dialog.showModal(&frame); });
    // Runs while the dialog is modal on top of the frame, so both are open. run can return only
    // after the two loops have ended.
    driver.whenIdle([&] { marlApplication::getInstance().closeAllWindows(); });
    frame.run();
    EXPECT_EQ(dialog.closed, 2);
    EXPECT_FALSE(frame.hasNativeWindow());
}

TEST(FrameTest, AFullHeightFrameIsSixtyFivePixelsShorterThanTheScreenAndADialogThirtyFive) {
    WindowTestDriver driver;
    ScriptedFrame frame;
    // A frame fills the screen unless told otherwise, which would hide the height rule.
    frame.setFillScreen(0);
    frame.setCentered(0);
    frame.setFullHeight(1);
    ASSERT_EQ(frame.showFrame(), 1);
    platform::PixelRect rect;
    platform::getWindowRect(frame.getHandle(), rect);
    EXPECT_EQ(rect.height(), 1024 - 65);

    ScriptedDialog dialog;
    dialog.setCentered(0);
    dialog.setFullHeight(1);
    driver.whenIdle([&] {
        // Read inside the callback, because the dialog has its window only while showModal is
        // running.
        platform::getWindowRect(dialog.getHandle(), rect);
        dialog.closeWindow();
    });
    dialog.showModal(&frame);
    EXPECT_EQ(rect.height(), 1024 - 35);
}

TEST(FrameTest, AFillScreenFrameIsAlwaysMaximised) {
    for (int width : {1024, 1920}) {
        WindowTestDriver driver;
        // The size has to be set before the frame is shown, since the frame takes its measurements
        // from the screen.
        platform::headless::setScreenSize(width, 1080);
        ScriptedFrame frame;
        ASSERT_EQ(frame.showFrame(), 1);
        platform::PixelRect rect;
        platform::getWindowRect(frame.getHandle(), rect);
        EXPECT_EQ(rect.width(), width);
        EXPECT_EQ(rect.height(), 1080);
    }
}

TEST(FrameTest, AFrameThatIsGoneIsNoLongerTheMainWindow) {
    WindowTestDriver driver;
    {
        // The inner scope destroys the frame. The application holds a plain pointer to it, which
        // would dangle if it were not reset.
        ScriptedFrame frame;
        EXPECT_EQ(marlApplication::getInstance().getMainWindow(), &frame);
    }
    EXPECT_EQ(marlApplication::getInstance().getMainWindow(), nullptr);
}

TEST(FrameTest, BoxesOfTheLayersBelowAndTheRestoreHintShowWithoutOwner) {
    WindowTestDriver driver;
    ScriptedFrame frame;
    frame.showFrame();
    // The answer is queued before the box appears, because the call that shows it does not return
    // until it has one.
    driver.answerNextMessageBox(platform::MessageBoxAnswer::Ok);
    showManualRestoreHint();
    const platform::headless::ShownPrompt* box = driver.lastPrompt();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->caption, L"Manual Restore.");
    EXPECT_EQ(box->text,
              L"Please copy the backup file manually over the current file. Make sure your application is "
              L"shut down before you do that.");
    EXPECT_EQ(box->icon, platform::MessageBoxIcon::Error);
    // The owner is 0 although a main window is on screen at this moment.
    EXPECT_EQ(box->owner, 0);
}

} // namespace
