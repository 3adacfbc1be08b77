// Two salon stations, each a process with its own connection to one MariaDB server, book the same
// stylist at 11:00 for 30 minutes at the same moment, round after round: through the free-slot
// list and through the day planner's New Appointment, or by dragging, editing or moving another
// appointment there. The second station sees what the first booked and is told or asked; a
// stylist never holds two overlapping active appointments that nobody agreed to. Both check out
// one visit at once: it is paid once. A station's day shows what another booked within 30 s.
#include "App_Dashboard_Salon.h"
#include "App_SaleDialog.h"
#include "App_SalonAppointments.h"
#include "AppointmentDialog.h"
#include "AppointmentRecord.h"
#include "AvailableTimeSlots.h"
#include "MariaDbRecordTest.h"
#include "MemoryGridSelectionDialog.h"
#include "SalesStartup.h"
#include "SchemaBuilder.h"
#include "ShellStartupSteps.h"
#include "StationProgram.h"
#include "TempHome.h"
#include "TestProcess.h"
#include "WindowTestDriver.h"
#include "marlAppointmentForms.h"
#include "marlAppointmentFormsHook.h"
#include "marlCalendarScheduler.h"
#include "marlDates.h"
#include "marlDialog.h"
#include "marlFrame.h"
#include "marlGeneralInputDialog.h"
#include "marlIncrementalSearchDialog.h"
#include "marlTablePanel.h"
#include "marlTimeSelector.h"
#include "marlWindowLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::MessageBoxAnswer;

// Each round works on its own day, so rounds share no bookings. The count is also used modulo 2
// and 3 and halved below, so changing it changes which cases get covered.
constexpr int kRounds = 16;
// Must stay the key of the employee that SetUp inserts and that activeRows queries, both of which
// spell it out as st1.
constexpr const char* kStylist = "st1";

// What one station's attempt came to.
constexpr const char* kBooked = "booked";
constexpr const char* kRefused = "refused";        // the free-slot list: no longer available
constexpr const char* kAskedAtOk = "asked-at-ok";  // the dialog's own check found the span booked
constexpr const char* kAskedAfter = "asked-after"; // the booking found it booked meanwhile

// Hosts the salon's day in a window, as the main card does.
class DayHost : public marlDialog {
public:
    // One row and one column that both fill the panel give the salon the whole client area.
    // Without a content panel nothing is added and the window stays empty.
    void windowCreated(WindowEvent&) override {
        setSize(1280, 900);
        setTitle(L"Day");
        if (marlTablePanel* content = getContentPanel()) {
            content->addRow(marlTablePanel::FILL, -1);
            content->addColumn(marlTablePanel::FILL, -1);
            content->addComponent(&salon, 0, 0, 1, 1, -1);
        }
    }
    // Held by value, so it lives exactly as long as its window; the test reaches the calendar and
    // the scheduler through it.
    App_Dashboard_Salon salon;
};

