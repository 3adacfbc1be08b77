// The calendar scheduler: filling, layout read from drawn pixels, painting by status, and the
// mouse, keys and menus against a recording listener with scripted answers.
#include "ChoiceFixtures.h"
#include "DrawingContext.h"
#include "DrawingScreen.h"
#include "HeadlessWindowing.h"
#include "SchedulerFixtures.h"
#include "marlAppointmentFormsHook.h"
#include "marlCalendarScheduler.h"
#include "marlTheme.h"

#include <algorithm>
#include <map>

namespace {

namespace vk = platform::vk;
using platform::MessageBoxAnswer;

// The forms above the controls, scripted: the dialog books what `services` holds.
class ScriptedForms : public IAppointmentFormsHook {
public:
    // The constructor registers this object in a process-wide slot and the destructor empties the
    // slot. Two of them alive at once would therefore disturb each other, and a dialog opened
    // after destruction does not reach this script.
    ScriptedForms() { setAppointmentFormsHook(this); }
    ~ScriptedForms() override { setAppointmentFormsHook(nullptr); }
    int runAppointmentDialog(marlComponent*, marlCalendarSchedulerListener*,
                             const marlNewAppointmentRequest& request,
                             marlNewAppointment& appointment) override {
        // The request is logged before the outcome is decided, so cancelled dialogs are seen too.
        // An example is "New Appointment 20250310 p3 9:0 3", where the last number counts the
        // providers offered.
        requests.push_back(request.title.toUtf8() + " " + request.date.toUtf8() + " " +
                           request.providerId.toUtf8() + " " + std::to_string(request.startHour) + ":" +
                           std::to_string(request.startMinute) + " " +
                           std::to_string(request.providers.size()));
        // No services plays a user who closes the dialog without booking.
        if (services.empty())
            return 0;
        // These fixed values reappear in the listener's log: a booking made through this dialog is
        // logged with c9 and ACTIVE.
        appointment.customerId = L"c9";
        appointment.customerName = L"Kim";
        appointment.status = L"ACTIVE";
        appointment.services = services;
        return 1;
    }
    int showAppointmentInfoForm(marlComponent*, const std::vector<marlProperty>&,
                                const marlString& providerId, const marlString&, marlString& startText,
                                marlString& lengthText, marlAppointmentInfo& out) override {
        requests.push_back("info " + providerId.toUtf8() + " " + startText.toUtf8() + " " +
                           lengthText.toUtf8());
        // Zero plays a dismissed form, and the caller's output stays untouched.
        if (!infoAnswer)
            return 0;
        out = info;
        return 1;
    }
    // Both forms write to this one log; entries of the information form start with "info".
    std::vector<std::string> requests;
    std::vector<marlBookedService> services;
    int infoAnswer = 0;
    marlAppointmentInfo info;
};

TEST(SchedulerModelTest, DayHoursTimeRangesAndAppointmentsAreFilledAsGiven) {
    marlCalendarScheduler s;
    s.setDayHours(9, 0, 17, 0);
    // Eight hours of four quarters make 32 rows. A row is labelled with its start, so the last one
    // is 16:45 and not 17:00.
    ASSERT_EQ(s.getTimeRows().size(), 32u);
    EXPECT_EQ(s.getTimeRows().front().label.str(), L"09:00");
    EXPECT_EQ(s.getTimeRows().back().label.str(), L"16:45");
    // The start 9:10 falls back to the quarter 9:00 and the end is exclusive, which gives the rows
    // 9:00, 9:15 and 9:30.
    s.setDayHours(9, 10, 9, 45);
    ASSERT_EQ(s.getTimeRows().size(), 3u);
    EXPECT_EQ(s.getTimeRows()[2].label.str(), L"09:30");
    // All four leave three rows. Taken literally, 9:00 to 24:00 would give 60 rows and -1:00 to
    // 9:00 would give 40, while 9:00 to 9:50 holds just three whole quarters.
    for (auto [sh, sm, eh, em] :
         {std::array<int, 4>{17, 0, 9, 0}, {9, 0, 24, 0}, {9, 0, 9, 50}, {-1, 0, 9, 0}}) {
        s.setDayHours(sh, sm, eh, em);
        EXPECT_EQ(s.getTimeRows().size(), 3u) << sh << " " << eh;
    }
    s.addServiceProvider(L"P1", L"Ann", L"20250310", marlColor(1, 2, 3), marlColor());
    // Hours are counted in quarters from midnight. A new provider covers the whole day, 0 to 24 x
    // 4 = 96.
    EXPECT_EQ(s.getProviders()[0].firstQuarter, 0);
    EXPECT_EQ(s.getProviders()[0].lastQuarter, 96);
    // 09:00 is quarter 9 x 4 = 36 and 17:00 is 17 x 4 = 68. The provider was added as P1 and is
    // found as p1, so case does not matter in ids.
    s.setTimeRange(L"p1", L"0900", L"1700");
    EXPECT_EQ(s.getProviders()[0].firstQuarter, 36);
    EXPECT_EQ(s.getProviders()[0].lastQuarter, 68);
    // Neither call moves the range: the first gives a start of three digits, the second names a
    // provider that does not exist.
    s.setTimeRange(L"p1", L"900", L"1700");
    s.setTimeRange(L"nobody", L"0000", L"2359");
    EXPECT_EQ(s.getProviders()[0].firstQuarter, 36);
    // An appointment for an unknown provider is turned down and not stored. The length of 60 read
    // at index 0 below belongs to the next one; this one would have 30.
    EXPECT_FALSE(s.addAppointment(L"20250310", L"u1", L"P2", L"c", L"t", L"d", 9, 0, 9, 30, L"ACTIVE",
                                  marlColor(), marlColor()));
    // An end hour past 24 is accepted for an appointment that runs over midnight: 24:30 less 23:30
    // is 60 minutes.
    EXPECT_TRUE(s.addAppointment(L"20250310", L"u1", L"p1", L"c", L"t", L"d", 23, 30, 24, 30, L"ACTIVE",
                                 marlColor(), marlColor()));
    EXPECT_EQ(s.getAppointments()[0].length, 60);
    EXPECT_EQ(s.getAppointments()[0].column, 0);
}

struct SchedulerPaint : ::testing::Test {
    marlCalendarScheduler s;
    // The axis runs from 8:00 to 20:00, 48 rows, while providers work from 9:00 to 17:00, so there
    // are rows outside the bookable hours on both sides. The ids are "1", "2" and so on.
    void fill(int providers) {
        s.setBounds(0, 0, 600, 400);
        s.setDayHours(8, 0, 20, 0);
        for (int i = 0; i < providers; ++i) {
            const marlString id = marlString::fromInt(i + 1);
            s.addServiceProvider(id, marlString(L"P") + id, L"20250310", marlColor(200, 230, 200),
                                 marlColor());
            s.setTimeRange(id, L"0900", L"1700");
        }
    }
};

TEST_F(SchedulerPaint, ColumnsShareTheWidthAndTheTimeColumnTakesTheRest) {
    fill(5);
    // Five columns of 104 take 520 pixels: 600 leaves 80 for the times, and 601 leaves 81, so the
    // odd pixel goes to the time column and the provider columns stay equal.
    for (auto [width, column, time] : {std::array<int, 3>{600, 104, 80}, {601, 104, 81}}) {
        DrawingScreen screen(width, 400);
        s.setBounds(0, 0, width, 400);
        // Widths and rectangles are read after a paint at the current size; values read earlier
        // could belong to the previous size.
        s.paint(&screen.drawable(), marlRect(0, 0, width, 400));
        EXPECT_EQ(s.getColumnWidth(), column);
        EXPECT_EQ(s.getTimeColumnWidth(), time);
        // The first cell's left grid line is drawn at the time column's edge.
        const marlRect& cell = s.getCells()[0].rect;
        EXPECT_EQ(cell.getX(), time);
        // Three pixels down keeps the sample on the vertical line and off the horizontal one at
        // the cell's top.
        EXPECT_TRUE(screen.isColor(cell.getX(), cell.getY() + 3, marlColor(128, 128, 128)));
    }
    // A single provider gets all that the time column leaves: 600 - 80 = 520.
    marlCalendarScheduler one;
    one.setBounds(0, 0, 600, 400);
    one.addServiceProvider(L"x", L"X", L"20250310", marlColor(), marlColor());
    DrawingScreen screen(600, 400);
    one.paint(&screen.drawable(), marlRect(0, 0, 600, 400));
    EXPECT_EQ(one.getColumnWidth(), 520);
}

// A block of two rows has no room for three lines: its status goes beside the name, not away.
TEST_F(SchedulerPaint, AShortBlockStillShowsItsStatus) {
    fill(2);
    // Half an hour covers two rows, the short case; the second block has four rows for comparison.
    s.addAppointment(L"20250310", L"u1", L"1", L"c", L"Kim", L"Cut", 10, 0, 10, 30, L"ACTIVE", marlColor(),
                     marlColor());
    s.addAppointment(L"20250310", L"u2", L"2", L"c", L"Lee", L"Colour", 10, 0, 11, 0, L"WAITING", marlColor(),
                     marlColor());
    std::vector<std::string> drawn;
    // The listener receives the text of the drawn lines and holds a reference to the local vector.
    // It is set for the whole process, so it has to be removed before the vector goes away.
    platform::DrawingContext::setDrawnLineListener(
        [&drawn](const platform::DrawingContext::DrawnLine& line) { drawn.push_back(line.text); });
    DrawingScreen screen(600, 400);
    s.paint(&screen.drawable(), marlRect(0, 0, 600, 400));
    platform::DrawingContext::setDrawnLineListener(nullptr);
    // Searches for a part of a line, because the status may stand on the same line as the name.
    const auto shown = [&](const std::string& part) {
        return std::any_of(drawn.begin(), drawn.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(shown("ACTIVE"));
    EXPECT_TRUE(shown("30 Minutes"));
    EXPECT_TRUE(shown("WAITING"));
}

TEST_F(SchedulerPaint, BookableRowsCarryTheProviderColourAndBlocksTheirStatusColour) {
    fill(7);
    s.addAppointment(L"20250310", L"u1", L"1", L"c", L"Kim", L"Cut", 10, 0, 10, 45, L"COMPLETED", marlColor(),
                     marlColor());
    // Two cases in one: the status is in lower case and must still find its colour, and neither
    // end lies on a quarter.
    s.addAppointment(L"20250310", L"u2", L"2", L"c", L"Lee", L"", 10, 10, 10, 40, L"waiting", marlColor(),
                     marlColor());
    s.addAppointment(L"20250310", L"u3", L"3", L"c", L"Max", L"", 9, 0, 9, 30, L"CANCELLED", marlColor(),
                     marlColor());
    // 21:00 lies after the axis, which ends at 20:00, so there is no row to put this block in.
    s.addAppointment(L"20250310", L"u4", L"1", L"c", L"Late", L"", 21, 0, 21, 30, L"ACTIVE", marlColor(),
                     marlColor());
    DrawingScreen screen(600, 400);
    s.paint(&screen.drawable(), marlRect(0, 0, 600, 400));
    // Columns are counted from 0, so 4 is the fifth. The two providers that do not fit are the
    // reason the scroll button has a width.
    EXPECT_EQ(s.getLastVisibleColumn(), 4); // 7 providers, 5 columns
    EXPECT_GT(s.getLeftScrollButton().getWidth(), 0);
    // Rows 08:00 (index 0) .. : 09:00 is row 4, 17:00 row 36 (outside the visible rows here).
    const auto cellOf = [&](int row, int column) {
        // Cells are stored row by row with five visible columns: row 4, column 4 is cell 4 x 5 + 4
        // = 24. This holds while nothing is scrolled.
        return s.getCells()[static_cast<size_t>(row * 5 + column)].rect;
    };
    const marlColor bookable(200, 230, 200);
    marlColor shade;
    getThemeShadeColor(shade);
    // Column 4 belongs to a provider without appointments, so the cell's own colour is visible.
    // Row 3 is 8:45, one quarter before work starts, and shows the theme's shade instead.
    EXPECT_TRUE(screen.isColor(cellOf(4, 4).getX() + 5, cellOf(4, 4).getY() + 5, bookable));
    EXPECT_TRUE(screen.isColor(cellOf(3, 4).getX() + 5, cellOf(3, 4).getY() + 5, shade));
    // 10:00 to 10:45 covers the rows 10:00, 10:15 and 10:30; 10:10 to 10:40 the rows 10:15 and 10:30.
    const auto& blocks = s.getAppointments();
    // 10:00 is row (10 - 8) x 4 = 8. The end 10:45 is exclusive, so row 11 stays free.
    EXPECT_EQ(blocks[0].firstRow, 8);
    EXPECT_EQ(blocks[0].lastRow, 10);
    // The start 10:10 lands on the 10:15 row, 9, and not on the 10:00 row; the end 10:40 still
    // takes the 10:30 row, 10.
    EXPECT_EQ(blocks[1].firstRow, 9);
    EXPECT_EQ(blocks[1].lastRow, 10);
    // The block begins one pixel inside the top and left edges of its cells, which leaves the grid
    // lines there uncovered, and reaches down to the bottom of its last row.
    EXPECT_EQ(blocks[0].rect.getY(), s.getTimeRows()[8].rect.getY() + 1);
    EXPECT_EQ(blocks[0].rect.getBottom(), s.getTimeRows()[10].rect.getBottom());
    EXPECT_EQ(blocks[0].rect.getX(), s.getProviders()[0].header.getX() + 1);
    EXPECT_TRUE(
        screen.isColor(blocks[0].rect.getRight() - 2, blocks[0].rect.getBottom() - 2, marlColor(0, 128, 0)));
    // The lower-case "waiting" gets the same orange as the legend's Waiting item checked below.
    EXPECT_TRUE(screen.isColor(blocks[1].rect.getRight() - 2, blocks[1].rect.getBottom() - 2,
                               marlColor(237, 125, 49)));
    // A hidden cancelled block stays laid out but is not drawn; an appointment after the axis is not laid
    // out.
    EXPECT_TRUE(blocks[2].laidOut);
    EXPECT_FALSE(screen.isColor(blocks[2].rect.getRight() - 2, blocks[2].rect.getBottom() - 2,
                                marlColor(199, 31, 34)));
    EXPECT_FALSE(blocks[3].laidOut);
    // While cancellations are hidden, their legend item has no width and so offers nothing to
    // click.
    EXPECT_EQ(s.getLegendItem(marlCalendarScheduler::Cancelled).getWidth(), 0);
    const marlRect& swatch = s.getLegendItem(marlCalendarScheduler::Waiting);
    EXPECT_TRUE(screen.isColor(swatch.getX() + 3, swatch.getY() + 3, marlColor(237, 125, 49)));
}

// A double-booked slot shows every one of its appointments, side by side in the provider's column;
// a block beside no other keeps the whole column.
TEST_F(SchedulerPaint, EveryAppointmentOfADoubleBookedSlotShows) {
    fill(2);
    // Kim and Lee share the same half hour and Max overlaps both from 9:15, so these three must
    // share the column. Ann comes later in that column, and Bo has the same time with another
    // provider; both must stay at full width.
    s.addAppointment(L"20250310", L"u1", L"1", L"c", L"Kim", L"", 9, 0, 9, 30, L"ACTIVE", marlColor(),
                     marlColor());
    s.addAppointment(L"20250310", L"u2", L"1", L"c", L"Lee", L"", 9, 0, 9, 30, L"WAITING", marlColor(),
                     marlColor());
    s.addAppointment(L"20250310", L"u3", L"1", L"c", L"Max", L"", 9, 15, 10, 0, L"COMPLETED", marlColor(),
                     marlColor());
    s.addAppointment(L"20250310", L"u4", L"1", L"c", L"Ann", L"", 10, 30, 11, 0, L"ACTIVE", marlColor(),
                     marlColor());
    s.addAppointment(L"20250310", L"u5", L"2", L"c", L"Bo", L"", 9, 0, 9, 30, L"ACTIVE", marlColor(),
                     marlColor());
    std::vector<std::string> drawn;
    platform::DrawingContext::setDrawnLineListener(
        [&drawn](const platform::DrawingContext::DrawnLine& line) { drawn.push_back(line.text); });
    DrawingScreen screen(600, 400);
    s.paint(&screen.drawable(), marlRect(0, 0, 600, 400));
    platform::DrawingContext::setDrawnLineListener(nullptr);

    const auto& blocks = s.getAppointments();
    const marlRect& column = s.getProviders()[0].header;
    // In the order of the first three appointments: ACTIVE, WAITING, COMPLETED.
    const marlColor colours[] = {marlColor(170, 37, 255), marlColor(237, 125, 49), marlColor(0, 128, 0)};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const marlRect& r = blocks[static_cast<size_t>(i)].rect;
        EXPECT_GE(r.getX(), column.getX() + 1);
        EXPECT_LE(r.getRight(), column.getRight());
        // A sliver would also pass the colour and overlap checks, so a usable width is asked for
        // as well.
        EXPECT_GT(r.getWidth(), 20);
        EXPECT_TRUE(screen.isColor(r.getRight() - 2, r.getBottom() - 2, colours[i]));
        // They share rows: side by side means no column in common.
        for (int j = i + 1; j < 3; ++j) {
            const marlRect& other = blocks[static_cast<size_t>(j)].rect;
            // One block has to end before the other begins, in either order; the test does not fix
            // who stands on the left.
            EXPECT_TRUE(r.getRight() < other.getX() || other.getRight() < r.getX()) << j;
        }
    }
    for (const char* name : {"Kim", "Lee", "Max"})
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [name](const std::string& line) {
            return line.find(name) != std::string::npos;
        })) << name;
    // Index 3 is Ann and 4 is Bo. The header is taken from the block's own column, as the two
    // belong to different providers.
    for (size_t alone : {3u, 4u}) {
        const marlRect& header = s.getProviders()[static_cast<size_t>(blocks[alone].column)].header;
        EXPECT_EQ(blocks[alone].rect.getX(), header.getX() + 1);
        EXPECT_EQ(blocks[alone].rect.getWidth(), header.getRight() - header.getX());
    }
}

