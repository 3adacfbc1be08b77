// The day's reservations: the calendar choosing the day, adding on the chosen day, the form's
// checks per edition, an edit keeping the dates, and a delete the database refuses.
#include "App_ReservationsDialog.h"
#include "App_Software.h"
#include "NumberRuleCases.h"
#include "ReservationDialog.h"
#include "ReservationRecord.h"
#include "SalonTestFixture.h"
#include "marlApplication.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::MessageBoxAnswer;

// Gives the tests a way to switch the edition. No object of this class is made: it exists for the
// access that deriving from App_Software gives to its members.
class EditionForTest : public App_Software {
public:
    static void set(const wchar_t* name) {
        // Naming the setter through the derived class satisfies the language's rule for protected
        // members, while the pointer's type remains that of App_Software. It can therefore be
        // applied to the shared instance, which is not an EditionForTest.
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(marlString(name));
    }
};

// Runs each test in the restaurant edition with E7 logged in. Both settings live in singletons, so
// TearDown has to put them back.
class ReservationsTest : public SalonTest {
protected:
    void SetUp() override {
        SalonTest::SetUp();
        EditionForTest::set(L"ToviRestaurant");
        marlApplication::getInstance().setLoggedInUser(L"E7", L"host");
    }
    // Clears the user and sets the edition to ToviPOS even when a test has switched the edition
    // itself, so tests may change it without restoring it.
    void TearDown() override {
        marlApplication::getInstance().setLoggedInUser(marlString(), marlString());
        EditionForTest::set(L"ToviPOS");
        SalonTest::TearDown();
    }
    // Saves a reservation directly, without the form. It was taken three days ago by E1, neither
    // of which matches today or the logged-in E7, so an edit that rewrote these values would be
    // noticed.
    marlString plant(const marlString& date, const wchar_t* name, const wchar_t* table) {
        ReservationRecord reservation;
        reservation.ReservationDate = date;
        reservation.ReservedOn = day(-3);
        reservation.ReservedBy = L"E1";
        reservation.ReservationName = name;
        reservation.ReservedObject = table;
        reservation.ReservationTime = L"1900";
        reservation.ReservationCount = 2;
        marlString error;
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
        EXPECT_EQ(reservation.save(error), 1) << narrow(error);
        return reservation.marluid;
    }
    // Reads the names from the grid in the order shown, so it tells what the user sees and not
    // what the table holds.
    static std::vector<std::string> names(marlGrid& list) {
        std::vector<std::string> out;
        for (int64_t row = 0; row < list.sourceGetRowCount(); ++row) {
            marlString value;
            list.getValueByColumnName(row, L"ReservationName", value);
            out.push_back(narrow(value));
        }
        return out;
    }
    // Raises the toolbar's own event with the command's id as its text, as choosing the command
    // would. Commands that open a form return only after it closes, so inForm has to be called
    // first.
    static void command(App_ReservationsPanel& panel, const wchar_t* id) {
        ActionEvent event;
        event.setSourceId(panel.commands.getId());
        event.setText1(id);
        panel.commands.fireActionEvent(event);
    }
    // Sets the date and then calls the panel's handler by hand. The event is left empty, so the
    // handler has to take the day from the calendar, which must be set beforehand.
    static void chooseDay(App_ReservationsPanel& panel, const marlString& date) {
        panel.calendar.setSelectedDate(date);
        SelectionEvent event;
        panel.selectionChanged(event);
    }
    void inForm(const std::function<void(ReservationDialog&)>& fill) {
        // The steps are captured by value, because they run after inForm has returned; a captured
        // reference to the parameter would be dangling by then.
        driver.whenIdle([this, fill] {
            auto* form = dynamic_cast<ReservationDialog*>(driver.activeWindow());
            ASSERT_NE(form, nullptr);
            fill(*form);
        });
    }
    std::string stored(const std::string& where) const {
        // COALESCE turns a missing status into empty text, so no status reads as two bars in a
        // row. Only the first matching row is returned, so the condition should pick out one
        // reservation.
        const auto rows =
            query("SELECT ReservationDate, ReservedOn, ReservedBy, ReservationName, ReservedObject, "
                  "ReservationCount, COALESCE(ReservationStatus, ''), isactive FROM Reservation WHERE " +
                  where);
        if (rows.empty())
            return "none";
        std::string out;
        for (const std::string& value : rows[0])
            out += value + "|";
        return out;
    }
};

