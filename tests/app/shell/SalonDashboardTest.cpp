// The salon dashboard over a real database: the day's stylists, their hours and bookings as the
// calendar changes the day, and the clock button.
#include "App_CustomerHistoryReport.h"
#include "App_Dashboard_Salon.h"
#include "AppointmentDialog.h"
#include "BusinessSettingsRecord.h"
#include "EmployeeRecord.h"
#include "ShellSlots.h"
#include "ShellTestFixture.h"
#include "marlApplication.h"
#include "marlAppointmentForms.h"
#include "marlFrame.h"
#include "marlGeneralInputDialog.h"
#include "marlIncrementalSearchDialog.h"
#include "marlTablePanel.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageBoxAnswer;

// Drives the salon dashboard through its calendar, its buttons and its scheduler, then checks what
// the scheduler holds, which prompts appeared and what reached the Appointment table. The fixture
// seeds shop hours, two employees and one work schedule; the tests plant bookings or catalogue
// rows, build a dashboard and fire events at it. Dialogs are handled by queueing: the steps or the
// message box answer go to the driver first, and then the call that opens the dialog is made. The
// two dates fall on different weekdays, which is what makes the shop hours and the stylist's hours
// differ between them.
constexpr const wchar_t* kMonday = L"20300107";
// The day after kMonday. The fixture gives it neither its own shop hours nor a schedule row, so it
// shows the default behaviour.
constexpr const wchar_t* kTuesday = L"20300108";

// Holds the common seed data and the helpers that stand in for a user's clicks. The seeded values
// are what the expected counts in the tests are worked out from, so a change to the hours here
// changes those counts too.
class SalonDashboardTest : public ShellDatabaseTest {
protected:
    // The base set-up comes first because the statements below need its database.
    void SetUp() override {
        ShellDatabaseTest::SetUp();
        BusinessSettingsRecord settings;
        // The UPDATE that follows has no WHERE clause and would change nothing in an empty table,
        // so the settings row must exist before it runs.
        ASSERT_EQ(settings.loadOrCreate(), 1);
        // Mondays open early and close at noon; the other days keep 10:00 to 18:00.
        execute("UPDATE BusinessSettings SET MondayStartHour='8', MondayStartMinute='0', MondayEndHour='12', "
                "MondayEndMinute='0'");
        // Ann is service staff and should get a column; Bob is not and should get none. Ann's id
        // must be known before her schedule row is inserted.
        ann = addStylist("Ann", 1);
        bob = addStylist("Bob", 0);
        // Ann works on Monday from 09:00 to 11:00, inside the shop's 08:00 to 12:00, so her first
        // hour differs from the shop's.
        execute("INSERT INTO EmployeeSchedule (marluid, EmployeeID, DayNumber, DayName, StartTime, EndTime, "
                "isActive, locationid) VALUES ('ES1','" +
                ann + "',2,'Monday','0900','1100','Y','1')");
    }
    // Adds an employee through the base fixture, then sets the service staff flag with an UPDATE
    // on the returned id. That id is what bookings and schedules refer to.
    std::string addStylist(const std::string& name, int serviceStaff) {
        const std::string uid = addEmployee(name, "pw");
        execute("UPDATE Employee SET IsServiceStaff='" + std::string(serviceStaff ? "Y" : "N") +
                "' WHERE marluid='" + uid + "'");
        return uid;
    }
    // Inserts an active booking of 45 minutes at location 1 straight into the table, past the
    // dashboard. The time is four digits, hours then minutes, and the stylist is given by id. A
    // dashboard shows such a row once it loads the day.
    void plant(const std::string& uid, const wchar_t* date, const std::string& stylist, const char* time) {
        execute(
            "INSERT INTO Appointment (marluid, CustomerID, Name, ServiceName, AppointmentDate, "
            "AppointmentTime, "
            "AppointmentLengthInMinutes, AppointmentStatus, ScheduleeID, isActive, locationid) VALUES ('" +
            uid + "','C1','Cy','Cut','" + narrow(date) + "','" + time + "',45,'ACTIVE','" + stylist +
            "','Y','1')");
    }
    // Selects the date and then fires the selection event by hand, with the calendar's id as its
    // source, so that the dashboard's listener runs as it would after a user's choice.
    void chooseDay(App_Dashboard_Salon& salon, const wchar_t* date) {
        salon.calendar().setSelectedDate(date);
        SelectionEvent event;
        event.setSourceId(salon.calendar().getId());
        salon.calendar().fireSelectionEvent(event);
    }
    // Sends the action event of the button panel with the button's key as its text. No button is
    // looked up, so the key must match the one the dashboard handles.
    void press(App_Dashboard_Salon& salon, const wchar_t* name) {
        ActionEvent event;
        event.setSourceId(salon.buttons().getId());
        event.setActionText1(name);
        salon.buttons().fireActionEvent(event);
    }

