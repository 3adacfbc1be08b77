// The request form's checks in their order, the salon dashboard keeping or booking a new request,
// and the waiting list's booking, edit, edit-and-book and delete, with their failures.
#include "App_Dashboard_Salon.h"
#include "App_SaleDialog.h"
#include "App_SalonAppointments.h"
#include "AppointmentRequestDialog.h"
#include "AppointmentRequestRecord.h"
#include "MemoryGridSelectionDialog.h"
#include "ModulesStartup.h"
#include "RequestedAppointmentsDialog.h"
#include "SalesStartup.h"
#include "SalonTestFixture.h"
#include "ShellSlots.h"
#include "ShellStartupSteps.h"
#include "TestWallClock.h"
#include "marlApplication.h"
#include "marlIncrementalSearchDialog.h"
#include "marlTablePanel.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::MessageBoxAnswer;

// Shared set-up for the request tests: one stylist and one service to choose. Forms run modally,
// so a test queues its steps with driver.whenIdle before the call that opens the window, and reads
// the results once that call has returned. The helpers below run inside such callbacks.
class RequestsTest : public SalonTest {
protected:
    void SetUp() override {
        SalonTest::SetUp();
        stylist = addStylist(L"Ann", L"Lee");
        // "Cut" is stored without a ServiceDuration. The length test relies on this: choosing it
        // has to leave the length at 15.
        execute("INSERT INTO Product (marluid, Name, IsServiceProduct, locationid, isactive) VALUES "
                "('p1', 'Cut', 'Y', '1', 'Y')");
    }
    // Inside the pick list: chooses the first slot and answers the question.
    void pickFirstSlot(MessageBoxAnswer answer) {
        // An ASSERT here ends only this helper, not the test that called it. A wrong window
        // therefore shows up as a failure here, followed by whatever the caller does next.
        auto* list = dynamic_cast<MemoryGridSelectionDialog*>(driver.activeWindow());
        ASSERT_NE(list, nullptr);
        list->list().setSelectedRow(0);
        // Answers are queued before the click, because the question opens while the click is still
        // being handled.
        driver.answerNextMessageBox(answer);
        // Only Yes leads to a second box, the confirmation, so No queues one answer and Yes queues
        // two.
        if (answer == MessageBoxAnswer::Yes)
            driver.answerNextMessageBox(MessageBoxAnswer::Ok); // "Appointment booked successfully"
        driver.click(&list->selectButton());
    }
    // Fills the open form so that a slot exists tomorrow at 09:00 (or, with no window, none).
    void fillForm(AppointmentRequestDialog& form, bool withWindow) {
        // The customer is set through the form's members, without the search dialog. "C9" has no
        // Customer row here, so the telephone stays empty unless a test fills it.
        form.customerId = L"C9";
        form.customerName = L"Di Fox";
        // From and to are the same day, so the search covers tomorrow alone.
        form.fromDateSelector.setDate(day(1));
        form.toDateSelector.setDate(day(1));
        // The window limits where an appointment may start, its end excluded: with starts a
        // quarter of an hour apart, 0900 to 0915 leaves the single start 0900. That is why picking
        // the first slot gives a known time.
        if (withWindow) {
            form.fromTimeSelector.setTime(L"0900");
            form.toTimeSelector.setTime(L"0915");
        }
        // The padding is deliberate: the stored note is expected to be "Trim", which shows that
        // the form trims it.
        form.noteField.setText(L"  Trim  ");
        form.stylistBox.selectItemByKey(stylist);
    }
    std::string requests() const {
        // Rows come in order of creation, so a request edited in place keeps its position in the
        // text. Each row ends in a blank, hence the trailing blank in the expected strings: "Di
        // Fox||Trim|Trim " is one row with no telephone.
        std::string out;
        for (const auto& row : query("SELECT CustomerName, Telephone, RequestedService, Note FROM "
                                     "AppointmentRequest ORDER BY CreatedDate, NativeID"))
            out += row[0] + "|" + row[1] + "|" + row[2] + "|" + row[3] + " ";
        return out;
    }
    marlString stylist;
};