TEST_F(ReservationsTest, TheCalendarsDayIsListedAndTakesNewReservations) {
    plant(day(0), L"Today", L"T1");
    plant(day(1), L"Tomorrow", L"T2");
    plant(day(1), L"Tomorrow too", L"T2");
    App_ReservationsDialog dialog;
    driver.whenIdle([&] {
        App_ReservationsPanel& panel = dialog.panel;
        // The panel opens on today without the calendar being touched.
        EXPECT_EQ(names(panel.list), (std::vector<std::string>{"Today"}));
        chooseDay(panel, day(5));
        EXPECT_TRUE(names(panel.list).empty());
        chooseDay(panel, day(1));
        EXPECT_EQ(names(panel.list).size(), 2u);

        // Queued for the form that the command below opens. Name and table are padded and come
        // back trimmed, whereas the telephone is stored with its blanks, as the last check of this
        // test shows.
        inForm([&](ReservationDialog& form) {
            form.nameField.setText(L"  Bo Fox ");
            form.telephoneField.setText(L" 555 ");
            form.tableField.setText(L" T2 ");
            form.countSpinner.setValue(L"4");
            form.timeField.setTimeText(L"1900");
            driver.click(&form.okButton);
        });
        command(panel, L"addreservation");
        EXPECT_EQ(names(panel.list).size(), 3u);
        // The list is refreshed after the add, still on the chosen day, and the new reservation
        // comes last.
        EXPECT_EQ(names(panel.list).back(), "Bo Fox");
        driver.click(&dialog.closeButton);
    });
    dialog.showModal(&frame);
    EXPECT_EQ(dialog.result, 1);
    // The chosen day is the reservation's; today is the day it was taken. No status chosen stays empty.
    EXPECT_EQ(stored("ReservationName = 'Bo Fox'"),
              narrow(day(1)) + "|" + narrow(day(0)) + "|E7|Bo Fox|T2|4||Y|");
    EXPECT_EQ(queryValue("SELECT ReservationTelephone FROM Reservation WHERE ReservationName = 'Bo Fox'"),
              " 555 ");
}

TEST_F(ReservationsTest, TheFormChecksNameThenTableWithTheEditionsCaptions) {
    // The first row lacks both name and table and gets the name's message, which fixes the order.
    // Blanks count as empty in both fields. The last row shows that another edition changes the
    // labels, the column caption and the wording of the message together.
    const struct {
        const wchar_t* edition;
        const wchar_t* name;
        const wchar_t* table;
        const char* message;
        const char* tableLabel;
        const char* countLabel;
        const char* guestsColumn;
    } cases[] = {
        {L"ToviRestaurant", L"   ", L"", "Please enter the reservation name", "Table", "Guest Count",
         "#Guests"},
        {L"ToviRestaurant", L"Al", L"  ", "Please enter the Table", "Table", "Guest Count", "#Guests"},
        {L"ToviPOS", L"Al", L"", "Please enter the Object", "Object", "Count", "Guests"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(marlString(c.edition)) + " " + c.message);
        // The edition is set before the panel and the form are built, so both are made with its
        // captions.
        EditionForTest::set(c.edition);
        App_ReservationsPanel panel;
        EXPECT_EQ(narrow(panel.list.getColumn(panel.list.findColumn(L"ReservationCount")).caption),
                  c.guestsColumn);
        ReservationDialog form;
        driver.whenIdle([&] {
            EXPECT_EQ(narrow(form.labels[2].getText()), c.tableLabel);
            EXPECT_EQ(narrow(form.labels[3].getText()), c.countLabel);
            form.nameField.setText(c.name);
            form.tableField.setText(c.table);
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&form.okButton);
            EXPECT_EQ(lastText(), c.message);
            // The form must still be the active window after the refusal, so the user can correct
            // the field. Cancel then ends it with result 0.
            EXPECT_EQ(driver.activeWindow(), &form);
            driver.click(&form.cancelButton);
        });
        form.showModal(&frame);
        EXPECT_EQ(form.result, 0);
    }
}