// Unlike the paint fixture, this one places the scheduler in a shown frame, so clicks, drags and
// keys travel through the window. The listener's log shows what the scheduler asked to store, and
// the scripted forms replace the dialogs.
struct SchedulerTest : ::testing::Test {
    ControlFrame frame;
    marlCalendarScheduler s;
    RecordingListener listener;
    ScriptedForms forms;

    void SetUp() override {
        // The recorder answers 1 to names it does not know, which here would mean that a move is
        // already waiting for its new place.
        listener.answers["movePending"] = 0;
        s.setListener(&listener);
        s.setDragEnabled(1);
        s.setDayHours(8, 0, 20, 0);
        for (int i = 0; i < 3; ++i) {
            const marlString id = marlString(L"p") + marlString::fromInt(i + 1);
            s.addServiceProvider(id, marlString(L"Provider ") + marlString::fromInt(i + 1), L"20250310",
                                 marlColor(200, 230, 200), marlColor());
            s.setTimeRange(id, L"0900", L"1700");
        }
        // This becomes block 0 in column 0, and the next one block 1 in column 1. The tests below
        // rely on these indexes and on the lengths of 30 and 60 minutes.
        s.addAppointment(L"20250310", L"a1", L"p1", L"c1", L"Kim", L"Cut", 10, 0, 10, 30, L"ACTIVE",
                         marlColor(), marlColor());
        s.addAppointment(L"20250310", L"a2", L"p2", L"c2", L"Lee", L"", 12, 0, 13, 0, L"ACTIVE", marlColor(),
                         marlColor());
        frame.place(&s, 0, 0, 900, 640);
        frame.show();
    }
    // Row index of a time on the 08:00 axis.
    static int rowOf(int hour, int minute) { return (hour - 8) * 4 + minute / 15; }
    // Finds a cell by time and column among the visible ones, three to a row. Unscrolled, 12:00 in
    // column 1 is row 16 and cell 16 x 3 + 1 = 49. The time has to be in view, and after scrolling
    // the frame must be repainted before the rectangles are read.
    marlRect cell(int hour, int minute, int column) {
        const int slot = rowOf(hour, minute) - s.getFirstVisibleRow();
        return s.getCells()[static_cast<size_t>(slot * 3 + column - s.getFirstVisibleColumn())].rect;
    }
    // Ten pixels right and five down is inside the cell, clear of the grid lines. Another dy lets
    // a test move the pointer without leaving the cell.
    void pressIn(const marlRect& r, int dy = 5) {
        frame.driver().pressAt(&frame.frame(), r.getX() + 10, r.getY() + dy);
    }
    void moveIn(const marlRect& r, int dy = 5) {
        frame.driver().moveTo(&frame.frame(), r.getX() + 10, r.getY() + dy);
    }
    void releaseIn(const marlRect& r, int dy = 5) {
        frame.driver().releaseAt(&frame.frame(), r.getX() + 10, r.getY() + dy);
    }
    const marlCalendarScheduler::Appointment& block(int i) {
        return s.getAppointments()[static_cast<size_t>(i)];
    }
};