TEST_F(RequestsTest, TheFormChecksInOrderAndHandsBackWhatItRead) {
    struct Case {
        const char* name;
        const wchar_t* customer;
        const wchar_t* note;
        const wchar_t* service;
        const wchar_t* length;
        const char* message;
    };
    // The rows fix the order of the checks. The second lacks customer, note and length at once and
    // still gets the customer message; the third shows that a note of blanks counts as none; the
    // fourth passes both earlier checks and fails on the length 0.
    const Case cases[] = {
        {"no customer", L"", L"Trim", L"", L"30", "Please select/enter a customer"},
        {"no customer before no note", L"", L"", L"", L"0", "Please select/enter a customer"},
        {"no note and no service", L"C1", L"   ", L"", L"30", "Please enter a note, or select a service"},
        {"no length", L"C1", L"Trim", L"", L"0", "Please enter the appointment length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppointmentRequestDialog form;
        form.customerId = c.customer;
        driver.whenIdle([&] {
            form.noteField.setText(c.note);
            form.serviceBox.selectItemByKey(c.service);
            form.lengthSpinner.setValue(c.length);
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&form.okButton);
            EXPECT_EQ(lastText(), c.message);
            EXPECT_EQ(narrow(marlString(driver.lastPrompt()->caption.c_str())), "");
            // A refusal leaves the form open for correction, so Cancel is needed to let showModal
            // return.
            EXPECT_NE(driver.findWindow(L"Appointment Request - Waiting list"), nullptr);
            driver.click(&form.cancelButton);
        });
        form.showModal(&frame);
        EXPECT_EQ(form.acceptedFlag, 0);
    }

    // A service and no note: the note takes the service; no slot in the window, so it ends accepted.
    AppointmentRequestDialog form;
    // This time the values are set as members before the form opens, as for a stored request, and
    // the first checks in the callback show that the stylist and service boxes have picked them
    // up.
    form.customerId = L"C1";
    form.customerName = L"Bo";
    form.stylistId = stylist;
    form.service = L"Cut";
    driver.whenIdle([&] {
        EXPECT_EQ(narrow(form.stylistBox.getSelectedKey()), narrow(stylist));
        EXPECT_EQ(narrow(form.serviceBox.getSelectedKey()), "Cut");
        EXPECT_EQ(form.customerField.isEnabled(), 0);
        // The telephone is trimmed as it is read, so " 555 " comes back as "555".
        form.telephoneField.setText(L" 555 ");
        driver.click(&form.okButton);
    });
    form.showModal(&frame);
    EXPECT_EQ(form.acceptedFlag, 1);
    // Accepted and booked are separate results: accepted with booked 0 means there is a request to
    // keep, while booked 1 means an appointment was made from the form.
    EXPECT_EQ(form.booked, 0);
    EXPECT_EQ(narrow(form.note), "Cut");
    EXPECT_EQ(narrow(form.telephone), "555");
    // Only the stylist's key was given; the form supplies the name that belongs to it.
    EXPECT_EQ(narrow(form.stylistName), "Ann Lee");
    // "0000" is what an unset time reads as. The same value in both times marks a request without
    // a window, as in Bea's row further down.
    EXPECT_EQ(narrow(form.fromTime), "0000");
    EXPECT_EQ(form.length, 15);
}

// The request takes the stylist's full name (40 and 40 letters) and the customer's name (80) cut to
// the 50 characters of their columns, which a server would refuse longer.
TEST_F(RequestsTest, ARequestTakesTheStylistsAndTheCustomersNamesCutToTheirColumns) {
    // Letters outside ASCII take two bytes each in UTF-8, so a cut that counted bytes would give
    // another result than one that counts characters. The customer's 80 characters become 40 of
    // the first letter and 10 of the second.
    const std::wstring first(40, L'\u00e9');
    const std::wstring last(40, L'\u00fc');
    const marlString longStylist = addStylist(first.c_str(), last.c_str());
    // The hook fetched from shellSlots below is installed by this call, so it has to come first.
    setModulesHooks();
    driver.whenIdle([&] {
        auto* form = dynamic_cast<AppointmentRequestDialog*>(driver.activeWindow());
        ASSERT_NE(form, nullptr);
        fillForm(*form, false);
        form->customerName = marlString((first + last).c_str());
        form->stylistBox.selectItemByKey(longStylist);
        driver.click(&form->okButton);
    });
    AppointmentRequestRecord request;
    // The form is reached through its slot, as the shell reaches it, and a return of 1 hands back
    // a filled record. The record is compared directly; this test doesn't save it.
    ASSERT_EQ(shellSlots().appointmentRequestForm.get()(&frame, request), 1);
    EXPECT_EQ(request.CustomerName.str(), (first + last).substr(0, 50));
    // The blank between the names counts too: 40 letters, the blank and 9 letters of the last name
    // make 50.
    EXPECT_EQ(request.StylistName.str(), (first + L" " + last).substr(0, 50));
}