// Gives each test an emptied set of salon tables on the server, seeded with one stylist, one
// customer, one category and one service, and a shown frame. The tests lean on there being just
// one of each: they press button 0 or take row 0 without looking for a name. What happens in a
// station's process reaches the parent only through files in the home folder or rows on the
// server.
class AppointmentStationsTest : public MariaDbRecordTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        // The macro matters: a fatal failure inside a helper returns only from that helper, and
        // without it the set-up would go on with no connection.
        ASSERT_NO_FATAL_FAILURE(connectToServer());
        // The server keeps rows between tests, and leftovers would be counted by the row checks.
        // The result is not asserted here, and the tables are created only further down.
        for (const wchar_t* table : {L"Appointment", L"AppointmentRequest", L"Employee", L"EmployeeSchedule",
                                     L"EmployeeService", L"Customer", L"Category", L"Product", L"OrderHeader",
                                     L"OrderDetail", L"OrderPayment", L"Refund"})
            odbc.execute(L"DELETE FROM " + marlString(table));
        ASSERT_NO_FATAL_FAILURE(openServerDatabase());
        ASSERT_EQ(1, createAllTables(serverDb.get()));
        installServerDatabase();
        // The service lasts 30 minutes and belongs to the only category, which is where the length
        // of 30 in the expected rows comes from. It gets no price here; the checkout test sets
        // one.
        for (const wchar_t* sql :
             {L"INSERT INTO Employee (marluid, FirstName, LastName, UserName, IsServiceStaff, locationid, "
              L"isactive) VALUES ('st1', 'Ann', 'Lee', 'ann', 'Y', '1', 'Y')",
              L"INSERT INTO Customer (marluid, Name, FirstName, LastName, Telephone, locationid, isactive) "
              L"VALUES ('c1', 'Kim Lee', 'Kim', 'Lee', '555-0142', '1', 'Y')",
              L"INSERT INTO Category (marluid, Name, categorytype, locationid, isactive) VALUES ('k1', "
              L"'Hair', 'STOCK', '1', 'Y')",
              L"INSERT INTO Product (marluid, Name, Sku, CategoryID, IsServiceProduct, ServiceDuration, "
              L"locationid, isactive) VALUES ('p1', 'Cut', 'CUT', 'k1', 'Y', 30, '1', 'Y')"})
            ASSERT_TRUE(odbc.execute(marlString(sql))) << narrow(marlString(sql));
        ASSERT_EQ(frame.showFrame(), 1);
        // Read once before any station starts, so both stations and the parent count days from the
        // same date even if midnight passes during the run.
        getTodayDate(today);
    }
    // Undoes what tests leave in process-wide state: the forms hook, the installed database, and
    // the application folders that the checkout test points into the temporary home. The base
    // fixture's teardown comes last.
    void TearDown() override {
        setAppointmentFormsHook(nullptr);
        closeServerDatabase();
        marlApplication::getInstance().initFoldersAndLog(marlString(), marlString(), marlString());
        RecordDatabaseTest::TearDown();
    }

    // Round 0 is tomorrow and round 15 is sixteen days ahead, so 11:00 still lies in the future
    // whatever the hour of the run. The date is copied first because addDaysToDate changes its
    // argument.
    marlString dayOf(int round) const {
        marlString day = today;
        addDaysToDate(day, 1 + round);
        return day;
    }

    // Each station leaves its mark and waits for the other's, so that both go on together.
    bool meet(const char* road, int round, int station) {
        // The file name carries road, round and station, so marks of different rounds cannot be
        // mixed up. In round 3 of the slot test, station 0 writes slot-3-0 and waits for slot-3-1,
        // while station 1 does the reverse.
        const std::string stem = m_home.path("") + "/" + road + "-" + std::to_string(round) + "-";
        // The mark must be written before waiting, or both stations would wait for each other. The
        // temporary stream closes at the end of the statement, so the file is complete by then.
        std::ofstream(stem + std::to_string(station)).put('x');
        return waitForFile(stem + std::to_string(1 - station));
    }

    // Runs both stations, each every round in its own process on its own connection, and reads back
    // what each round came to at each station.
    std::vector<std::map<int, std::string>>
    runStations(const std::function<std::string(int station, int round)>& attempt) {
        const std::string folder = m_home.path("");
        // The lambda runs in the stations' own processes, so a variable set there would not change
        // in the parent. That is why each station writes a file, which the parent reads after both
        // have ended.
        const std::vector<int> codes = runStationsOnServer(2, [&](int station) {
            std::ofstream out(folder + "/outcomes-" + std::to_string(station));
            for (int round = 0; round < kRounds; ++round) {
                // An answer queued but not needed in one round would otherwise be given to a
                // question of the next, and prompts of an earlier round would still be found by
                // shown and shownContaining.
                platform::headless::clearScript();
                platform::headless::clearShownPrompts();
                // Flushed after each round, so the outcomes so far can still be read if a later
                // round ends the process.
                out << round << " " << attempt(station, round) << "\n" << std::flush;
            }
            return 0;
        });
        // Not fatal, so a station that ends badly still has its finished rounds read and reported.
        EXPECT_EQ(codes, (std::vector<int>{0, 0}));
        // Indexed by station, then by round. A round without a line gets no entry, which the tests
        // report as "none" instead of mistaking it for an empty outcome.
        std::vector<std::map<int, std::string>> outcomes(2);
        for (int station = 0; station < 2; ++station) {
            std::ifstream in(folder + "/outcomes-" + std::to_string(station));
            int round = 0;
            std::string outcome;
            while (in >> round >> outcome)
                outcomes[station][round] = outcome;
        }
        return outcomes;
    }

    // The stylist's appointments of the round's day that are not cancelled, by start and length.
    std::vector<std::string> activeRows(int round) {
        // A row comes back as one string with its columns joined by a bar, so 11:00 for 30 minutes
        // reads "1100|30.000000". Comparing the whole vector checks the number of bookings along
        // with their times.
        return fetchAllRows(odbc, L"SELECT AppointmentTime, AppointmentLengthInMinutes FROM Appointment "
                                  L"WHERE ScheduleeID='st1' AND AppointmentDate='" +
                                      dayOf(round) + L"' AND UPPER(AppointmentStatus)<>'CANCELLED'");
    }

    // Matches the whole text, for prompts whose wording is fixed. The prompts are those shown
    // since the round began, because runStations clears the list.
    bool shown(const std::wstring& text) const {
        for (const auto& prompt : platform::headless::shownPrompts())
            if (prompt.text == text)
                return true;
        return false;
    }
    // For prompts of which only a part is known to the test, such as the conflict message of the
    // appointment dialog.
    bool shownContaining(const std::wstring& part) const {
        for (const auto& prompt : platform::headless::shownPrompts())
            if (prompt.text.find(part) != std::wstring::npos)
                return true;
        return false;
    }

    // The day planner in the frame, on the salon's answers, as the dashboard shows it.
    void showPlanner(App_SalonAppointments& salon, marlCalendarScheduler& scheduler) {
        // The repaint and the pump at the end are needed: cells have places on screen only once
        // the planner has been laid out, and cellPoint reads those places. The planner runs from
        // 10:00 to 18:00, so both 10:00 and 11:00 have a cell.
        registerAppointmentForms();
        scheduler.setListener(&salon);
        scheduler.setDayHours(10, 0, 18, 0);
        scheduler.setDragEnabled(1);
        frame.getContentPanel()->addColumn(marlTablePanel::FILL, -1);
        frame.getContentPanel()->addRow(marlTablePanel::FILL, -1);
        frame.getContentPanel()->addComponent(&scheduler, 0, 0, 1, 1, -1);
        frame.repaint();
        driver.pump();
    }

    // The middle of the stylist's cell at that time, in the frame's coordinates.
    static bool cellPoint(const marlCalendarScheduler& scheduler, int hour, int minute, int& x, int& y) {
        // Column 0 is the stylist, the only provider the tests add. If no cell matches, the result
        // is false and x and y keep the values they had.
        for (const marlCalendarScheduler::Cell& cell : scheduler.getCells())
            if (cell.column == 0 && cell.hour == hour && cell.minute == minute) {
                x = cell.rect.getX() + cell.rect.getWidth() / 2;
                y = cell.rect.getY() + cell.rect.getHeight() / 2;
                return true;
            }
        return false;
    }

    void pressGridButton(marlButtonGrid& grid, int index) {
        // The middle of the button's hit area is clicked in the window that owns the grid, so the
        // press takes the same path as a user's click.
        const marlRect r = grid.getButton(index)->hitRect;
        driver.clickAt(grid.getOwnerWindow(), r.getX() + r.getWidth() / 2, r.getY() + r.getHeight() / 2);
    }

    WindowTestDriver driver;
    marlFrame frame;
    marlString today;
};