    // Ids of the two employees, filled by SetUp and used as ScheduleeID in planted bookings.
    std::string ann;
    std::string bob;
};

TEST_F(SalonDashboardTest, TheRowsAndColumnsFollowTheShownDaysWeekday) {
    // Ends at 09:15, because 08:30 plus the planted 45 minutes crosses the hour.
    plant("M1", kMonday, ann, "0830");
    plant("M2", kMonday, bob, "0900"); // not service staff: no column, not shown
    plant("T1", kTuesday, ann, "1600");
    // Deleted bookings and those of another store location stay off the day.
    plant("T2", kTuesday, ann, "1100");
    // Planted like a normal booking and then moved to location 2 below, so the location is the one
    // thing that keeps it off the day.
    plant("T3", kTuesday, ann, "1200");
    execute("UPDATE Appointment SET isActive='N' WHERE marluid='T2'");
    execute("UPDATE Appointment SET locationid='2' WHERE marluid='T3'");
    App_Dashboard_Salon salon;
    auto& scheduler = salon.scheduler();

    chooseDay(salon, kMonday);
    // Rows are quarter hours: 08:00 to 12:00 is 4 hours of 4 rows, which makes 16.
    ASSERT_EQ(scheduler.getTimeRows().size(), 16u); // 08:00 to noon
    EXPECT_EQ(scheduler.getTimeRows().front().hour, 8);
    // An ASSERT, because the next lines read element 0.
    ASSERT_EQ(scheduler.getProviders().size(), 1u);
    EXPECT_EQ(narrow(scheduler.getProviders()[0].name), "First Ann Last Ann");
    // Quarters are counted from midnight, not from the first row shown: 9 hours times 4 is 36.
    EXPECT_EQ(scheduler.getProviders()[0].firstQuarter, 36); // her Monday starts at 09:00
    ASSERT_EQ(scheduler.getAppointments().size(), 1u);
    EXPECT_EQ(narrow(scheduler.getAppointments()[0].uid), "M1");
    EXPECT_EQ(scheduler.getAppointments()[0].endHour, 9);
    EXPECT_EQ(scheduler.getAppointments()[0].endMinute, 15);

    chooseDay(salon, kTuesday);
    // 10:00 to 18:00 is 8 hours of 4 quarters, so 32 rows.
    EXPECT_EQ(scheduler.getTimeRows().size(), 32u);         // the default 10:00 to 18:00
    EXPECT_EQ(scheduler.getProviders()[0].firstQuarter, 0); // no schedule that day: all day
    ASSERT_EQ(scheduler.getAppointments().size(), 1u);
    EXPECT_EQ(narrow(scheduler.getAppointments()[0].uid), "T1");

    // A booking made through the listener shows after the planner's refresh.
    marlString uid;
    marlString error;
    // The call takes hours and minutes, here 11:00 to 12:00, but no date. The date stored must
    // therefore come from the day the calendar shows, which the next check confirms.
    ASSERT_EQ(salon.bookAppointment(L"", marlString::fromUtf8(ann), L"C2", L"Di", L"P1", L"Dye", L"", L"", 11,
                                    0, 12, 0, L"ACTIVE", uid, error),
              1);
    EXPECT_EQ(queryValue("SELECT AppointmentDate FROM Appointment WHERE marluid='" + narrow(uid) + "'"),
              narrow(kTuesday));
    // The new row joins T1, so the count goes from 1 to 2; T2 and T3 remain hidden.
    salon.refreshSchedule();
    EXPECT_EQ(scheduler.getAppointments().size(), 2u);
}