TEST_F(RequestsTest, TheDashboardKeepsAnUnbookedRequestWithTheUserAndStoresNothingForABookedOne) {
    // Both slots are emptied first so that the count taken next is that of a dashboard without the
    // two request buttons, whatever an earlier test installed.
    shellSlots().appointmentRequestForm.set(nullptr);
    shellSlots().requestedAppointments.set(nullptr);
    // A dashboard decides on its buttons from the slots filled when it is built, so this one is
    // used for the count alone and a new one is built after the hooks are set.
    const int without = App_Dashboard_Salon().buttons().getButtonCount();
    setModulesHooks();
    // The start-up step's other hooks: the cellular forms and the admin panel's "Ship Order".
    EXPECT_TRUE(shellSlots().airtimePaymentForm.get());
    EXPECT_TRUE(shellSlots().repairOrderForm.get());
    EXPECT_NE(findAdminScreen(L"App_OrderFullfilmentDialog"), nullptr);
    // The user's id "E42" is expected in the stored request's EmployeeID.
    marlApplication::getInstance().setLoggedInUser(L"E42", L"clerk");
    App_Dashboard_Salon dashboard;
    EXPECT_EQ(dashboard.buttons().getButtonCount(), without + 2);
    frame.getContentPanel()->addColumn(marlTablePanel::FILL, -1);
    frame.getContentPanel()->addRow(marlTablePanel::FILL, -1);
    frame.getContentPanel()->addComponent(&dashboard, 0, 0, 1, 1, -1);
    // Raises the event a pressed button would raise. The event carries the button bar's id as its
    // source and the button's name as its text.
    auto press = [&](const wchar_t* name) {
        ActionEvent event;
        event.setSourceId(dashboard.buttons().getId());
        event.setActionText1(name);
        dashboard.buttons().fireActionEvent(event);
    };

    // Queued before the press, which returns only when the form has closed.
    driver.whenIdle([&] {
        auto* form = dynamic_cast<AppointmentRequestDialog*>(driver.activeWindow());
        ASSERT_NE(form, nullptr);
        fillForm(*form, false);
        driver.click(&form->okButton);
    });
    press(L"RequestAppointment");
    // No service was chosen, so RequestedService holds the note's text as well: the third and
    // fourth values are both "Trim".
    EXPECT_EQ(requests(), "Di Fox||Trim|Trim ");
    EXPECT_EQ(queryValue("SELECT EmployeeID FROM AppointmentRequest"), "E42");
    EXPECT_EQ(queryValue("SELECT StylistName FROM AppointmentRequest"), "Ann Lee");

    driver.whenIdle([&] {
        auto* form = dynamic_cast<AppointmentRequestDialog*>(driver.activeWindow());
        ASSERT_NE(form, nullptr);
        fillForm(*form, true);
        // Nested because the pick list opens from inside the form's OK click: the inner callback
        // must be waiting before that click, and the outer one is still running when the list
        // appears.
        driver.whenIdle([&] { pickFirstSlot(MessageBoxAnswer::Yes); });
        driver.click(&form->okButton);
    });
    press(L"RequestAppointment");
    EXPECT_EQ(lastText(), "Appointment booked successfully");
    // The one request is the row from the first press. The booked one went straight to Appointment
    // and left no request behind.
    EXPECT_EQ(countRows("AppointmentRequest"), 1);
    EXPECT_EQ(countRows("Appointment"), 1);
    // The application object is a singleton and outlives the test, so the user is cleared for the
    // tests that follow.
    marlApplication::getInstance().setLoggedInUser(marlString(), marlString());
}