// Each station opens the list while the slot is still free, and they meet only when the row is
// selected, so the race is about the booking and not about who read the list first. The parent
// then checks that one row exists and that exactly one station was refused.
TEST_F(AppointmentStationsTest, TwoStationsTakingOneFreeSlotAtOnceBookItOnceAndTheOtherIsTold) {
    const auto outcomes = runStations([this](int station, int round) -> std::string {
        SlotRequest request;
        request.stylistId = marlString::fromUtf8(kStylist);
        // A single day and a range of 11:00 to 11:15 narrow the search to the one 30-minute slot
        // that starts at 11:00; the callback below insists on exactly one row.
        request.fromDate = request.toDate = dayOf(round);
        request.fromTime = L"1100";
        request.toTime = L"1115";
        request.length = 30;
        request.customerId = L"c1";
        request.customerName = L"Kim Lee";
        request.note = L"Cut";
        bool listed = false;
        // Queued before the call because showAvailableTimeSlots does not return until its dialog
        // is closed; the callback acts while that dialog is up. If another window is active or the
        // row count differs, listed stays false and the round reports "not-listed".
        driver.whenIdle([&] {
            auto* list = dynamic_cast<MemoryGridSelectionDialog*>(driver.activeWindow());
            if (list == nullptr || list->list().sourceGetRowCount() != 1)
                return;
            listed = true;
            list->list().setSelectedRow(0);
            meet("slot", round, station);
            driver.click(&list->selectButton());
        });
        // Answers are used in the order they are queued. The station that wins needs only the
        // first; its second is dropped by clearScript when the next round starts.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes); // the client confirms
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);  // a slot taken meanwhile is told
        const int booked = showAvailableTimeSlots(&frame, request);
        if (!listed)
            return "not-listed";
        if (booked)
            return kBooked;
        // A booking that fails without this message counts as "failed" and not as a refusal, so an
        // unrelated error cannot pass for the expected loss of the slot.
        return shown(L"The selected time slot is no longer available") ? kRefused : "failed";
    });
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::vector<std::string> rows = activeRows(round);
        EXPECT_EQ(rows, std::vector<std::string>{"1100|30.000000"});
        const std::string first = outcomes[0].count(round) ? outcomes[0].at(round) : "none";
        const std::string second = outcomes[1].count(round) ? outcomes[1].at(round) : "none";
        // Either station may win a round, but two wins, two refusals or a missing outcome all
        // fail.
        EXPECT_TRUE((first == kBooked && second == kRefused) || (first == kRefused && second == kBooked))
            << first << ", " << second;
    }
}