TEST_F(SalonDashboardTest, AButtonEndsAPendingMoveAndTheAdministratorCannotClockIn) {
    plant("T1", kTuesday, ann, "1600");
    App_Dashboard_Salon salon;
    // Two ways of being the administrator: id 0 under another name, and another id under the name
    // toviadmin. Either one alone must block the clock.
    for (const char* id : {"0", "E9"}) {
        marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(id),
                                                       id[0] == '0' ? L"boss" : L"toviadmin");
        // Answers the box that starting the move shows. It has to be queued before the call that
        // opens the box.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        ASSERT_EQ(salon.beginDateChange(L"T1"), 1);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        press(salon, L"ClockInOut");
        // The refused clock-in still ends the move: pressing the button is enough, whatever the
        // action then decides.
        EXPECT_EQ(salon.isMovePending(), 0);
        EXPECT_EQ(driver.lastPrompt()->text,
                  L"You are logged in as the TOVIADMIN user, you cannot clock in or out "
                  L"using the TOVIADMIN system user");
    }
}

// "New Sale" is offered only while a library has set the sale screen's hook, and opens a new
// pickup sale without customer over the dashboard.
TEST_F(SalonDashboardTest, NewSaleIsOfferedOnlyWithTheSaleScreenHook) {
    // Searches the button panel by key, so the order of the buttons doesn't matter.
    auto hasNewSale = [](App_Dashboard_Salon& salon) {
        for (int i = 0; i < salon.buttons().getButtonCount(); ++i)
            if (salon.buttons().getButton(i)->key == marlString(L"NewSale"))
                return true;
        return false;
    };
    // Another test's start-up may have set it; it comes back at the end.
    const NewSaleHook kept = shellSlots().newSale.get();
    // The hook is shared by the whole process, so it is emptied here and a new dashboard is built
    // for each state of it.
    shellSlots().newSale.set(nullptr);
    {
        App_Dashboard_Salon salon;
        EXPECT_FALSE(hasNewSale(salon));
    }
    std::vector<std::wstring> calls;
    shellSlots().newSale.set([&](marlComponent* parent, const marlString& type, marlString&,
                                 const marlString& customer, const std::vector<SaleStartItem>& products,
                                 const marlString& reference, const marlString&) {
        calls.push_back(type.str() + L"|" + customer.str() + L"|" + std::to_wstring(products.size()) + L"|" +
                        reference.str() + (parent != nullptr ? L"|parent" : L""));
        return 0;
    });
    {
        App_Dashboard_Salon salon;
        EXPECT_TRUE(hasNewSale(salon));
        press(salon, L"NewSale");
    }
    // Restored ahead of the ASSERT below, which would leave the test on failure and skip anything
    // after it.
    shellSlots().newSale.set(kept);
    ASSERT_EQ(calls.size(), 1u);
    // Read between the bars: type Pickup, no customer, 0 products, no reference, and a parent
    // component was passed.
    EXPECT_EQ(calls[0], L"Pickup||0||parent");
}

TEST_F(SalonDashboardTest, LookUpAProductOrAServiceShowsItsQuantityAndPrice) {
    // A stock of 7.9 should be shown as 7, cut rather than rounded to 8, while the price 4.5 is
    // shown with two decimals as 4.50.
    execute("INSERT INTO Product (marluid, Name, Sku, IsServiceProduct, IsRentalProduct, CurrentInventory, "
            "Price, "
            "isActive, locationid) VALUES ('p1','Gel','G1','N','N',7.9,4.5,'Y','1'),"
            "('p2','Cut','C1','Y','N',0,30,'Y','1')");
    // Declared before the dashboard, so the frame is destroyed after the component placed in it.
    marlFrame frame;
    ASSERT_EQ(frame.showFrame(), 1);
    App_Dashboard_Salon salon;
    frame.getContentPanel()->addColumn(marlTablePanel::FILL, -1);
    frame.getContentPanel()->addRow(marlTablePanel::FILL, -1);
    frame.getContentPanel()->addComponent(&salon, 0, 0, 1, 1, -1);
    const struct {
        const wchar_t* button;
        const char* chosen;
        std::wstring text;
        std::wstring title;
    } cases[] = {
        {L"LookupProduct", "p1",
         L"Product Name:\n     Gel\n\nAvailable Quantity:\n     7\n\nPrice Per Unit:\n     4.50",
         L"Product Information"},
        {L"LookupService", "p2",
         L"Service Name:\n     Cut\n\nAvailable Quantity:\n     0\n\nPrice Per Unit:\n     30.00",
         L"Service Information"},
    };
    for (const auto& c : cases) {
        // Queued before the button is pressed, because the picker opens during the press and these
        // steps have to run while it is up. An ASSERT that fails in here leaves the lambda, not
        // the test.
        driver.whenIdle([&] {
            auto* picker = dynamic_cast<marlIncrementalSearchDialog*>(driver.activeWindow());
            ASSERT_NE(picker, nullptr);
            driver.click(&picker->showAllButton);
            // Goods only for products, services only for services.
            ASSERT_EQ(picker->grid.sourceGetRowCount(), 1);
            marlString uid;
            picker->grid.getValueByColumnName(0, L"marluid", uid);
            EXPECT_EQ(narrow(uid), c.chosen);
            picker->grid.setSelectedRow(0);
            // Choosing the row leads to the information box, so its answer is queued before the
            // click on select.
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&picker->selectButton);
        });
        press(salon, c.button);
        ASSERT_NE(driver.lastPrompt(), nullptr);
        EXPECT_EQ(driver.lastPrompt()->text, c.text);
        EXPECT_EQ(driver.lastPrompt()->caption, c.title);
    }
}

