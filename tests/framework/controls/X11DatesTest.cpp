// The time fields' clipboard and a scheduler drag on a real X server (a private Xvfb), driven by
// xdotool.
#include "ControlTestSupport.h"
#include "DrawingScreen.h"
#include "PumpUntilQuiet.h"
#include "SchedulerFixtures.h"
#include "Windowing.h"
#include "XvfbServer.h"
#include "marlCalendarScheduler.h"
#include "marlTimeField.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

// Gives the start of an xdotool command that moves the pointer to a client point of the window;
// `run` appends what to do there.
std::vector<std::string> at(marlWindow& window, int x, int y) {
    platform::PixelPoint point{x, y};
    platform::clientToScreen(window.getHandle(), point);
    return {"mousemove", std::to_string(point.x), std::to_string(point.y)};
}

// Runs the messages until `done`, within the bound; the failure names what was waited for.
::testing::AssertionResult pumpUntil(const std::function<bool()>& done, const std::string& what) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until)
            return ::testing::AssertionFailure() << "waited 30 s for " << what;
        pumpWindowMessages(20, [] { return false; });
    }
    return ::testing::AssertionSuccess();
}

// Takes `first` by value, as it is extended here. Both parts run as one xdotool command, so the
// click or key and its pause follow in order.
void run(std::vector<std::string> first, const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    EXPECT_TRUE(runXdotool(first));
}

TEST(X11DatesTest, ATimeCopiedWithCtrlCPastesWithCtrlVAndABlockDragsThroughTheListener) {
    ScratchFolder folder;
    XvfbServer server;
    std::string error;
    ASSERT_TRUE(server.start(folder.path(), error)) << error;
    ASSERT_TRUE(platform::startWindowing(platform::BackendKind::X11, server.displayName(), error)) << error;
    {
        marlTimeField from;
        marlTimeField to;
        from.setTimeText(L"1745");
        marlCalendarScheduler scheduler;
        RecordingListener listener;
        // Set before the drag. With this answer of 0 the drop is expected to reach the listener as
        // an "update" call.
        listener.answers["movePending"] = 0;
        scheduler.setListener(&listener);
        scheduler.setDragEnabled(1);
        // The day starts at 8:00, which makes that the time of cell row 0; the indexes used for
        // the drag depend on it.
        scheduler.setDayHours(8, 0, 20, 0);
        scheduler.addServiceProvider(L"p1", L"Ann", L"20250310", marlColor(200, 230, 200), marlColor());
        scheduler.addServiceProvider(L"p2", L"Bob", L"20250310", marlColor(200, 230, 200), marlColor());
        scheduler.addAppointment(L"20250310", L"a1", L"p1", L"c1", L"Kim", L"Cut", 9, 0, 9, 30, L"ACTIVE",
                                 marlColor(), marlColor());
        ScriptedFrame frame(L"ToviSalon");
        frame.onCreated = [&](ScriptedFrame& f) {
            marlTablePanel* panel = f.getContentPanel();
            panel->addColumn(240, -1);
            panel->addColumn(marlTablePanel::FILL, -1);
            panel->addRow(26, -1);
            panel->addRow(26, -1);
            panel->addRow(marlTablePanel::FILL, -1);
            panel->addComponent(&from, 0, 0, 1, 1, -1);
            panel->addComponent(&to, 0, 1, 1, 1, -1);
            panel->addComponent(&scheduler, 0, 2, 2, 1, -1);
        };
        frame.setSize(900, 700);
        ASSERT_EQ(frame.showFrame(), 1);
        // A busy machine lays the window out late; the clicks go where its parts are drawn.
        ASSERT_TRUE(pumpUntil(
            [&] {
                return from.getPartRect(marlTimeField::HourPart).getWidth() > 0 &&
                       to.getPartRect(marlTimeField::HourPart).getWidth() > 0 &&
                       scheduler.getCells().size() > 12u;
            },
            "the time fields and the scheduler laid out"));

        // The click lands in the hour part only, yet the copy is expected to carry the whole time,
        // minutes included.
        const marlRect hour = from.getPartRect(marlTimeField::HourPart);
        run(at(frame, hour.getX() + 5, hour.getY() + hour.getHeight() / 2), {"click", "1", "sleep", "0.3"});
        run({"key", "ctrl+c"}, {"sleep", "0.3"});
        const marlRect target = to.getPartRect(marlTimeField::HourPart);
        run(at(frame, target.getX() + 5, target.getY() + target.getHeight() / 2),
            {"click", "1", "sleep", "0.3"});
        run({"key", "ctrl+v"}, {"sleep", "0.3"});
        // Declared outside the lambda, which refreshes it on each look, so that the failure
        // message can show the last text read.
        marlString pasted;
        EXPECT_TRUE(pumpUntil(
            [&] {
                to.getTimeText(pasted);
                return pasted.str() == L"1745";
            },
            "the second field to take the copied time"))
            << "it holds " << pasted.toUtf8();

        // Grab the block on its first row and drag it one row down into the next column.
        const auto& cells = scheduler.getCells();
        // The drag reads the cells 8 and 11, so the list has to be long enough before it is
        // indexed.
        ASSERT_GT(cells.size(), 12u);
        // Cells run row by row with one per provider, so the index is row * 2 + column. With
        // quarter-hour rows 9:00 is row 4, giving 4 * 2 + 0 = 8, and 9:15 in Bob's column is 5 * 2
        // + 1 = 11.
        const marlRect grab = cells[4 * 2 + 0].rect; // 09:00, first column
        const marlRect drop = cells[5 * 2 + 1].rect; // 09:15, second column
        // The button stays down when this command ends; the next one moves the pointer and only
        // then lets go, which makes the two a drag.
        run(at(frame, grab.getX() + 20, grab.getY() + grab.getHeight() / 2),
            {"mousedown", "1", "sleep", "0.2"});
        run(at(frame, drop.getX() + 20, drop.getY() + drop.getHeight() / 2),
            {"sleep", "0.2", "mouseup", "1"});
        ASSERT_TRUE(
            pumpUntil([&] { return !listener.calls.empty(); }, "the dropped block to reach the listener"));
        // Whatever else the drop raises comes in before the last call is read.
        pumpUntilQuiet();
        // The block keeps its 30 minutes: 9:00 to 9:30 with p1 becomes 9:15 to 9:45 with p2.
        EXPECT_EQ(listener.calls.back(), "update 20250310 p2 a1 9 15 9 45 30");
        // The scheduler's own appointment has to move too, not just the report to the listener.
        EXPECT_EQ(scheduler.getAppointments()[0].providerId.str(), L"p2");
    }
    platform::stopWindowing();
}

} // namespace