// The block follows the pointer cell by cell, keeping where it was grabbed; the drop is one
// change, stored once.
TEST_F(SchedulerTest, ADragCarriesTheBlockWithItsGrabOffsetAndStoresTheDropOnce) {
    // Grabbed on its lower row (10:15): a move inside that cell changes nothing.
    pressIn(cell(10, 15, 0));
    moveIn(cell(10, 15, 0), 8);
    EXPECT_EQ(block(0).startMinute, 0);
    EXPECT_EQ(s.getSelectedAppointment(), 0);
    // Down a row: the block's start follows the pointer one row, not to the pointer's row.
    moveIn(cell(10, 30, 0));
    EXPECT_EQ(block(0).startHour, 10);
    EXPECT_EQ(block(0).startMinute, 15);
    // Into the next provider's 11:15 row through 10:30 of that column, and dropped there.
    moveIn(cell(10, 30, 1));
    moveIn(cell(11, 0, 1));
    // With the same offset of one row, the pointer at 11:30 gives a start of 11:15.
    moveIn(cell(11, 30, 1));
    // During the drag the block changes on the screen's side alone; the listener hears nothing
    // until the button is released.
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(block(0).providerId.str(), L"p2");
    EXPECT_EQ(block(0).startHour, 11);
    EXPECT_EQ(block(0).startMinute, 15);
    releaseIn(cell(11, 30, 1));
    ASSERT_EQ(listener.calls.size(), 1u);
    // The length of 30 minutes is kept, so the end moves along to 11:45.
    EXPECT_EQ(listener.calls[0], "update 20250310 p2 a1 11 15 11 45 30");
    EXPECT_EQ(block(0).providerId.str(), L"p2");
    EXPECT_EQ(block(0).startHour, 11);
    EXPECT_EQ(block(0).startMinute, 15);
    EXPECT_EQ(block(0).endMinute, 45);
    // After the release no move reaches the listener.
    moveIn(cell(14, 0, 2));
    EXPECT_EQ(listener.calls.size(), 1u);
    // Dropped back where it was grabbed: nothing to store.
    pressIn(cell(11, 15, 1));
    moveIn(cell(11, 30, 1));
    moveIn(cell(11, 15, 1));
    releaseIn(cell(11, 15, 1));
    EXPECT_EQ(listener.calls.size(), 1u);

    // A refused drop puts the block back where it was.
    listener.answers["update"] = 0;
    // The second block follows the pointer to 12:15 as usual. The refusal takes effect at the
    // release: the call is logged, then the old times come back.
    pressIn(cell(12, 0, 1));
    moveIn(cell(12, 15, 1));
    EXPECT_EQ(block(1).startMinute, 15);
    releaseIn(cell(12, 15, 1));
    EXPECT_EQ(listener.calls.back(), "update 20250310 p2 a2 12 15 13 15 60");
    EXPECT_EQ(block(1).startHour, 12);
    EXPECT_EQ(block(1).startMinute, 0);
    EXPECT_EQ(block(1).endHour, 13);
}