// A number typed on the form stays, an empty one takes the chosen customer's, and the appointment
// booked from the form stores it.
TEST_F(RequestsTest, TheTelephoneComesFromTheCustomerWhenEmptyAndIsStoredOnTheBooking) {
    execute(
        "INSERT INTO Customer (marluid, Name, FirstName, LastName, Telephone, isactive, locationid) VALUES "
        "('C5', 'Kim Lee', 'Kim', 'Lee', '555-0142', 'Y', '1')");
    AppointmentRequestDialog form;
    // Picks the customer through the search dialog. It can run twice on the same open form, which
    // is how the test compares an empty telephone field with a filled one.
    auto chooseCustomer = [&] {
        driver.whenIdle([&] {
            auto* picker = dynamic_cast<marlIncrementalSearchDialog*>(driver.activeWindow());
            ASSERT_NE(picker, nullptr);
            driver.click(&picker->showAllButton);
            // One customer exists in this test, so row 0 is certain to be C5. Another Customer row
            // in the fixture would stop the test here.
            ASSERT_EQ(picker->grid.sourceGetRowCount(), 1);
            picker->grid.setSelectedRow(0);
            driver.click(&picker->selectButton);
        });
        driver.click(&form.customerButton);
    };
    driver.whenIdle([&] {
        fillForm(form, true);
        // The form starts with customer C9 and no telephone, so this choice replaces the id and
        // fills in 555-0142.
        chooseCustomer();
        EXPECT_EQ(narrow(form.customerId), "C5");
        EXPECT_EQ(narrow(form.telephoneField.getText()), "555-0142");
        // The typed number differs from the customer's, so choosing the same customer again shows
        // whether the field is overwritten.
        form.telephoneField.setText(L"555-0199");
        chooseCustomer();
        EXPECT_EQ(narrow(form.telephoneField.getText()), "555-0199");
        driver.whenIdle([&] { pickFirstSlot(MessageBoxAnswer::Yes); });
        driver.click(&form.okButton);
    });
    form.showModal(&frame);
    EXPECT_EQ(form.booked, 1);
    // The appointment takes the number from the form, 555-0199, and not the 555-0142 of the
    // Customer row.
    EXPECT_EQ(queryValue("SELECT CustomerID || '|' || Telephone FROM Appointment"), "C5|555-0199");
}

// Choosing a service sets the length to its duration; the user may change it afterwards, a
// service without a duration leaves it, and a reopened request keeps its own.
TEST_F(RequestsTest, AChosenServiceSetsTheLengthToItsDuration) {
    execute("INSERT INTO Product (marluid, Name, IsServiceProduct, ServiceDuration, locationid, isactive) "
            "VALUES ('p2', 'Haircut', 'Y', 30, '1', 'Y')");
    // An empty chosen or typedLength means that step is skipped. In the last row the stored length
    // 45 differs from Haircut's 30, so it shows that opening a form with a service already set
    // doesn't apply the duration; only a choice by the user does.
    const struct {
        const char* name;
        const wchar_t* storedService;
        int storedLength;
        const wchar_t* chosen;
        const wchar_t* typedLength;
        int length;
    } cases[] = {
        {"a service chosen", L"", 15, L"Haircut", L"", 30},
        {"changed afterwards", L"", 15, L"Haircut", L"45", 45},
        {"a service without a duration", L"", 15, L"Cut", L"", 15},
        {"a reopened request", L"Haircut", 45, L"", L"", 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppointmentRequestDialog form;
        form.customerId = L"C1";
        form.customerName = L"Bo";
        form.service = c.storedService;
        form.length = c.storedLength;
        driver.whenIdle([&] {
            form.noteField.setText(L"Trim");
            if (*c.chosen)
                form.serviceBox.selectItemByKey(c.chosen);
            // The length is typed after the service is chosen. The other way round, the service's
            // 30 would replace the typed 45.
            if (*c.typedLength)
                form.lengthSpinner.setValue(c.typedLength);
            driver.click(&form.okButton);
        });
        form.showModal(&frame);
        // No time window is set, so OK accepts the form without a pick list to answer.
        EXPECT_EQ(form.acceptedFlag, 1);
        EXPECT_EQ(form.length, c.length);
    }
}

// Adds three requests for the list to show, in rows 0, 1 and 2. Al has a window with one start at
// 0900, Bea has the stylist but no window, and Cal has a window but no stylist. The tests select
// by row number, so the order of these calls matters.
class WaitingListTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        first = addRequest(L"Al", stylist, L"0900", L"0915", 15);
        second = addRequest(L"Bea", stylist, L"0000", L"0000", 15);
        third = addRequest(L"Cal", marlString(), L"1000", L"1015", 15);
    }
    // Opens the list, runs the steps inside it and closes it. A failed ASSERT inside the steps
    // leaves only the steps, so the close button is still clicked and showModal can return.
    void runList(std::function<void(RequestedAppointmentsDialog&)> steps) {
        RequestedAppointmentsDialog list;
        driver.whenIdle([&] {
            steps(list);
            driver.click(&list.closeButton);
        });
        list.showModal(&frame);
    }
    // Counts the grid's rows and not the table's, so a test can tell whether the open list was
    // refreshed. The table is checked separately through requests().
    int64_t rowCount(RequestedAppointmentsDialog& list) { return list.grid.sourceGetRowCount(); }
    marlString first, second, third;
};

