/*
 * Checks when timers tick, with which id, and when they must be silent. A clock moved by the test
 * driver stands in for real time, so the order and number of ticks are exact. Timers need a
 * handler and a main window, which the fixture shows before each test.
 */
#include "WindowFixtures.h"
#include "marlApplication.h"
#include "marlTimer.h"

#include <stdexcept>

namespace {

// The id is noted before the throw, so a tick whose handler fails still counts.
struct Ticks : marlTimerHandler {
    std::vector<int64_t> ids;
    bool fail = false;
    void timerFired(int64_t timerId) override {
        ids.push_back(timerId);
        if (fail)
            throw std::runtime_error("handler broke");
    }
};

struct TimerTest : ::testing::Test {
    WindowTestDriver driver;
    ScriptedFrame frame;
    Ticks ticks;
    void SetUp() override { frame.showFrame(); }
};

TEST_F(TimerTest, EachTimerTellsItsOwnIdAndAnIdNeverSetIsZero) {
    marlTimer one;
    marlTimer two;
    marlTimer plain;
    one.setTimerId(1);
    two.setTimerId(2);
    one.start(&ticks, 25);
    two.start(&ticks, 50);
    plain.start(&ticks, 100);
    driver.advanceClock(100);
    // By time: 25 gives 1; 50 gives 1, 2; 75 gives 1; 100 gives 1, 2, 0. Timers due together tick
    // in the order they were started.
    EXPECT_EQ(ticks.ids, (std::vector<int64_t>{1, 1, 2, 1, 1, 2, 0}));
    one.stop();
    two.stop();
    plain.stop();
    plain.stop(); // a second stop does nothing
    ticks.ids.clear();
    driver.advanceClock(500);
    EXPECT_TRUE(ticks.ids.empty());
    one.start(&ticks, 100); // started again after a stop
    driver.advanceClock(100);
    EXPECT_EQ(ticks.ids, (std::vector<int64_t>{1}));
    one.stop();
}

TEST_F(TimerTest, WithoutHandlerOrMainWindowNothingStarts) {
    marlTimer timer;
    timer.start(nullptr, 25);
    EXPECT_FALSE(timer.isRunning());
    marlApplication::getInstance().setMainFrame(nullptr);
    timer.start(&ticks, 25);
    EXPECT_FALSE(timer.isRunning());
    marlApplication::getInstance().setMainFrame(&frame);
    driver.advanceClock(100);
    // A refused start is not kept for later: the main window is back, but the timer stays silent
    // until start is called again.
    EXPECT_TRUE(ticks.ids.empty());
}

TEST_F(TimerTest, AThrowingHandlerDoesNotEndTheLoopAndTheTimerKeepsTicking) {
    marlTimer timer;
    timer.setTimerId(7);
    ticks.fail = true;
    timer.start(&ticks, 30000); // the kitchen monitor's interval
    // Both steps are queued before run, which blocks: the first passes 90000 / 30000 = 3 ticks,
    // the second closes the window so that run returns.
    driver.whenIdle([&] { driver.advanceClock(90000); });
    driver.whenIdle([&] { frame.closeWindow(); });
    frame.run();
    EXPECT_EQ(ticks.ids, (std::vector<int64_t>{7, 7, 7}));
    timer.stop();
}

TEST_F(TimerTest, TicksGoOnInsideADialogThatTheHandlerOpens) {
    ScriptedDialog dialog;
    marlTimer timer;
    timer.setTimerId(3);
    struct Opener : marlTimerHandler {
        ScriptedDialog* dialog = nullptr;
        marlComponent* owner = nullptr;
        int count = 0;
        void timerFired(int64_t) override {
            // Only the first tick opens the dialog; later ticks arrive while showModal is still on
            // the stack and would otherwise nest another.
            if (++count == 1)
                dialog->showModal(owner);
        }
    } opener;
    opener.dialog = &dialog;
    opener.owner = &frame;
    timer.start(&opener, 200);
    // Queued before the clock moves, because the first tick at 200 does not return until the
    // dialog closes. The 600 inside it brings the ticks at 400, 600 and 800, which makes four.
    driver.whenIdle([&] {
        driver.advanceClock(600); // inside the dialog: ticks two to four
        dialog.closeWindow();
    });
    driver.advanceClock(200);
    EXPECT_EQ(opener.count, 4);
    timer.stop();
}

// The end of the timer's scope must stop it, as the handler lives on and would record a stray
// tick.
TEST_F(TimerTest, ATimerThatGoesWhileRunningTicksNoMore) {
    {
        marlTimer timer;
        timer.start(&ticks, 25);
    }
    driver.advanceClock(200);
    EXPECT_TRUE(ticks.ids.empty());
}

} // namespace