TEST_F(SchedulerTest, LegendChangesNeedTheEditPermissionAndCancellationTheCancelOne) {
    // The legend acts on the selected block, so one has to be selected first.
    frame.clickAt(cell(10, 0, 0).getX() + 10, cell(10, 0, 0).getY() + 5);
    ASSERT_EQ(s.getSelectedAppointment(), 0);
    const marlRect waiting = s.getLegendItem(marlCalendarScheduler::Waiting);
    // The permission is looked up before the question is put, so no message box answer is queued
    // for this click.
    listener.answers["canEdit"] = 0;
    frame.clickAt(waiting.getX() + 3, waiting.getY() + 3);
    EXPECT_TRUE(listener.calls.empty()); // no question was asked
    listener.answers["canEdit"] = 1;
    // The question names the legend's label, Waiting, whereas the listener and the block receive
    // the status code WAITING.
    frame.driver().answerNextMessageBox(MessageBoxAnswer::Yes);
    frame.clickAt(waiting.getX() + 3, waiting.getY() + 3);
    ASSERT_NE(frame.driver().lastPrompt(), nullptr);
    EXPECT_EQ(frame.driver().lastPrompt()->text,
              L"Change the status of the selected appointment to [Waiting] ?");
    EXPECT_EQ(frame.driver().lastPrompt()->caption, L"Confirm Status Change");
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0], "status a1 WAITING");
    EXPECT_EQ(block(0).status.str(), L"WAITING");

    // The Cancelled item gets its width once cancellations are shown and the frame has been
    // painted again, so its rectangle is read after both steps.
    frame.clickAt(s.getCancellationsToggle().getX() + 5, s.getCancellationsToggle().getY() + 5);
    ASSERT_TRUE(s.isShowingCancellations());
    frame.frame().repaint();
    const marlRect cancelled = s.getLegendItem(marlCalendarScheduler::Cancelled);
    ASSERT_GT(cancelled.getWidth(), 0);
    // The edit permission is still 1 here, so it is the cancel permission alone that stops this
    // change.
    listener.answers["canCancel"] = 0;
    frame.clickAt(cancelled.getX() + 3, cancelled.getY() + 3);
    EXPECT_EQ(listener.calls.size(), 1u);
}