TEST_F(SalonDashboardTest, LookUpACustomerOpensThatCustomersHistory) {
    execute("INSERT INTO Customer (marluid, Name, FirstName, LastName, isActive, locationid) VALUES "
            "('c1','Ann Lee','Ann','Lee','Y','1')");
    marlFrame frame;
    ASSERT_EQ(frame.showFrame(), 1);
    App_Dashboard_Salon salon;
    frame.getContentPanel()->addColumn(marlTablePanel::FILL, -1);
    frame.getContentPanel()->addRow(marlTablePanel::FILL, -1);
    frame.getContentPanel()->addComponent(&salon, 0, 0, 1, 1, -1);
    std::string reportCustomer;
    driver.whenIdle([&] {
        auto* picker = dynamic_cast<marlIncrementalSearchDialog*>(driver.activeWindow());
        ASSERT_NE(picker, nullptr);
        driver.click(&picker->showAllButton);
        ASSERT_EQ(picker->grid.sourceGetRowCount(), 1);
        picker->grid.setSelectedRow(0);
        // Nested because the report opens as a result of the click on select below; its steps must
        // be waiting by then.
        driver.whenIdle([&] {
            auto* report = dynamic_cast<App_CustomerHistoryReport*>(driver.activeWindow());
            ASSERT_NE(report, nullptr);
            // Copied out while the report is still open; the check after the press then works on
            // the copy.
            reportCustomer = narrow(report->customerId());
            driver.click(&report->closeButton());
        });
        driver.click(&picker->selectButton);
    });
    press(salon, L"LookupCustomer");
    EXPECT_EQ(reportCustomer, "c1");
    // The dashboard keeps the chosen customer after the report has been closed.
    EXPECT_EQ(narrow(salon.lookedUpCustomerId()), "c1");
}