TEST_F(WaitingListTest, BookingARequestTakesItOffTheListAndADeclinedOneStays) {
    runList([&](RequestedAppointmentsDialog& list) {
        list.grid.setSelectedRow(0);
        // Answering No to the question books nothing, so all three rows must still be listed.
        driver.whenIdle([&] { pickFirstSlot(MessageBoxAnswer::No); });
        driver.click(&list.slotsButton);
        EXPECT_EQ(rowCount(list), 3);
        list.grid.setSelectedRow(0);
        driver.whenIdle([&] { pickFirstSlot(MessageBoxAnswer::Yes); });
        driver.click(&list.slotsButton);
        EXPECT_EQ(lastText(), "Appointment booked successfully");
        // Bea moving up to row 0 shows that it was Al's row that went, not just that one row is
        // missing.
        EXPECT_EQ(rowCount(list), 2);
        marlString name;
        list.grid.getValueByColumnName(0, L"CustomerName", name);
        EXPECT_EQ(narrow(name), "Bea");
    });
    EXPECT_EQ(requests(), "Bea|555-0100|Colour|Colour Cal|555-0100|Colour|Colour ");
    // "id-Al" is the customer id on Al's request, carried over to the appointment.
    EXPECT_EQ(queryValue("SELECT CustomerID FROM Appointment"), "id-Al");
}

TEST_F(WaitingListTest, AnEditIsWrittenInPlaceAndABookingFromTheEditFormRemovesTheRequest) {
    runList([&](RequestedAppointmentsDialog& list) {
        // Bea's window has no slot: the edit is saved and keeps its place.
        list.grid.setSelectedRow(1);
        driver.whenIdle([&] {
            auto* form = dynamic_cast<AppointmentRequestDialog*>(driver.activeWindow());
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(narrow(form->noteField.getText()), "Colour");
            form->telephoneField.setText(L"555-0222");
            // Changes the service alone. The note keeps its old "Colour", since the service fills
            // the note only when that is empty.
            form->serviceBox.selectItemByKey(L"Cut");
            driver.click(&form->okButton);
        });
        driver.click(&list.editButton);
        // Al's request booked from inside its form.
        list.grid.setSelectedRow(0);
        driver.whenIdle([&] {
            auto* form = dynamic_cast<AppointmentRequestDialog*>(driver.activeWindow());
            ASSERT_NE(form, nullptr);
            // Al's window has a slot, so OK on the edit form leads to the pick list. Booking there
            // removes the request instead of saving the edit.
            driver.whenIdle([&] { pickFirstSlot(MessageBoxAnswer::Yes); });
            driver.click(&form->okButton);
        });
        driver.click(&list.editButton);
        EXPECT_EQ(rowCount(list), 2);
    });
    // Bea still stands before Cal although her row was the one written, and both changed values
    // are in the table.
    EXPECT_EQ(requests(), "Bea|555-0222|Cut|Colour Cal|555-0100|Colour|Colour ");
    EXPECT_EQ(countRows("Appointment"), 1);
}