TEST_F(SchedulerTest, ABookingThatFailsShowsItsErrorAndTheScheduleIsRefreshedEitherWay) {
    marlBookedService cut;
    cut.date = L"20250310";
    cut.providerId = L"p3";
    cut.serviceId = L"s1";
    cut.startHour = 9;
    cut.startMinute = 0;
    cut.endHour = 9;
    cut.endMinute = 30;
    forms.services = {cut};
    // The dialog succeeds and delivers one service, but the listener refuses to store it and
    // supplies the text for the message box.
    listener.answers["book"] = 0;
    listener.bookError = L"The stylist is away";
    frame.driver().answerNextMessageBox(MessageBoxAnswer::Ok);
    // Column 2 at 9:00 is provider p3, and the request passes on that date, provider and start.
    frame.doubleClickAt(cell(9, 0, 2).getX() + 10, cell(9, 0, 2).getY() + 5);
    ASSERT_EQ(forms.requests.size(), 1u);
    EXPECT_EQ(forms.requests[0], "New Appointment 20250310 p3 9:0 3");
    ASSERT_EQ(listener.calls.size(), 2u);
    EXPECT_EQ(listener.calls[0], "book 20250310 p3 c9 s1 9:0-9:30 ACTIVE");
    // The refresh follows although nothing was booked.
    EXPECT_EQ(listener.calls[1], "refresh");
    ASSERT_NE(frame.driver().lastPrompt(), nullptr);
    EXPECT_EQ(frame.driver().lastPrompt()->text, L"The stylist is away");

    // The 17:00 row is bookable, 17:15 is not; a grid line opens nothing.
    forms.services.clear();
    // The dialog has no services from here on and counts as cancelled, so the double clicks below
    // are seen through the request log alone.
    KeyEvent pageDown;
    s.keyPageDown(pageDown); // the 17:00 rows come into view
    frame.frame().repaint();
    // The last quarter of a provider's range can still be booked as a start: 17:00 is quarter 68,
    // the end of the range, while 17:15 is 69. Of these two double clicks only the first reaches
    // the dialog.
    for (int minute : {0, 15}) {
        const marlRect r = cell(17, minute, 0);
        frame.doubleClickAt(r.getX() + 10, r.getY() + 5);
    }
    ASSERT_EQ(forms.requests.size(), 2u);
    EXPECT_EQ(forms.requests[1], "New Appointment 20250310 p1 17:0 3");
    // The cell's left edge is the grid line itself, so the number of requests stays at two.
    frame.doubleClickAt(cell(16, 0, 1).getX(), cell(16, 0, 1).getY() + 5);
    EXPECT_EQ(forms.requests.size(), 2u);
}