// Station 0 shows a day of three bookings with the last block selected, and leaves it up; station 1
// checks that client out, deletes the other two and books Lu at 12:00. Within 30 seconds station 0
// shows it all, the same booking selected though it stands elsewhere in the lists now.
TEST_F(AppointmentStationsTest, TheDayShowsWhatAnotherStationBookedOrCheckedOutWithinThirtySeconds) {
    const marlString day = dayOf(0);
    // The keys are set by hand so that the expected text can name them, and the times follow one
    // another without a gap or an overlap.
    ASSERT_TRUE(
        odbc.execute(L"INSERT INTO Appointment (marluid, CustomerID, Name, ServiceName, AppointmentDate, "
                     L"AppointmentTime, AppointmentLengthInMinutes, AppointmentStatus, ScheduleeID, "
                     L"isactive, locationid) VALUES ('ann', 'c1', 'Ann Bo', 'Cut', '" +
                     day + L"', '1000', 30, 'ACTIVE', 'st1', 'Y', '1'), ('bo', 'c1', 'Bo Li', 'Cut', '" +
                     day + L"', '1030', 30, 'ACTIVE', 'st1', 'Y', '1'), ('kim', 'c1', 'Kim Lee', 'Cut', '" +
                     day + L"', '1100', 30, 'ACTIVE', 'st1', 'Y', '1')"));
    const std::string folder = m_home.path("");
    // The blocks by key, whatever order the day's query gave them.
    const auto blocks = [](const marlCalendarScheduler& scheduler) {
        std::vector<std::string> shown;
        for (const auto& block : scheduler.getAppointments())
            shown.push_back(narrow(block.uid) + ":" + narrow(block.status));
        // Sorting makes the text independent of the query's order: three fresh bookings read
        // "ann:ACTIVE bo:ACTIVE kim:ACTIVE" whichever came first.
        std::sort(shown.begin(), shown.end());
        std::string text;
        for (const std::string& one : shown)
            text += (text.empty() ? "" : " ") + one;
        return text;
    };
    const std::vector<int> codes = runStationsOnServer(2, [&](int station) {
        std::string outcome;
        if (station == 1) {
            // A distinct exit code shows up in the comparison of codes, which tells a wait that
            // ran out from a change that failed.
            if (!waitForFile(folder + "/day-shown"))
                return 6;
            // Station 0 selects whichever block stands last in its list, and that depends on the
            // query's order. The file therefore carries the key as well as the signal.
            const marlString selected =
                marlString::fromUtf8(testsupport::readWholeFile(folder + "/day-shown"));
            AppointmentRecord lu;
            lu.CustomerID = L"c1";
            lu.Name = L"Lu Ng";
            lu.ServiceName = L"Cut";
            lu.AppointmentDate = day;
            lu.AppointmentTime = L"1200";
            lu.AppointmentLengthInMinutes = 30;
            lu.AppointmentStatus = L"ACTIVE";
            lu.ScheduleeID = marlString::fromUtf8(kStylist);
            AppointmentRecord client;
            marlString error;
            // The steps are chained, so the first failure stops the rest and its message is the
            // one reported.
            bool done = lu.save(error) && client.loadByUid(selected);
            client.IsCheckedOut = true;
            client.AppointmentStatus = L"CHECKEDOUT";
            done = done && client.save(error);
            // Deletes the two bookings that station 0 did not select. The selected one must
            // survive, since the test checks that the selection follows it through the refresh.
            for (const wchar_t* other : {L"ann", L"bo", L"kim"})
                if (selected.compare(marlString(other)) != 0)
                    done = done && AppointmentRecord::remove(other);
            outcome = done ? "done" : "failed: " + narrow(error);
            // Written even when a change failed, so station 0 does not wait in vain; the failure
            // is reported through this station's outcome.
            std::ofstream(folder + "/day-changed").put('x');
        } else {
            DayHost host;
            // Runs inside showModal below and ends by closing the host, which is what lets
            // showModal return.
            driver.whenIdle([&] {
                App_Dashboard_Salon& salon = host.salon;
                marlCalendarScheduler& scheduler = salon.scheduler();
                salon.calendar().setSelectedDate(day);
                // The selection event is fired explicitly and carries the calendar's id, so the
                // salon's handling of a chosen day runs with the calendar as its source.
                SelectionEvent chosen;
                chosen.setSourceId(salon.calendar().getId());
                salon.calendar().fireSelectionEvent(chosen);
                host.repaint();
                driver.pump();
                // The third block is used only if the day holds exactly three and that block has a
                // place on screen. Otherwise nothing gets selected, the key written is empty, and
                // the parent stops at its check for that.
                if (scheduler.getAppointments().size() == 3 && scheduler.getAppointments()[2].laidOut) {
                    const marlRect r = scheduler.getAppointments()[2].rect;
                    driver.clickAt(&host, r.getX() + r.getWidth() / 2, r.getY() + r.getHeight() / 2);
                }
                const std::string selected = narrow(scheduler.getSelectedAppointmentUid());
                outcome = "shown:" + blocks(scheduler) + ",selected:" + selected;
                writeFileWhole(folder + "/day-shown", selected);
                if (!waitForFile(folder + "/day-changed"))
                    outcome += ",the other station never changed the day";
                // The driver's clock is moved to one millisecond before the refresh is due, where
                // the old day must still stand although the database has already changed. One more
                // millisecond must bring the new day. The two readings together pin the refresh to
                // its interval.
                driver.advanceClock(App_Dashboard_Salon::kRefreshMs - 1);
                outcome += ",29s:" + blocks(scheduler);
                driver.advanceClock(1);
                outcome += ",30s:" + blocks(scheduler) +
                           ",selected:" + narrow(scheduler.getSelectedAppointmentUid());
                driver.closeWindow(&host);
            });
            host.showModal(&frame);
        }
        std::ofstream(folder + "/day-" + std::to_string(station)) << outcome;
        return 0;
    });
    EXPECT_EQ(codes, (std::vector<int>{0, 0}));
    EXPECT_EQ(testsupport::readWholeFile(folder + "/day-1"), "done");
    const std::string selected = testsupport::readWholeFile(folder + "/day-shown");
    ASSERT_FALSE(selected.empty());
    // The test gave this booking no key, so it is looked up by its time; no other booking stands
    // at 12:00.
    const std::string lu =
        fetchAllRows(odbc, L"SELECT marluid FROM Appointment WHERE AppointmentTime='1200'").front();
    // Must follow the sort order used for the blocks. If the new key were 9f and the selected one
    // kim, the text would be "9f:ACTIVE kim:CHECKEDOUT".
    const std::string after = selected < lu ? selected + ":CHECKEDOUT " + lu + ":ACTIVE"
                                            : lu + ":ACTIVE " + selected + ":CHECKEDOUT";
    EXPECT_EQ(testsupport::readWholeFile(folder + "/day-0"),
              "shown:ann:ACTIVE bo:ACTIVE kim:ACTIVE,selected:" + selected +
                  ",29s:ann:ACTIVE bo:ACTIVE kim:ACTIVE,30s:" + after + ",selected:" + selected);
}