TEST_F(WaitingListTest, DeleteAsksFirstAndFailuresLeaveTheRowsAsTheyWere) {
    // The trigger refuses updates only. Deleting still works in this test because the request's
    // row is really removed, unlike a reservation, which is only marked inactive.
    execute(
        "CREATE TRIGGER frozen BEFORE UPDATE ON AppointmentRequest BEGIN SELECT RAISE(ABORT, 'frozen'); END");
    runList([&](RequestedAppointmentsDialog& list) {
        // Row 2 is Cal. Deleting the last row leaves Al and Bea at rows 0 and 1 for the part that
        // follows.
        list.grid.setSelectedRow(2);
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        driver.click(&list.deleteButton);
        EXPECT_EQ(lastText(), "Are you sure you want to delete the selected request?");
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->caption.c_str())), "Confirm Deletion");
        EXPECT_EQ(rowCount(list), 3);
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.click(&list.deleteButton);
        EXPECT_EQ(rowCount(list), 2);

        // A refused update of the edited row.
        list.grid.setSelectedRow(1);
        driver.whenIdle([&] {
            auto* form = dynamic_cast<AppointmentRequestDialog*>(driver.activeWindow());
            ASSERT_NE(form, nullptr);
            form->telephoneField.setText(L"999");
            // This answer is for the error box, which the refused write brings up once the form
            // has been accepted. It has to be queued before OK.
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&form->okButton);
        });
        driver.click(&list.editButton);
        EXPECT_EQ(lastText(), "Error updating the selected appointment request");
        marlString phone;
        // The list must go on showing the stored number: a grid changed before the write succeeded
        // would show 999 here.
        list.grid.getValueByColumnName(1, L"Telephone", phone);
        EXPECT_EQ(narrow(phone), "555-0100");
    });
    EXPECT_EQ(requests(), "Al|555-0100|Colour|Colour Bea|555-0100|Colour|Colour ");
}

TEST_F(WaitingListTest, AnEmptyListWarnsForEachButton) {
    // With the rows gone before the list opens there is nothing to select, which is the one
    // condition all three buttons have to catch.
    execute("DELETE FROM AppointmentRequest");
    runList([&](RequestedAppointmentsDialog& list) {
        const std::pair<marlButton*, const char*> cases[] = {
            {&list.slotsButton, "Please select an appointment request first"},
            {&list.editButton, "Please select an appointment request your wish to edit"},
            {&list.deleteButton, "Please select an appointment request your wish to delete"},
        };
        for (const auto& [button, message] : cases) {
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(button);
            EXPECT_EQ(lastText(), message);
        }
    });
}

