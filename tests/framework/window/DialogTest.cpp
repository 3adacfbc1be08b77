/*
 * Runs modal dialogs over a frame and plays the user from inside them. showModal returns only when
 * the dialog has ended, so the steps are queued with whenIdle before the call, and each runs in
 * whichever dialog's loop is innermost at that moment. A step that opens a dialog therefore hands
 * the next step to the new dialog, and one that closes it hands the next back to the dialog below.
 * What is checked after showModal shows whether the frame got its input and focus back.
 */
#include "WindowFixtures.h"
#include "WindowSystem.h"
#include "Windowing.h"
#include "marlApplication.h"

namespace {

struct DialogTest : ::testing::Test {
    // Members are built in this order and destroyed in reverse: the driver comes first and
    // outlives the windows, and the log has to exist before the button that is given its address.
    WindowTestDriver driver;
    ScriptedFrame frame;
    CallLog log;
    RecordingComponent frameButton{&log, "frameButton"};

    void SetUp() override {
        // Has to be set before showFrame, which builds the content through it. A failed ASSERT
        // here keeps the test body from running.
        frame.onCreated = [this](ScriptedFrame& f) { stackComponents(f.getContentPanel(), {&frameButton}); };
        ASSERT_EQ(frame.showFrame(), 1);
    }
};

TEST_F(DialogTest, ThreeNestedDialogsEachRunTheirOwnLoopWithTheirOwnerDisabled) {
    ScriptedDialog first(L"First");
    ScriptedDialog second(L"Second");
    ScriptedDialog third(L"Third");
    RecordingComponent openSecond(&log, "openSecond");
    RecordingComponent openThird(&log, "openThird");
    first.onCreated = [&](ScriptedDialog& d) { stackComponents(d.getContentPanel(), {&openSecond}); };
    second.onCreated = [&](ScriptedDialog& d) { stackComponents(d.getContentPanel(), {&openThird}); };
    third.setHandlesEscapeKey(1);
    std::vector<std::string> trail;
    // A dialog opened from a control of a dialog is owned by that dialog's window.
    openSecond.onRelease = [&] {
        // This call blocks inside the click until the second dialog has closed. The entry below is
        // therefore written after everything that happened in the deeper dialogs, and that is what
        // the order of the trail proves.
        const int ran = second.showModal(&openSecond);
        trail.push_back("second returned " + std::to_string(ran) + " result " +
                        std::to_string(second.result));
    };
    openThird.onRelease = [&] {
        const int ran = third.showModal(&openThird);
        trail.push_back("third returned " + std::to_string(ran) + " result " + std::to_string(third.result));
    };
    // Steps one to three run in the loops of the first, second and third dialog in turn. Escape
    // ends the third, so step four runs in the second dialog's loop again and step five in the
    // first's.
    driver.whenIdle([&] {
        EXPECT_FALSE(platform::isWindowEnabled(frame.getHandle()));
        driver.click(&openSecond);
    });
    driver.whenIdle([&] {
        EXPECT_FALSE(platform::isWindowEnabled(first.getHandle()));
        EXPECT_EQ(platform::getOwner(second.getHandle()), first.getHandle());
        driver.click(&openThird);
    });
    driver.whenIdle([&] {
        EXPECT_EQ(platform::getOwner(third.getHandle()), second.getHandle());
        EXPECT_FALSE(platform::isWindowEnabled(second.getHandle()));
        EXPECT_FALSE(platform::isWindowEnabled(first.getHandle()));
        // The disabled owner takes no clicks while its dialog runs.
        driver.click(&openThird);
        driver.pressKey(platform::vk::Escape);
    });
    driver.whenIdle([&] {
        trail.push_back("second goes on");
        EXPECT_TRUE(platform::isWindowEnabled(second.getHandle()));
        EXPECT_EQ(platform::getFocus(), second.getHandle());
        // The result has to be in place before the window closes, since the opener reads it as
        // soon as showModal returns.
        second.result = 7;
        second.closeWindow();
    });
    driver.whenIdle([&] {
        trail.push_back("first goes on");
        first.result = 5;
        first.closeWindow();
    });
    EXPECT_EQ(first.showModal(&frame), 1);
    EXPECT_EQ(first.result, 5);
    // "third returned" comes before "second goes on" because the opener's code finishes before the
    // next idle step runs. No step sets the third dialog's result; the 2 comes from closing it
    // with Escape.
    EXPECT_EQ(trail, (std::vector<std::string>{"third returned 1 result 2", "second goes on",
                                               "second returned 1 result 7", "first goes on"}));
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(),
                      [](const std::string& call) { return call.rfind("openThird mouseReleased", 0) == 0; }),
        1);
    EXPECT_TRUE(platform::isWindowEnabled(frame.getHandle()));
    EXPECT_EQ(platform::getFocus(), frame.getHandle());
    // Closing calls windowClosed, and so does the end of the loop.
    EXPECT_EQ(third.closed, 2);
    EXPECT_EQ(third.opened, 1);
}