// Even rounds the second station answers No to its question, odd rounds Yes: a double booking
// stands only where the user agreed to it.
TEST_F(AppointmentStationsTest, TwoStationsBookingOneSpanAtOnceAskTheSecondAndDoubleBookOnlyOnYes) {
    // Forms, salon and planner are set up once before the stations start; each station then resets
    // the planner for the day of its round.
    registerAppointmentForms();
    App_SalonAppointments salon{&frame};
    marlCalendarScheduler scheduler;
    scheduler.setListener(&salon);
    scheduler.setDayHours(10, 0, 18, 0);
    frame.getContentPanel()->addColumn(marlTablePanel::FILL, -1);
    frame.getContentPanel()->addRow(marlTablePanel::FILL, -1);
    frame.getContentPanel()->addComponent(&scheduler, 0, 0, 1, 1, -1);
    frame.repaint();
    driver.pump();

    const auto outcomes = runStations([&](int station, int round) -> std::string {
        const bool agree = round % 2 == 1;
        salon.setShownDate(dayOf(round));
        // The planner is given the stylist but no bookings, so its own blocks cannot reveal a
        // conflict. A question can come only from what is found in the database.
        scheduler.removeAll();
        scheduler.addServiceProvider(marlString::fromUtf8(kStylist), L"Ann Lee", dayOf(round),
                                     marlColor(200, 230, 200), marlColor());
        std::string trouble;
        // The callbacks are nested because each window is modal: the outer one works inside the
        // appointment dialog, and the inner ones are queued just before the click that opens the
        // next window, since that click does not return until the window is closed.
        driver.whenIdle([&] {
            auto* dialog = dynamic_cast<AppointmentDialog*>(driver.activeWindow());
            if (dialog == nullptr) {
                trouble = "no-dialog";
                return;
            }
            driver.whenIdle([&] {
                auto* picker = dynamic_cast<marlIncrementalSearchDialog*>(driver.activeWindow());
                if (picker == nullptr) {
                    trouble = "no-picker";
                    return;
                }
                driver.click(&picker->showAllButton);
                // After showing all customers, row 0 is Kim Lee, the only customer this test has.
                picker->grid.setSelectedRow(0);
                driver.click(&picker->selectButton);
            });
            driver.click(&dialog->selectCustomerButton());
            pressGridButton(dialog->categoriesGrid(), 0);
            // With no service to choose the dialog must still be closed, or the modal call would
            // not end. The Yes is queued for a question that cancelling may raise.
            if (dialog->servicesGrid().getButtonCount() != 1) {
                trouble = "no-service";
                driver.answerNextMessageBox(MessageBoxAnswer::Yes);
                driver.click(&dialog->cancelButton());
                return;
            }
            // Accepts the input form that choosing a service may open, with its values as they
            // stand. If another window is active, nothing is pressed.
            driver.whenIdle([&] {
                if (auto* form = dynamic_cast<marlGeneralInputDialog*>(driver.activeWindow()))
                    driver.click(const_cast<marlButton*>(&form->getOkButton()));
            });
            pressGridButton(dialog->servicesGrid(), 0);
            // Everything is filled in by now and only OK remains, so both stations check and book
            // at nearly the same moment.
            meet("new", round, station);
            // Whichever question comes, at OK or at the booking, gets the round's answer.
            driver.answerNextMessageBox(agree ? MessageBoxAnswer::Yes : MessageBoxAnswer::No);
            driver.click(&dialog->okButton());
            // An answer of No can leave the dialog open. It is then cancelled, with Yes ready for
            // a question about that, so that openNewAppointmentDialog returns.
            if (!dialog->isClosed()) {
                driver.answerNextMessageBox(MessageBoxAnswer::Yes);
                driver.click(&dialog->cancelButton());
            }
        });
        marlCalendarScheduler::Cell cell;
        cell.column = 0;
        cell.hour = 11;
        cell.minute = 0;
        scheduler.openNewAppointmentDialog(cell);
        if (!trouble.empty())
            return trouble;
        // The order of the tests matters: cancelling after a No may add a prompt of its own, so
        // the known questions are looked for first, and a booking counts as unquestioned only if
        // no prompt was shown at all.
        if (shownContaining(L"conflicts with another appointment"))
            return kAskedAtOk;
        if (shown(L"The selected appointment time is already booked, are you sure you want to double-book "
                  L"this spot?"))
            return kAskedAfter;
        return platform::headless::shownPrompts().empty() ? kBooked : "failed";
    });
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool agree = round % 2 == 1;
        const std::string first = outcomes[0].count(round) ? outcomes[0].at(round) : "none";
        const std::string second = outcomes[1].count(round) ? outcomes[1].at(round) : "none";
        // One station booked without a question; the other was asked, at OK or after it.
        const bool firstAsked = first == kAskedAtOk || first == kAskedAfter;
        const bool secondAsked = second == kAskedAtOk || second == kAskedAfter;
        EXPECT_TRUE((first == kBooked && secondAsked) || (firstAsked && second == kBooked))
            << first << ", " << second;
        // With Yes both bookings stand, for instance in round 1, which gives two equal rows; with
        // No, as in round 0, only the first station's booking is left. The two rows are equal, so
        // their order does not matter.
        EXPECT_EQ(activeRows(round), agree ? (std::vector<std::string>{"1100|30.000000", "1100|30.000000"})
                                           : std::vector<std::string>{"1100|30.000000"});
    }
}