// Books as a listener whose stations share the bookings finds the spans: a service named in
// `taken` was booked elsewhere after the dialog looked, until the service carries the agreement.
class TakenSpanListener : public RecordingListener {
public:
    // Ids of the services whose span counts as occupied.
    std::vector<std::string> taken;
    // Logs the agreement flag and how many bookings of this appointment already went through, then
    // decides. "book s2 agreed 1 alongside 1" is a second try for s2, after the user agreed and
    // with s1 already booked.
    marlBookingResult bookNewService(const marlNewAppointment& appointment, const marlBookedService& service,
                                     marlString& uid, marlString& error) override {
        calls.push_back("book " + s(service.serviceId) + " agreed " + n(service.doubleBookingAgreed) +
                        " alongside " + n(static_cast<int>(appointment.bookedUids.size())));
        // The agreement wins over the list, so a repeated call with the flag set is booked.
        if (!service.doubleBookingAgreed &&
            std::find(taken.begin(), taken.end(), s(service.serviceId)) != taken.end())
            return marlBookingResult::SlotTaken;
        error = marlString();
        uid = L"uid-" + service.serviceId;
        return marlBookingResult::Booked;
    }
};

// The span was booked by another station after the dialog looked: the scheduler asks as the
// dialog does, books it with the agreement on Yes and leaves it on No; the services booked before
// it count as booked alongside the next.
TEST_F(SchedulerTest, ASpanBookedElsewhereMeanwhileIsAskedAboutAndBookedOnlyOnYes) {
    TakenSpanListener taken;
    // This listener has its own answers, so the entry made in SetUp does not apply to it.
    taken.answers["movePending"] = 0;
    taken.taken = {"s2"};
    s.setListener(&taken);
    forms.services.clear();
    for (const wchar_t* id : {L"s1", L"s2", L"s3"}) {
        marlBookedService service;
        service.date = L"20250310";
        service.providerId = L"p1";
        service.serviceId = id;
        service.startHour = 9;
        service.endHour = 9;
        service.endMinute = 30;
        forms.services.push_back(service);
    }
    // On No, s2 is left out and s3 still sees one earlier booking. On Yes, s2 is tried again with
    // the agreement and s3 sees two. In both cases the remaining services go on and a single
    // refresh comes at the end.
    const struct {
        MessageBoxAnswer answer;
        std::vector<std::string> calls;
    } cases[] = {
        {MessageBoxAnswer::No,
         {"book s1 agreed 0 alongside 0", "book s2 agreed 0 alongside 1", "book s3 agreed 0 alongside 1",
          "refresh"}},
        {MessageBoxAnswer::Yes,
         {"book s1 agreed 0 alongside 0", "book s2 agreed 0 alongside 1", "book s2 agreed 1 alongside 1",
          "book s3 agreed 0 alongside 2", "refresh"}},
    };
    for (const auto& c : cases) {
        taken.calls.clear();
        // The list of prompts keeps growing over the test, so the number before is needed to show
        // that each run asks exactly once.
        const size_t before = frame.driver().shownPrompts().size();
        frame.driver().answerNextMessageBox(c.answer);
        frame.doubleClickAt(cell(9, 0, 0).getX() + 10, cell(9, 0, 0).getY() + 5);
        EXPECT_EQ(taken.calls, c.calls);
        ASSERT_EQ(frame.driver().shownPrompts().size(), before + 1);
        EXPECT_EQ(frame.driver().lastPrompt()->caption, L"Confirm Booking");
        EXPECT_EQ(frame.driver().lastPrompt()->text,
                  L"The selected appointment time is already booked, are you sure you want to double-book "
                  L"this spot?");
    }
    // The other listener is local to this test; the scheduler must not keep its address beyond it.
    s.setListener(&listener);
}