TEST_F(DialogTest, ADialogAskedForByTheHeldFrameGoesOverTheDialogThatHoldsIt) {
    ScriptedDialog booking(L"Booking");
    ScriptedDialog picker(L"Picker");
    RecordingComponent pick(&log, "pick");
    booking.onCreated = [&](ScriptedDialog& d) { stackComponents(d.getContentPanel(), {&pick}); };
    // A screen of the frame opens the picker while the booking dialog holds the frame.
    pick.onRelease = [&] { picker.showModal(&frameButton); };
    driver.whenIdle([&] { driver.click(&pick); });
    driver.whenIdle([&] {
        EXPECT_EQ(platform::getOwner(picker.getHandle()), booking.getHandle());
        const auto stack = platform::windowSystem().visibleWindowsInStackingOrder();
        // The list runs from the bottom window to the top one. Its size is unsigned, so the
        // indexes counted back from the end need at least as many windows as they step over.
        ASSERT_GE(stack.size(), 3u);
        EXPECT_EQ(stack[stack.size() - 2], booking.getHandle());
        EXPECT_EQ(stack.back(), picker.getHandle());
        // Raising the frame brings what it owns up above it again.
        platform::raiseWindow(frame.getHandle());
        // The first list is a copy taken before the frame was raised, so the order has to be
        // fetched again. The last three are expected to begin with the frame and end with the
        // picker.
        const auto raised = platform::windowSystem().visibleWindowsInStackingOrder();
        EXPECT_EQ(raised[raised.size() - 3], frame.getHandle());
        EXPECT_EQ(raised.back(), picker.getHandle());
        picker.closeWindow();
    });
    driver.whenIdle([&] {
        // The input is the booking dialog's again; the frame stays held.
        EXPECT_TRUE(platform::isWindowEnabled(booking.getHandle()));
        EXPECT_FALSE(platform::isWindowEnabled(frame.getHandle()));
        EXPECT_EQ(platform::getFocus(), booking.getHandle());
        booking.closeWindow();
    });
    EXPECT_EQ(booking.showModal(&frame), 1);
    EXPECT_TRUE(platform::isWindowEnabled(frame.getHandle()));
    EXPECT_EQ(platform::getFocus(), frame.getHandle());
}

TEST_F(DialogTest, ADialogThatClosesItselfWhileBeingBuiltIsNeverShown) {
    ScriptedDialog dialog;
    // Starts as true so that the check below also fails if onCreated is never called.
    bool wasVisible = true;
    dialog.onCreated = [&](ScriptedDialog& d) {
        wasVisible = platform::isWindowVisible(d.getHandle());
        d.closeWindow();
    };
    // No idle step is queued, because the dialog's loop never starts: showModal finds the window
    // gone after building it and answers 0.
    EXPECT_EQ(dialog.showModal(&frame), 0);
    EXPECT_FALSE(wasVisible);
    EXPECT_FALSE(platform::isWindow(dialog.getHandle()));
    EXPECT_TRUE(platform::isWindowEnabled(frame.getHandle()));
}