// The guest count, typed key by key, goes through the one number rule, one to fifty: a refusal
// names the field, keeps the form open and stores nothing, on an add and on an edit alike.
TEST_F(ReservationsTest, TheGuestCountIsAWholeNumberFromOneToFifty) {
    // A case with an empty box is expected to be accepted, and the value it must store is 7. The
    // others carry the message they are refused with.
    std::vector<NumberRuleCase> cases = numberRuleCases(L"Guest Count", L"50", L"51", L"7");
    cases.push_back({L"", L"Guest Count must be a number"});
    cases.push_back({L"0", L"Guest Count cannot be less than 1"});
    cases.push_back({L"2.5", L"Guest Count must be a whole number"});
    const marlString planted = plant(day(0), L"Ann", L"T1");
    // A picture of all reservations as names and counts, starting as "Ann:2". The inner query
    // fixes the order, so equal texts before and after a refusal mean that nothing was added or
    // changed.
    auto all = [this] {
        return queryValue("SELECT group_concat(ReservationName || ':' || ReservationCount, ',') FROM "
                          "(SELECT * FROM Reservation ORDER BY NativeID)");
    };
    App_ReservationsDialog dialog;
    driver.whenIdle([&] {
        App_ReservationsPanel& panel = dialog.panel;
        for (const bool edit : {false, true}) {
            for (const NumberRuleCase& c : cases) {
                SCOPED_TRACE(std::string(edit ? "edit " : "add ") + narrow(marlString(c.typed.c_str())));
                const std::string before = all();
                inForm([&](ReservationDialog& form) {
                    // An edit opens with Ann's name and table already filled in; an add starts
                    // empty and would be stopped by the name check before the count is looked at.
                    if (!edit) {
                        form.nameField.setText(L"Bo Fox");
                        form.tableField.setText(L"T2");
                    }
                    // Typed over what the form shows, key by key.
                    driver.click(&form.countSpinner);
                    // Three deletes are enough to clear a count of up to three characters. The
                    // check after typing confirms that the field holds exactly the typed text, so
                    // a leftover digit can't pass as part of the case.
                    for (int i = 0; i < 3; ++i)
                        driver.pressKey(platform::vk::Delete);
                    driver.typeText(c.typed);
                    EXPECT_EQ(form.countSpinner.getValue().str(), c.typed);
                    if (!c.box.empty())
                        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                    driver.click(&form.okButton);
                    // An accepted count closes the form, so the checks on the message and the open
                    // form apply to refusals only.
                    if (c.box.empty())
                        return;
                    EXPECT_EQ(lastText(), narrow(marlString(c.box.c_str())));
                    EXPECT_EQ(driver.activeWindow(), &form);
                    // The command returns only once the form is closed, so a refused form has to
                    // be cancelled.
                    driver.click(&form.cancelButton);
                });
                if (edit) {
                    chooseDay(panel, day(0));
                    const std::vector<std::string> listed = names(panel.list);
                    // The adds run first and leave Bo Fox on the same day, so Ann's row is looked
                    // up by name instead of assumed to be row 0.
                    const auto ann = std::find(listed.begin(), listed.end(), "Ann");
                    ASSERT_NE(ann, listed.end());
                    panel.list.setSelectedRow(ann - listed.begin());
                }
                command(panel, edit ? L"EditReservation" : L"addreservation");
                if (!c.box.empty()) {
                    EXPECT_EQ(all(), before);
                } else {
                    // The edited row is found by its id. An added one has an id the test doesn't
                    // know, so it is found by the name typed into the form.
                    const std::string where = edit ? "marluid = '" + narrow(planted) + "'"
                                                   : std::string("ReservationName = 'Bo Fox'");
                    EXPECT_EQ(queryValue("SELECT ReservationCount FROM Reservation WHERE " + where), "7");
                }
            }
        }
        driver.click(&dialog.closeButton);
    });
    dialog.showModal(&frame);
}

TEST_F(ReservationsTest, AnEditKeepsTheDatesAndARefusedDeleteKeepsTheRow) {
    const marlString uid = plant(day(0), L"Ann", L"T1");
    App_ReservationsDialog dialog;
    driver.whenIdle([&] {
        App_ReservationsPanel& panel = dialog.panel;
        // Only an empty day has no selected row.
        chooseDay(panel, day(9));
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        command(panel, L"EditReservation");
        EXPECT_EQ(lastText(), "Please select the reservation you wish to edit.");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        command(panel, L"DeleteReservation");
        EXPECT_EQ(lastText(), "Please select the reservation you wish to delete.");
        chooseDay(panel, day(0));
        panel.list.setSelectedRow(0);
        inForm([&](ReservationDialog& form) {
            EXPECT_EQ(narrow(form.nameField.getText()), "Ann");
            // The planted reservation was given no status by the test, and the form shows "Active"
            // for it.
            EXPECT_EQ(narrow(form.statusBox.getSelectedKey()), "Active");
            form.nameField.setText(L"Ann Lee");
            form.statusBox.selectItemByKey(L"Seated");
            driver.click(&form.okButton);
        });
        command(panel, L"EditReservation");
        EXPECT_EQ(names(panel.list), (std::vector<std::string>{"Ann Lee"}));

        // Covers updates of isactive only, so the name and status edit above isn't affected. It
        // stops the delete because deleting a reservation sets isactive to N and keeps the row.
        execute("CREATE TRIGGER keep BEFORE UPDATE OF isactive ON Reservation BEGIN SELECT RAISE(ABORT, "
                "'reservations are locked'); END");
        // Two boxes follow in this order: the confirmation, answered Yes, and then the database's
        // refusal, answered Ok. Both answers must be waiting before the command runs.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        command(panel, L"DeleteReservation");
        // Looks for the trigger's text anywhere in the message, so the wording around it may vary.
        EXPECT_NE(lastText().find("reservations are locked"), std::string::npos) << lastText();
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->caption.c_str())), "");
        EXPECT_EQ(names(panel.list).size(), 1u);

        execute("DROP TRIGGER keep");
        panel.list.setSelectedRow(0);
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        command(panel, L"DeleteReservation");
        // The confirmation is now the last box shown, so no error box followed the delete.
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->caption.c_str())), "Confirm Deletion");
        EXPECT_TRUE(names(panel.list).empty());
        // Loads the list from the database again: the reservation must stay away because it is
        // marked inactive, not merely because its row was taken out of the grid.
        panel.reloadReservations();
        EXPECT_TRUE(names(panel.list).empty());
        driver.click(&dialog.closeButton);
    });
    dialog.showModal(&frame);
    // A seated reservation seats no table: the list is information only.
    EXPECT_EQ(stored("marluid = '" + narrow(uid) + "'"),
              narrow(day(0)) + "|" + narrow(day(-3)) + "|E1|Ann Lee|T1|2|Seated|N|");
}

} // namespace