TEST_F(SchedulerTest, LeftAndRightMoveTheSelectedBlockThroughTheListener) {
    frame.clickAt(cell(10, 0, 0).getX() + 10, cell(10, 0, 0).getY() + 5);
    frame.driver().pressKey(vk::Right);
    ASSERT_EQ(listener.calls.size(), 1u);
    // The key moves the block one provider to the right and leaves its times alone.
    EXPECT_EQ(listener.calls[0], "update 20250310 p2 a1 10 0 10 30 30");
    EXPECT_EQ(block(0).providerId.str(), L"p2");
    // The move from p2 to p3 is refused, so the block stays with p2 and remains selected until
    // Escape; -1 stands for no selection.
    listener.answers["update"] = 0;
    frame.driver().pressKey(vk::Right);
    EXPECT_EQ(block(0).providerId.str(), L"p2"); // refused: it stays where its appointment is
    frame.driver().pressKey(vk::Escape);
    EXPECT_EQ(s.getSelectedAppointment(), -1);
}

TEST_F(SchedulerTest, TheBlockMenuOffersWhatTheListenerAllowsAndActsOnConfirmation) {
    listener.extras = {L"Check Out"};
    listener.answers["isLinked"] = 0;
    // Command 3 is Cancel Appointment, which asks for confirmation. Both answers are queued before
    // the click, since the menu and the question open while it is handled.
    frame.driver().chooseNextPopupItem(3);
    frame.driver().answerNextMessageBox(MessageBoxAnswer::No);
    const marlRect r = cell(10, 0, 0);
    platform::headless::pressButton(frame.frame().getHandle(), platform::MouseButton::Right, r.getX() + 10,
                                    r.getY() + 5);
    platform::headless::releaseButton(frame.frame().getHandle(), platform::MouseButton::Right, r.getX() + 10,
                                      r.getY() + 5);
    frame.driver().pump();
    const auto& prompts = frame.driver().shownPrompts();
    // The question is the last prompt and the menu the one before it, hence the index size - 2
    // below.
    ASSERT_GE(prompts.size(), 2u);
    std::vector<std::wstring> items;
    for (const auto& item : prompts[prompts.size() - 2].items)
        items.push_back(item.separator ? L"-" : item.text + L" " + std::to_wstring(item.commandId));
    // Link Appointment is offered because the listener reports the block as not linked. The
    // listener's own entries are numbered from 1000, apart from the built-in commands.
    EXPECT_EQ(items, (std::vector<std::wstring>{L"Edit Appointment 1", L"Move Appointment 2", L"-",
                                                L"Cancel Appointment 3", L"-", L"Link Appointment 5", L"-",
                                                L"Delete Permanently 6", L"-", L"Check Out 1000"}));
    EXPECT_TRUE(listener.calls.empty()); // No: nothing cancelled
    EXPECT_EQ(s.getSelectedAppointment(), 0);

    // An entry from the listener is passed back by its text, with the block's id, customer and
    // status, and is followed by a refresh without a question.
    frame.driver().chooseNextPopupItem(1000);
    platform::headless::pressButton(frame.frame().getHandle(), platform::MouseButton::Right, r.getX() + 10,
                                    r.getY() + 5);
    platform::headless::releaseButton(frame.frame().getHandle(), platform::MouseButton::Right, r.getX() + 10,
                                      r.getY() + 5);
    frame.driver().pump();
    ASSERT_EQ(listener.calls.size(), 2u);
    EXPECT_EQ(listener.calls[0], "checkout Check Out a1 c1 ACTIVE");
    EXPECT_EQ(listener.calls[1], "refresh");

    // Link mode: the same block keeps it, another block links the two.
    frame.driver().chooseNextPopupItem(5);
    frame.driver().answerNextMessageBox(MessageBoxAnswer::Ok);
    platform::headless::pressButton(frame.frame().getHandle(), platform::MouseButton::Right, r.getX() + 10,
                                    r.getY() + 5);
    platform::headless::releaseButton(frame.frame().getHandle(), platform::MouseButton::Right, r.getX() + 10,
                                      r.getY() + 5);
    frame.driver().pump();
    EXPECT_EQ(s.getLinkSource().str(), L"a1");
    frame.clickAt(r.getX() + 10, r.getY() + 5);
    EXPECT_EQ(s.getLinkSource().str(), L"a1");
    // Clicking a2 completes the pair, source first, and ends link mode by clearing the source.
    frame.clickAt(cell(12, 0, 1).getX() + 10, cell(12, 0, 1).getY() + 5);
    EXPECT_EQ(listener.calls.back(), "link a1 a2");
    EXPECT_TRUE(s.getLinkSource().isEmpty());
}