TEST_F(DialogTest, WithoutParentOrOwnerWindowTheDialogDoesNotRun) {
    ScriptedDialog dialog;
    RecordingComponent loose(&log, "loose");
    EXPECT_EQ(dialog.showModal(nullptr), 0);
    // A component that sits in no window is refused just like a null parent. The refusal comes
    // before anything is built, as the count of created shows.
    EXPECT_EQ(dialog.showModal(&loose), 0);
    EXPECT_EQ(dialog.created, 0);
}

TEST_F(DialogTest, CanCloseAnsweringNoKeepsTheDialogRunning) {
    ScriptedDialog dialog;
    dialog.mayClose = 0;
    driver.whenIdle([&] {
        driver.closeWindow(&dialog); // the title bar's close button
        EXPECT_TRUE(platform::isWindowVisible(dialog.getHandle()));
        // The refused attempt must not report the dialog as closed. The total of 2 at the end
        // comes from the second attempt alone, once for closing and once for the end of the loop.
        EXPECT_EQ(dialog.closed, 0);
        dialog.mayClose = 1;
        driver.closeWindow(&dialog);
    });
    EXPECT_EQ(dialog.showModal(&frame), 1);
    EXPECT_EQ(dialog.closed, 2);
}

TEST_F(DialogTest, AQuitWhileADialogRunsEndsItsLoopAndTakesItsWindow) {
    ScriptedDialog dialog;
    driver.whenIdle([] { platform::postQuitMessage(0); });
    EXPECT_EQ(dialog.showModal(&frame), 1);
    EXPECT_FALSE(platform::isWindow(dialog.getHandle()));
    // Only the end of the loop reports here, since nobody closed the window; a normal close would
    // give 2.
    EXPECT_EQ(dialog.closed, 1);
    // The nested loop consumed the quit.
    EXPECT_FALSE(driver.takeQuit());
}

TEST_F(DialogTest, PlacementCentresAndAFillScreenDialogIsMaximisedOnlyOnSmallScreens) {
    struct Case {
        int screenWidth;
        bool fillScreen;
        int expectedWidth;
        int expectedHeight;
        int expectedX;
        int expectedY;
    };
    // Of the 1024 rows, 1024 - 35 = 989 are usable. The centred dialog starts at (989 - 300) / 2 =
    // 344.5, cut to 344. Only the maximised case covers the 35 rows as well.
    const Case cases[] = {
        {1280, false, 400, 300, 440, 344}, // (1280-400)/2, (1024-35-300)/2
        {1280, true, 1280, 989, 0, 0},     // shown normally at the usable size
        {1024, true, 1024, 1024, 0, 0},    // maximised: the whole screen
    };
    for (const Case& c : cases) {
        // Has to come before showModal, because the dialog is placed by the screen size found when
        // it opens.
        platform::headless::setScreenSize(c.screenWidth, 1024);
        ScriptedDialog dialog;
        if (c.fillScreen)
            dialog.setMaximized();
        platform::PixelRect placed;
        driver.whenIdle([&] {
            // Read while the dialog is still open, as its window is gone once showModal returns;
            // placed lives outside the step so that the checks can use it afterwards.
            platform::getWindowRect(dialog.getHandle(), placed);
            dialog.closeWindow();
        });
        dialog.showModal(&frame);
        EXPECT_EQ(placed.width(), c.expectedWidth) << c.screenWidth;
        EXPECT_EQ(placed.height(), c.expectedHeight) << c.screenWidth;
        EXPECT_EQ(placed.left, c.expectedX) << c.screenWidth;
        EXPECT_EQ(placed.top, c.expectedY) << c.screenWidth;
    }
}

TEST_F(DialogTest, TheDialogTitleIsShownInItsWindowAndItsClientBecomesItsBounds) {
    ScriptedDialog dialog(L"Customer Search", 300, 200);
    driver.whenIdle([&] {
        EXPECT_EQ(platform::getWindowTitle(dialog.getHandle()), L"Customer Search");
        // The client width and height count one more than the pixels, as the layout expects.
        EXPECT_EQ(dialog.getWidth(), 301);
        EXPECT_EQ(dialog.getHeight(), 201);
        EXPECT_EQ(driver.findWindow(L"Customer Search"), &dialog);
        dialog.closeWindow();
    });
    dialog.showModal(&frame);
}

} // namespace