// A request naming a service books that service: the appointment keeps its length, and its
// checkout rings the service up at its price.
TEST_F(WaitingListTest, ABookedRequestCarriesItsServiceToTheCheckout) {
    // The checkout further down opens the sale dialog, so the sales side is set up before anything
    // is booked.
    installSalesLibrary();
    runStartupSteps();
    execute("INSERT INTO Product (marluid, Name, Sku, IsServiceProduct, ServiceDuration, Price, locationid, "
            "isactive) VALUES ('p2', 'Haircut', 'HC', 'Y', 30, 25, '1', 'Y')");
    // The id matches the one on Al's request, so the checkout finds a customer row for the
    // appointment.
    execute("INSERT INTO Customer (marluid, Name, FirstName, LastName, isactive, locationid) VALUES "
            "('id-Al', 'Al', 'Al', 'Day', 'Y', '1')");
    // Written straight to the table before the list opens, so the list reads a request for Haircut
    // at 30 minutes instead of the fixture's "Colour" at 15.
    execute("UPDATE AppointmentRequest SET RequestedService='Haircut', AppointmentLengthInMinutes=30 WHERE "
            "marluid='" +
            narrow(first) + "'");
    runList([&](RequestedAppointmentsDialog& list) {
        list.grid.setSelectedRow(0);
        driver.whenIdle([&] { pickFirstSlot(MessageBoxAnswer::Yes); });
        driver.click(&list.slotsButton);
    });
    const auto rows = query("SELECT marluid, ServiceID, ServiceName, AppointmentLengthInMinutes, "
                            "AppointmentTime FROM Appointment");
    ASSERT_EQ(rows.size(), 1u);
    // The request holds only the service's name; the booking resolves it to product p2. The start
    // is 0900 and the length 30 although the window ends at 0915, because the window limits the
    // start and not the end.
    EXPECT_EQ(rows[0][1] + "|" + rows[0][2] + "|" + rows[0][3] + "|" + rows[0][4], "p2|Haircut|30|0900");

    App_SalonAppointments salon(&frame);
    // The booking was made for tomorrow, so that day is shown before its checkout.
    salon.setShownDate(day(1));
    driver.whenIdle([&] {
        auto* sale = dynamic_cast<App_SaleDialog*>(driver.activeWindow());
        ASSERT_NE(sale, nullptr);
        int lines = 0;
        sale->cart.getItemCount(lines);
        // Nothing was added to the cart by the test: the one line comes from the appointment's
        // service.
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(sale->saveSale(0), 1);
        sale->session.discardChanges();
        // Closing as accepted ends the modal dialog and lets checkoutAppointment return 1.
        sale->closeAccepted();
    });
    EXPECT_EQ(salon.checkoutAppointment(L"Checkout", marlString::fromUtf8(rows[0][0]), L"id-Al", L"ACTIVE"),
              1);
    const auto sold = query("SELECT ProductID, UnitPrice FROM OrderDetail");
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_EQ(sold[0][0], "p2");
    // Compared as a number, so that "25" and "25.0" from the database both pass.
    EXPECT_DOUBLE_EQ(std::stod(sold[0][1]), 25.0);
}

// At 10:07 the list offers none of the morning's earlier starts nor any of yesterday's.
TEST_F(WaitingListTest, TheSlotListOffersNoTimeAlreadyPast) {
    TestWallClock clock;
    // Sets the time to 12 March 2031, 10:07, between two quarter hours, so the first start still
    // to come that day is 10:15.
    TestWallClock::setLocal(2031, 3, 12, 10, 7);
    execute("DELETE FROM AppointmentRequest");
    // With no schedule rows left, the expected times depend on the request's window and the clock
    // alone.
    execute("DELETE FROM EmployeeSchedule");
    AppointmentRequestRecord request;
    request.CustomerID = L"C4";
    request.CustomerName = L"Di";
    request.StylistID = stylist;
    request.Note = L"Trim";
    // The range runs from yesterday to tomorrow, so the one request covers a day wholly past, a
    // day partly past and a day wholly to come.
    request.FromDate = L"20310311";
    request.ToDate = L"20310313";
    request.FromTime = L"0900";
    request.ToTime = L"1030";
    request.AppointmentLengthInMinutes = 30;
    marlString error;
    ASSERT_EQ(request.save(error), 1) << narrow(error);
    std::string offered;
    runList([&](RequestedAppointmentsDialog& list) {
        list.grid.setSelectedRow(0);
        driver.whenIdle([&] {
            auto* slots = dynamic_cast<MemoryGridSelectionDialog*>(driver.activeWindow());
            ASSERT_NE(slots, nullptr);
            // Each slot is written as day of the month and time: the date 20310312 with time 1015
            // becomes "12/1015".
            for (int64_t row = 0; row < slots->list().sourceGetRowCount(); ++row)
                offered += narrow(slots->getValueByColumnName(row, L"Date").right(2)) + "/" +
                           narrow(slots->getValueByColumnName(row, L"Time")) + " ";
            // Escape leaves the pick list without choosing, so no appointment may result.
            driver.pressKey(0x1B);
        });
        driver.click(&list.slotsButton);
    });
    // Nothing is offered for the 11th. On the 12th the starts 0900 to 1000 are past and 1015
    // remains. The 13th has all six starts from 0900 to 1015. The window's end, 1030, is no start
    // itself, yet 1015 is offered although 30 minutes from there run to 1045.
    EXPECT_EQ(offered, "12/1015 13/0900 13/0915 13/0930 13/0945 13/1000 13/1015 ");
    EXPECT_EQ(countRows("Appointment"), 0);
}

} // namespace