// One station books Cara with the stylist at 11:00 while the other, whose day still shows 11:00
// free, takes Anna's 10:00 there by a drag, the Appointment Info form or Move Appointment; in
// the first half of the rounds Cara's booking is stored first, in the second both go at once.
// Whichever comes second is asked or refused, and Anna's appointment stays at 10:00 unless the
// double booking was agreed to.
TEST_F(AppointmentStationsTest, ADragAnEditOrAMoveOntoATakenSpanAsksAndNoLeavesTheAppointment) {
    for (const wchar_t* sql :
         {L"INSERT INTO Customer (marluid, Name, FirstName, LastName, locationid, isactive) VALUES "
          L"('anna', 'Anna Berg', 'Anna', 'Berg', '1', 'Y'), ('cara', 'Cara Diaz', 'Cara', 'Diaz', '1', "
          L"'Y')"})
        ASSERT_TRUE(odbc.execute(marlString(sql)));
    // Each round has its own booking, anna-0 to anna-15, on its own day, so a change in one round
    // cannot disturb the next.
    for (int round = 0; round < kRounds; ++round)
        ASSERT_TRUE(odbc.execute(
            L"INSERT INTO Appointment (marluid, CustomerID, Name, ServiceID, ServiceName, AppointmentDate, "
            L"AppointmentTime, AppointmentLengthInMinutes, AppointmentStatus, ScheduleeID, locationid, "
            L"isactive) VALUES ('anna-" +
            marlString::fromInt(round) + L"', 'anna', 'Anna Berg', 'p1', 'Cut', '" + dayOf(round) +
            L"', '1000', 30, 'ACTIVE', 'st1', '1', 'Y')"));
    App_SalonAppointments salon{&frame};
    marlCalendarScheduler scheduler;
    showPlanner(salon, scheduler);
    const std::wstring question = kDoubleBookingQuestion;
    auto roadOf = [](int round) { return round % 3; }; // drag, edit, move
    // Changes every three rounds, so each run of three takes all roads with one answer. Round 4 is
    // an edit (4 % 3 = 1) answered Yes (4 / 3 = 1, odd). Rounds 0 to 5 thus cover every road with
    // both answers while Cara is stored first, and rounds 9 to 14 do so in the racing half.
    auto agreed = [](int round) { return (round / 3) % 2 == 1; };
    auto afterTheBooking = [](int round) { return round < kRounds / 2; };

    const auto outcomes = runStations([&](int station, int round) -> std::string {
        const std::string booked = m_home.path("") + "/cara-" + std::to_string(round);
        if (station == 0) {
            // Station 0 books through bookAppointmentIfFree directly, without a window, so its
            // result shows plainly whether the span was free or taken when the booking was tried.
            NewAppointment cara;
            cara.date = dayOf(round);
            cara.staffId = marlString::fromUtf8(kStylist);
            cara.customerId = L"cara";
            cara.customerName = L"Cara Diaz";
            cara.serviceId = L"p1";
            cara.serviceName = L"Cut";
            cara.startHour = 11;
            cara.endHour = 11;
            cara.endMinute = 30;
            cara.status = L"ACTIVE";
            AppointmentRecord row = AppointmentRecord::fromBooking(cara);
            // In the racing half a delay follows: none in round 8, 12 ms in round 11 and 28 ms in
            // round 15. This varies which station reaches the database first.
            meet("change", round, station);
            // At once, by turns a little later, so that either station may come first.
            if (!afterTheBooking(round))
                std::this_thread::sleep_for(std::chrono::milliseconds(4 * (round % 8)));
            marlString error;
            const SlotBooking result = bookAppointmentIfFree(row, SlotBookingTerms(), error);
            // Written whatever the result, so the planner's station is not left waiting in the
            // first half of the rounds; the result itself goes into the outcome.
            std::ofstream(booked).put('x');
            return result == SlotBooking::Booked  ? "booked"
                   : result == SlotBooking::Taken ? "taken"
                                                  : "failed";
        }
        // This station's day, loaded before Cara was booked: Anna at 10:00, 11:00 free.
        const marlString anna = L"anna-" + marlString::fromInt(round);
        // A move begun in an earlier round must not carry over, or the first click of this round
        // could be taken as its target.
        salon.clearMovePending();
        salon.setShownDate(dayOf(round));
        scheduler.removeAll();
        scheduler.addServiceProvider(marlString::fromUtf8(kStylist), L"Ann Lee", dayOf(round),
                                     marlColor(200, 230, 200), marlColor());
        // The block is placed by hand and not read from the server, so the planner shows 11:00 as
        // free even if Cara is already stored. Its times match the stored row, 10:00 to 10:30.
        scheduler.addAppointment(dayOf(round), anna, marlString::fromUtf8(kStylist), L"anna", L"Anna Berg",
                                 L"Cut", 10, 0, 10, 30, L"ACTIVE", marlColor(), marlColor());
        frame.repaint();
        driver.pump();
        int fromX = 0, fromY = 0, toX = 0, toY = 0;
        if (!cellPoint(scheduler, 10, 0, fromX, fromY) || !cellPoint(scheduler, 11, 0, toX, toY))
            return "no-cells";
        meet("change", round, station);
        // In the first half the station goes on only after Cara's booking has been tried. In the
        // second half meeting is enough, and either may come first.
        if (afterTheBooking(round) && !waitForFile(booked))
            return "no-booking";
        const MessageBoxAnswer answer = agreed(round) ? MessageBoxAnswer::Yes : MessageBoxAnswer::No;
        const platform::WindowHandle window = frame.getHandle();
        switch (roadOf(round)) {
        case 0:
            // Queued before the gesture, because the question comes up while the release is being
            // handled and needs its answer there.
            driver.answerNextMessageBox(answer);
            driver.pressAt(&frame, fromX, fromY);
            driver.moveTo(&frame, toX, toY);
            driver.releaseAt(&frame, toX, toY);
            break;
        case 1:
            driver.chooseNextPopupItem(1); // "Edit Appointment"
            driver.whenIdle([this] {
                auto* form = dynamic_cast<marlGeneralInputDialog*>(driver.activeWindow());
                if (form == nullptr)
                    return;
                // Only the start is changed. The length must stay at 30 minutes, which the check
                // of Anna's row confirms.
                if (auto* start = dynamic_cast<marlTimeSelector*>(form->getControl(L"starttime")))
                    start->setTime(L"1100");
                driver.click(const_cast<marlButton*>(&form->getOkButton()));
            });
            driver.answerNextMessageBox(answer);
            platform::headless::rightClick(window, fromX, fromY);
            driver.pump();
            break;
        default:
            driver.chooseNextPopupItem(2);                     // "Move Appointment"
            driver.answerNextMessageBox(MessageBoxAnswer::Ok); // click on any available spot
            platform::headless::rightClick(window, fromX, fromY);
            driver.pump();
            // The click on the new spot can raise two questions: first whether to move at all,
            // then whether to double-book. The answers must be queued in that order, and the
            // round's own answer goes to the second.
            driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Are you sure you want to move ..."
            driver.answerNextMessageBox(answer);
            driver.clickAt(&frame, toX, toY);
            break;
        }
        // Prompts that belong to the normal course are passed over: menus, the double-booking
        // question, and texts with the word move. Anything else is reported with its text, so an
        // unexpected message fails the round and names itself.
        for (const auto& prompt : platform::headless::shownPrompts())
            if (!prompt.isMenu && prompt.text != question && prompt.text.find(L"move") == std::wstring::npos)
                return "told:" + narrow(marlString(prompt.text.c_str()));
        return shown(question) ? "asked" : "silent";
    });
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", road " + std::to_string(roadOf(round)));
        const std::string other = outcomes[0].count(round) ? outcomes[0].at(round) : "none";
        const std::string here = outcomes[1].count(round) ? outcomes[1].at(round) : "none";
        // The stylist is read as well, so a change that landed in another column would be noticed.
        const std::vector<std::string> anna = fetchAllRows(
            odbc, L"SELECT AppointmentTime, AppointmentLengthInMinutes, ScheduleeID FROM Appointment WHERE "
                  L"marluid='anna-" +
                      marlString::fromInt(round) + L"'");
        const std::vector<std::string> cara = fetchAllRows(
            odbc, L"SELECT AppointmentTime FROM Appointment WHERE CustomerID='cara' AND AppointmentDate='" +
                      dayOf(round) + L"'");
        // Cara was stored before the planner acted, so the question is certain to be due. In the
        // later rounds either order is right, and the branches below check that the rest fits the
        // order that occurred.
        if (afterTheBooking(round)) {
            EXPECT_EQ(here, "asked");
        }
        // Being asked means Cara's booking came first, so hers must stand and Anna's time depends
        // on the answer. In round 12, a drag answered No, Anna stays at 1000; in round 9, a drag
        // answered Yes, she is at 1100 beside Cara.
        if (here == "asked") {
            EXPECT_EQ(other, "booked");
            EXPECT_EQ(cara, std::vector<std::string>{"1100"});
            EXPECT_EQ(anna,
                      std::vector<std::string>{agreed(round) ? "1100|30.000000|st1" : "1000|30.000000|st1"});
        } else {
            // Without a question Anna reached 11:00 first. Cara's booking must then have been
            // turned down as taken and have left no row.
            EXPECT_EQ(here, "silent");
            EXPECT_EQ(other, "taken");
            EXPECT_TRUE(cara.empty());
            EXPECT_EQ(anna, std::vector<std::string>{"1100|30.000000|st1"});
        }
    }
}