TEST_F(SchedulerTest, KeysScrollTheRowsByLinesAndPages) {
    const int first = s.getFirstVisibleRow();
    const int last = s.getLastVisibleRow();
    ASSERT_EQ(first, 0);
    // The page is measured, because the number of rows that fit depends on the layout. It must be
    // less than the 48 rows of the axis, or nothing could scroll.
    const int page = last - first + 1;
    ASSERT_LT(page, 48);
    frame.frame().setFocusTo(&s);
    frame.driver().pressKey(vk::Next);
    // Paging stops where the last page is still full. With 30 visible rows, for example, the first
    // row would be 48 - 30 = 18 and not 30.
    EXPECT_EQ(s.getFirstVisibleRow(), std::min(page, 48 - page));
    frame.driver().pressKey(vk::Home);
    // Home goes back to the top first, so End is tested from row 0 and not from where Page Down
    // left off.
    frame.driver().pressKey(vk::End);
    EXPECT_EQ(s.getLastVisibleRow(), 47);
    EXPECT_EQ(s.getFirstVisibleRow(), 48 - page);
    frame.driver().pressKey(vk::Home);
    EXPECT_EQ(s.getFirstVisibleRow(), 0);
    // A line key moves the view by a single row, and Up undoes it.
    frame.driver().pressKey(vk::Down);
    EXPECT_EQ(s.getFirstVisibleRow(), 1);
    frame.driver().pressKey(vk::Up);
    EXPECT_EQ(s.getFirstVisibleRow(), 0);
}

} // namespace