// The booking dialog keeps the telephone on every row it books: a number typed stays, and an empty
// field takes the chosen customer's.
TEST_F(SalonDashboardTest, TheTelephoneOfTheBookingDialogIsStoredOnEachServiceBooked) {
    execute(
        "INSERT INTO Customer (marluid, Name, FirstName, LastName, Telephone, isactive, locationid) VALUES "
        "('C5', 'Kim Lee', 'Kim', 'Lee', '555-0142', 'Y', '1')");
    execute("INSERT INTO Category (marluid, Name, categorytype, isactive, locationid) VALUES "
            "('K1', 'Hair', 'STOCK', 'Y', '1')");
    execute(
        "INSERT INTO Product (marluid, Name, Sku, CategoryID, IsServiceProduct, ServiceDuration, isactive, "
        "locationid) VALUES ('P1', 'Dye', 'DYE', 'K1', 'Y', 30, 'Y', '1'), "
        "('P2', 'Wash', 'WASH', 'K1', 'Y', 15, 'Y', '1')");
    // Installs the hook through which the double click on the scheduler reaches the booking
    // dialog; it is cleared again after the booking.
    registerAppointmentForms();
    marlFrame frame;
    ASSERT_EQ(frame.showFrame(), 1);
    App_Dashboard_Salon salon;
    frame.getContentPanel()->addColumn(marlTablePanel::FILL, -1);
    frame.getContentPanel()->addRow(marlTablePanel::FILL, -1);
    frame.getContentPanel()->addComponent(&salon, 0, 0, 1, 1, -1);
    // The day is chosen and drawn, and waiting events are handled, before the scheduler is
    // double-clicked.
    chooseDay(salon, kTuesday);
    frame.repaint();
    driver.pump();

    // Picks the one customer in the table through the dialog's own picker. It is used twice, once
    // with the telephone field empty and once with a typed number in it.
    auto chooseCustomer = [&](AppointmentDialog& dialog) {
        driver.whenIdle([&] {
            auto* picker = dynamic_cast<marlIncrementalSearchDialog*>(driver.activeWindow());
            ASSERT_NE(picker, nullptr);
            driver.click(&picker->showAllButton);
            ASSERT_EQ(picker->grid.sourceGetRowCount(), 1);
            picker->grid.setSelectedRow(0);
            driver.click(&picker->selectButton);
        });
        driver.click(&dialog.selectCustomerButton());
    };
    // Clicks the service at the index and accepts the input form that opens, without changing its
    // values. Grid buttons are clicked by position, at the middle of their hit rectangle.
    auto addService = [&](AppointmentDialog& dialog, int index) {
        driver.whenIdle([&] {
            auto* form = dynamic_cast<marlGeneralInputDialog*>(driver.activeWindow());
            ASSERT_NE(form, nullptr);
            driver.click(const_cast<marlButton*>(&form->getOkButton()));
        });
        const marlRect r = dialog.servicesGrid().getButton(index)->hitRect;
        driver.clickAt(dialog.servicesGrid().getOwnerWindow(), r.getX() + r.getWidth() / 2,
                       r.getY() + r.getHeight() / 2);
    };
    driver.whenIdle([&] {
        auto* dialog = dynamic_cast<AppointmentDialog*>(driver.activeWindow());
        ASSERT_NE(dialog, nullptr);
        chooseCustomer(*dialog);
        EXPECT_EQ(narrow(dialog->telephoneField().getText()), "555-0142");
        // A number other than the customer's, so the second choice of the same customer would show
        // if it overwrote the field.
        dialog->telephoneField().setText(L"555-0199");
        chooseCustomer(*dialog);
        EXPECT_EQ(narrow(dialog->telephoneField().getText()), "555-0199");
        // The fields take no more than their columns hold, so a strict server stores the booking.
        for (marlTextField* field : {&dialog->telephoneField(), &dialog->commentField()}) {
            const std::string before = narrow(field->getText());
            field->setText(L"");
            driver.click(field);
            // 70 characters exceed both limits, so the lengths left, 20 and 60, are the fields'
            // own. The earlier text is put back because the telephone is checked in the stored
            // rows.
            driver.typeText(std::wstring(70, L'7'));
            EXPECT_EQ(field->getText().length(), field == &dialog->telephoneField() ? 20 : 60);
            field->setText(marlString::fromUtf8(before));
        }
        const marlRect r = dialog->categoriesGrid().getButton(0)->hitRect;
        driver.clickAt(dialog->categoriesGrid().getOwnerWindow(), r.getX() + r.getWidth() / 2,
                       r.getY() + r.getHeight() / 2);
        // Both services belong to the one category, and they appear after its button is clicked.
        ASSERT_EQ(dialog->servicesGrid().getButtonCount(), 2);
        addService(*dialog, 0);
        addService(*dialog, 1);
        ASSERT_EQ(dialog->getSelectedServices().size(), 2u);
        driver.click(&dialog->okButton());
    });
    // Starts the whole exchange queued above: the dialog opens, is filled in and is accepted
    // before this call returns.
    driver.doubleClick(&salon.scheduler());
    setAppointmentFormsHook(nullptr);

    std::string rows;
    for (const auto& row :
         query("SELECT ServiceName, CustomerID, Telephone FROM Appointment ORDER BY ServiceName"))
        rows += row[0] + "|" + row[1] + "|" + row[2] + " ";
    // One row for each service, sorted by name, with the typed number and not the customer's
    // 555-0142.
    EXPECT_EQ(rows, "Dye|C5|555-0199 Wash|C5|555-0199 ");
}

} // namespace