// Both stations open one visit in Checkout and pay it at the same moment, round after round: one
// sale is stored and checks the visit out; the other station is told and stores nothing.
TEST_F(AppointmentStationsTest, TwoStationsCheckingOutOneVisitAtOnceStoreOneSale) {
    // The checkout needs more of the application than the other tests: folders, window layer,
    // sales library and startup steps. They are set up in the parent before the stations start,
    // and TearDown clears the folders again.
    TempHome::makeFolders(m_home.dataFolder());
    marlApplication::getInstance().initFoldersAndLog(marlString::fromUtf8(m_home.dataFolder()),
                                                     marlString::fromUtf8(m_home.path("images")),
                                                     marlString::fromUtf8(m_home.path("ToviSalon.ini")));
    installWindowLayer();
    installSalesLibrary();
    runStartupSteps();
    // The one service of 30.00 makes up the whole sale, hence the order total of 30.000000
    // expected below.
    ASSERT_TRUE(odbc.execute(L"UPDATE Product SET Price=30 WHERE marluid='p1'"));
    ASSERT_TRUE(
        odbc.execute(L"INSERT INTO Customer (marluid, Name, FirstName, LastName, locationid, isactive) "
                     L"VALUES ('cara', 'Cara Diaz', 'Cara', 'Diaz', '1', 'Y')"));
    for (int round = 0; round < kRounds; ++round)
        ASSERT_TRUE(odbc.execute(
            L"INSERT INTO Appointment (marluid, CustomerID, Name, ServiceID, ServiceName, AppointmentDate, "
            L"AppointmentTime, AppointmentLengthInMinutes, AppointmentStatus, ScheduleeID, locationid, "
            L"isactive) VALUES ('visit-" +
            marlString::fromInt(round) + L"', 'cara', 'Cara Diaz', 'p1', 'Cut', '" + dayOf(round) +
            L"', '1100', 30, 'ACTIVE', 'st1', '1', 'Y')"));
    App_SalonAppointments salon{&frame};

    const auto outcomes = runStations([&](int station, int round) -> std::string {
        salon.setShownDate(dayOf(round));
        // Stays as it is if the window that opens is not the sale dialog, so a checkout that never
        // got that far is not taken for a refusal.
        std::string paid = "no-sale-screen";
        driver.whenIdle([&] {
            auto* sale = dynamic_cast<App_SaleDialog*>(driver.activeWindow());
            if (sale == nullptr)
                return;
            // The order must be built before the totals are read, since the cash payment is set to
            // exactly the total due.
            sale->buildOrderFromCart();
            OrderPaymentRecord cash;
            cash.PaymentType = L"Cash";
            cash.PaymentAmount = sale->session.totals().total;
            sale->session.takePayments({cash});
            // Both stations hold a fully paid sale for the same visit here and have only the
            // saving left, so the contest is decided in saveSale.
            meet("checkout", round, station);
            driver.answerNextMessageBox(MessageBoxAnswer::Ok); // a refusal is told
            paid = sale->saveSale(1) ? "paid" : "refused";
            sale->session.discardChanges();
            // How the dialog is closed is what checkoutAppointment gets to see: accepted after a
            // stored sale, cancelled after a refusal.
            if (paid == "paid")
                sale->closeAccepted();
            else
                sale->closeCancelled();
        });
        // Both stations pass ACTIVE, the status the visit had when the round began.
        const int checkedOut = salon.checkoutAppointment(L"Checkout", L"visit-" + marlString::fromInt(round),
                                                         L"cara", L"ACTIVE");
        const bool told = shown(L"This appointment was checked out at another station");
        // The station told keeps its checkout to the other's sale, which checked the visit out.
        return paid + (paid == "paid" && checkedOut ? ",checked-out" : "") + (told ? ",told" : "");
    });
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string first = outcomes[0].count(round) ? outcomes[0].at(round) : "none";
        const std::string second = outcomes[1].count(round) ? outcomes[1].at(round) : "none";
        // The winner must have paid and checked the visit out, and the other must have been
        // refused and told why. A refusal without the message fails as well.
        EXPECT_TRUE((first == "paid,checked-out" && second == "refused,told") ||
                    (first == "refused,told" && second == "paid,checked-out"))
            << first << ", " << second;
        const marlString visit = L"visit-" + marlString::fromInt(round);
        // A second sale for the visit would add a second row here, so the comparison checks that
        // there is one order as well as its status and total.
        EXPECT_EQ(fetchAllRows(odbc, L"SELECT OrderStatus, OrderTotal FROM OrderHeader WHERE ReferenceID='" +
                                         visit + L"'"),
                  std::vector<std::string>{"Settled|30.000000"});
        // Counts the lines over all orders of the visit, so a line stored twice is noticed even
        // under a single order.
        EXPECT_EQ(fetchAllRows(odbc, L"SELECT COUNT(*) FROM OrderDetail d JOIN OrderHeader h ON h.marluid="
                                     L"d.OrderID WHERE h.ReferenceID='" +
                                         visit + L"'"),
                  std::vector<std::string>{"1"});
        EXPECT_EQ(
            fetchAllRows(odbc, L"SELECT AppointmentStatus FROM Appointment WHERE marluid='" + visit + L"'"),
            std::vector<std::string>{"CHECKEDOUT"});
    }
    // SetUp emptied the table, so one payment for each round must be left, 16 in all. A payment
    // kept from a refused sale would raise the count even if its order was not stored.
    EXPECT_EQ(fetchAllRows(odbc, marlString(L"SELECT COUNT(*) FROM OrderPayment")),
              std::vector<std::string>{std::to_string(kRounds)});
}

} // namespace
