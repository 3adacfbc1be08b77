// The salon's answers to the day planner over a real database: bookings, the open-day rule,
// chains cancelled and deleted as one unit, links, status changes and moves, with the stored rows
// checked after each step.
#include "App_Dashboard_Salon.h"
#include "App_OrderPaymentsDialog.h"
#include "App_PaymentDialog.h"
#include "App_SaleDialog.h"
#include "App_SalonAppointments.h"
#include "GridButtonPress.h"
#include "ProductRecord.h"
#include "ReportViewerDialog.h"
#include "SalesStartup.h"
#include "SearchDialogs.h"
#include "ShellStartupSteps.h"
#include "ShellTestFixture.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using platform::MessageBoxAnswer;

// Drives App_SalonAppointments over a real database and reads the rows back with plain SQL. Many
// calls open modal windows or message boxes and return only after these close, so a test queues
// its answers and idle handlers on the driver before making the call. The helpers book single
// appointments or a linked chain, fill the tables a sale needs, and operate the sale and payment
// screens from such handlers.
class SalonAppointmentsTest : public ShellDatabaseTest {
protected:
    // The base fixture comes first, because the frame and the bookings build on it. Showing today
    // makes the day an open one, on which booking and checkout are allowed.
    void SetUp() override {
        ShellDatabaseTest::SetUp();
        ASSERT_EQ(frame.showFrame(), 1);
        getTodayDate(today);
        salon.setShownDate(today);
    }

    // An ACTIVE 09:00 appointment of 30 minutes for the stylist; its key.
    marlString book(const wchar_t* customer, int hour = 9, const wchar_t* stylist = L"S1") {
        marlString uid;
        marlString error;
        // The start is hour:00 and the end hour:30, so book(L"B", 10) covers 10:00 to 10:30. On
        // failure the error text is printed with the expectation.
        EXPECT_EQ(salon.bookAppointment(today, stylist, L"C1", customer, L"P1", L"Cut", L"", L"", hour, 0,
                                        hour, 30, L"ACTIVE", uid, error),
                  1)
            << narrow(error);
        return uid;
    }
    // A chain: head A with B and C linked to it.
    void bookChain() {
        // A booking is stored without a link, so the links are written by SQL. Both members point
        // straight at the head and not at each other. A second call books three more rows and
        // makes a, b and c name the new chain.
        a = book(L"A", 9);
        b = book(L"B", 10);
        c = book(L"C", 11);
        execute("UPDATE Appointment SET LinkedToAppointmentID='" + narrow(a) + "' WHERE marluid IN ('" +
                narrow(b) + "','" + narrow(c) + "')");
    }
    // The name is pasted into the SELECT as it stands, so any SQL expression over the row would
    // work as well as a column.
    std::string column(const marlString& uid, const std::string& name) const {
        return queryValue("SELECT " + name + " FROM Appointment WHERE marluid='" + narrow(uid) + "'");
    }
    // Gives one "name:status " entry per row in name order, for example "A:ACTIVE B:CANCELLED ".
    // The trailing space belongs to the result, so expected texts must end with it too.
    std::string statuses() const {
        std::string out;
        for (const auto& row : query("SELECT Name, AppointmentStatus FROM Appointment ORDER BY Name"))
            out += row[0] + ":" + row[1] + " ";
        return out;
    }
    // The sales screen, customer C1 and the service products P1 to P4.
    void stockServices() {
        // A checkout opens the sales screen, so the sales library and the startup steps are in
        // place before any record is added.
        installSalesLibrary();
        runStartupSteps();
        // C1 and P1 are the customer and service that book() writes into each appointment, so
        // these keys must stay the same in both places.
        execute("INSERT INTO Customer (marluid, Name, FirstName, LastName, isactive, locationid) VALUES "
                "('C1','Cy Low','Cy','Low','Y','1')");
        execute("INSERT INTO Product (marluid, Name, Sku, IsServiceProduct, Price, isActive, locationid) "
                "VALUES ('P1','Cut','CUT','Y',25,'Y','1'),('P2','Dye','DYE','Y',40,'Y','1'),"
                "('P3','Wash','WASH','Y',10,'Y','1'),('P4','Trim','TRIM','Y',15,'Y','1')");
    }
    // The next sale screen stores its sale or not, then closes accepted or cancelled.
    void ringUp(bool store, bool accept) {
        // Only queues the handler, so this helper must be called before the checkout that opens
        // the screen. The flags are captured by value because the handler runs after ringUp has
        // returned.
        driver.whenIdle([this, store, accept] {
            auto* sale = dynamic_cast<App_SaleDialog*>(driver.activeWindow());
            ASSERT_NE(sale, nullptr);
            if (store) {
                EXPECT_EQ(sale->saveSale(0), 1);
            }
            // Comes after the save, so an order already stored stays in the table and just the
            // state of the screen is dropped.
            sale->session.discardChanges();
            if (accept)
                sale->closeAccepted();
            else
                sale->closeCancelled();
        });
    }
    // The next sale screen is settled with the total paid in cash, then closed.
    void payInCash() {
        // Works through three nested windows: sale, payments, single payment. Each handler is
        // queued before the call that opens its window, because that call does not return until
        // the window has closed.
        driver.whenIdle([this] {
            auto* sale = dynamic_cast<App_SaleDialog*>(driver.activeWindow());
            ASSERT_NE(sale, nullptr);
            answer({MessageBoxAnswer::Yes}); // "Settle order?"
            driver.whenIdle([this] {
                auto* payments = dynamic_cast<App_OrderPaymentsDialog*>(driver.findWindow(L"Payments"));
                ASSERT_NE(payments, nullptr);
                // The total is read before any payment is entered and later typed in as the cash
                // amount, so the payment covers the order exactly.
                const marlString due = payments->totalDueValue.getCaption();
                // Stays at -1 if no payment method has the type Cash; the ASSERT after the loop
                // then stops the handler before a wrong row is used.
                int64_t cash = -1;
                for (int64_t r = 0; r < payments->grid.sourceGetRowCount(); ++r) {
                    marlString type;
                    payments->grid.getValueByColumnName(r, L"paymentmethodtype", type);
                    if (type.equalsIgnoreCaseChars(L"Cash"))
                        cash = r;
                }
                ASSERT_GE(cash, 0);
                // Queued ahead of enterPayment, which opens the entry window. The amount is
                // captured by value because the handler runs later.
                driver.whenIdle([this, due] {
                    auto* entry = dynamic_cast<App_PaymentDialog*>(driver.findWindow(L"Payment"));
                    ASSERT_NE(entry, nullptr);
                    driver.click(&entry->amountField);
                    driver.typeText(due.str());
                    driver.click(&entry->saveButton);
                });
                payments->enterPayment(cash);
                // Queued after the payment entry has finished and before the click on Save, which
                // brings up the receipt question.
                answer({MessageBoxAnswer::No}); // "Print receipt now?"
                driver.click(&payments->saveButton);
            });
            sale->pay();
            // Settling may already have closed the sale screen, so it is closed here only if it is
            // still open.
            if (!sale->isClosed())
                sale->closeAccepted();
        });
    }
    // The service lines the sale screen shows in the customer's history, sorted and joined by " ".
    static std::string serviceHistory(App_SaleDialog& sale) {
        // The names are sorted so that the result does not depend on the grid's own order. An
        // empty history gives an empty string.
        std::vector<std::string> names;
        for (int64_t r = 0; r < sale.serviceHistory.sourceGetRowCount(); ++r) {
            marlString name;
            sale.serviceHistory.getValueByColumnName(r, L"Name", name);
            names.push_back(narrow(name));
        }
        std::sort(names.begin(), names.end());
        std::string joined;
        for (const std::string& name : names)
            joined += (joined.empty() ? "" : " ") + name;
        return joined;
    }
    // Answers the boxes in order; every box must have been shown with its text.
    void answer(std::initializer_list<MessageBoxAnswer> answers) {
        for (MessageBoxAnswer each : answers)
            driver.answerNextMessageBox(each);
    }
    // The planner's extra menu entries for the appointment, joined by "|".
    std::string menuItems(const marlString& uid, const wchar_t* status = L"ACTIVE") {
        // The list starts with an entry of its own to show that getExtraMenuItems replaces the
        // content. If it only appended, the result would be "left over|Checkout" and not
        // "Checkout".
        std::vector<marlString> items{L"left over"};
        salon.getExtraMenuItems(items, uid, status);
        std::string joined;
        for (const marlString& item : items)
            joined += (joined.empty() ? "" : "|") + narrow(item);
        return joined;
    }
    // Returns an empty string if no box has been shown yet.
    std::string lastText() const {
        const auto* prompt = driver.lastPrompt();
        return prompt ? narrow(marlString(prompt->text.c_str())) : std::string();
    }

    // Declared before salon, which is built with its address; members are constructed in the order
    // of declaration and destroyed in reverse.
    marlFrame frame;
    App_SalonAppointments salon{&frame};
    marlString today;
    // The keys of the chain booked last: a is the head, b and c are its members.
    marlString a, b, c;
};

TEST_F(SalonAppointmentsTest, ABookingIsStoredUnlinkedAndAFailedOneOnlyFillsTheErrorText) {
    const marlString uid = book(L"Ann Lee");
    // The time is stored as four digits, hours and then minutes, with a leading zero: 9:00 becomes
    // "0900".
    EXPECT_EQ(column(uid, "AppointmentTime"), "0900");
    EXPECT_EQ(column(uid, "AppointmentLengthInMinutes"), "30");
    EXPECT_EQ(column(uid, "ScheduleeID"), "S1");
    EXPECT_EQ(column(uid, "AppointmentDate"), narrow(today));
    EXPECT_EQ(column(uid, "LinkedToAppointmentID"), "");

    // No length is refused by the record; the planner shows the text, so no box comes here.
    marlString other;
    marlString error;
    // Start and end are both 10:00, which gives a length of 0. The error text speaks of the length
    // although the date is not valid either.
    EXPECT_EQ(salon.bookAppointment(L"bad", L"S1", L"C1", L"Bo", L"P1", L"Cut", L"", L"", 10, 0, 10, 0,
                                    L"ACTIVE", other, error),
              0);
    EXPECT_EQ(narrow(error), "Appointment length must be in 15-minutes increment");
    EXPECT_TRUE(driver.shownPrompts().empty());
    // The refused booking left no row behind, so just the first one is counted.
    EXPECT_EQ(countRows("Appointment"), 1);
}

// Creating, editing, cancelling, deleting and checking out depend on the shown day being today or
// later. Moving to another date stays possible on a past day too.
TEST_F(SalonAppointmentsTest, APastDayCanOnlyMoveAndNothingIsOfferedForCheckout) {
    const marlString uid = book(L"Ann");
    // The three dates stand for a past day, today and a future day. Today is included because it
    // is the boundary and must count as open.
    struct Case {
        const wchar_t* date;
        int open;
    } cases[] = {{L"20000101", 0}, {today.c_str(), 1}, {L"20991231", 1}};
    for (const Case& each : cases) {
        salon.setShownDate(each.date);
        EXPECT_EQ(salon.canCreateAppointment(), each.open) << narrow(each.date);
        EXPECT_EQ(salon.canEditAppointment(), each.open);
        EXPECT_EQ(salon.canCancelAppointment(), each.open);
        EXPECT_EQ(salon.canDeleteAppointment(), each.open);
        EXPECT_EQ(salon.canMoveAppointmentDate(), 1);
        EXPECT_EQ(menuItems(uid), each.open ? "Checkout" : "");
        // A cancelled appointment is not offered for checkout even on an open day. The status is
        // matched regardless of case here, as it is given in mixed case.
        EXPECT_EQ(menuItems(uid, L"Cancelled"), "");
    }
}

// The chain is rung up on one pickup sale; it is checked out only once that sale is stored.
TEST_F(SalonAppointmentsTest, AChainIsCheckedOutOnceItsPickupSaleIsStored) {
    stockServices();
    bookChain();
    // A member cancelled on its own is not charged.
    const marlString x = book(L"X", 12);
    // D has the same customer but no link to the chain, so it must be left out of the sale and
    // keep its status.
    const marlString d = book(L"D", 13);
    // book() gives every appointment P1. Separate services for the members make it possible to
    // tell from the order lines which of them were charged.
    execute("UPDATE Appointment SET ServiceID='P2' WHERE marluid='" + narrow(b) + "'");
    execute("UPDATE Appointment SET ServiceID='P3' WHERE marluid='" + narrow(c) + "'");
    execute("UPDATE Appointment SET ServiceID='P4', AppointmentStatus='CANCELLED', LinkedToAppointmentID='" +
            narrow(a) + "' WHERE marluid='" + narrow(x) + "'");
    // Another menu entry than Checkout is answered with 0. No handler is queued for a sale screen
    // at this point, so none may open.
    EXPECT_EQ(salon.checkoutAppointment(L"Move Appointment", b, L"C1", L"ACTIVE"), 0);

    // The round without a stored sale has to come first, because the second one leaves the chain
    // checked out.
    for (bool store : {false, true}) {
        SCOPED_TRACE(store);
        driver.whenIdle([&] {
            auto* sale = dynamic_cast<App_SaleDialog*>(driver.activeWindow());
            ASSERT_NE(sale, nullptr);
            EXPECT_EQ(narrow(sale->session.orderType()), "Pickup");
            EXPECT_EQ(narrow(sale->session.customerId()), "C1");
            // A, B and C give one line each. The cancelled X is linked to the chain but not
            // charged, and D stands outside it.
            int lines = 0;
            sale->cart.getItemCount(lines);
            EXPECT_EQ(lines, 3);
            if (store) {
                EXPECT_EQ(sale->saveSale(0), 1);
            }
            sale->session.discardChanges();
            sale->closeCancelled();
        });
        // The screen is closed as cancelled in both rounds, so the result follows from whether a
        // sale was stored and not from how the screen was closed. Starting from member b still
        // takes the whole chain, and the entry's name is accepted in lower case.
        EXPECT_EQ(salon.checkoutAppointment(L"checkout", b, L"C1", L"ACTIVE"), store ? 1 : 0);
        EXPECT_EQ(statuses(), store ? "A:CHECKEDOUT B:CHECKEDOUT C:CHECKEDOUT D:ACTIVE X:CANCELLED "
                                    : "A:ACTIVE B:ACTIVE C:ACTIVE D:ACTIVE X:CANCELLED ");
        EXPECT_EQ(menuItems(a), store ? "" : "Checkout");
    }
    EXPECT_EQ(column(c, "IsCheckedOut"), "Y");
    EXPECT_EQ(column(d, "IsCheckedOut"), "N");
    EXPECT_EQ(queryValue("SELECT COUNT(*) FROM OrderHeader"), "1");
    // The order refers to the chain's head a, although the checkout was started from b.
    EXPECT_EQ(
        queryValue("SELECT OrderType || '|' || CustomerID || '|' || ReferenceID || '|' || ReferenceType "
                   "FROM OrderHeader"),
        "Pickup|C1|" + narrow(a) + "|APPOINTMENT");
    std::string products;
    for (const auto& row : query("SELECT ProductID FROM OrderDetail ORDER BY ProductID"))
        products += row[0] + " ";
    EXPECT_EQ(products, "P1 P2 P3 ");

    // A second checkout is refused with the way to the sale screen.
    answer({MessageBoxAnswer::Ok});
    // The refusal comes before any sale screen is opened, so a message box is all that has to be
    // answered.
    EXPECT_EQ(salon.checkoutAppointment(L"Checkout", c, L"C1", L"CHECKEDOUT"), 0);
    EXPECT_EQ(lastText(), "This appointment appears to have already been checked out, you can click the "
                          "\"Sale\" button to open the order creation screen if you wish to checkout a "
                          "customer's other purchases.");
}

// A member that cannot be marked leaves the whole chain as it was; the order stored then belongs to
// no later checkout, so only a sale stored on that checkout's screen checks the chain out.
TEST_F(SalonAppointmentsTest, AChainIsCheckedOutWholeAndOnlyByTheSaleOfThatCheckout) {
    stockServices();
    bookChain();
    // A record without a customer cannot be saved. This makes marking C fail while the sale itself
    // can still be stored.
    execute("UPDATE Appointment SET CustomerID='' WHERE marluid='" + narrow(c) + "'");
    answer({MessageBoxAnswer::Ok});
    ringUp(true, true);
    // The sale is stored here, but the checkout still returns 0. A and B must not stay marked when
    // C fails, so all three keep ACTIVE.
    EXPECT_EQ(salon.checkoutAppointment(L"Checkout", b, L"C1", L"ACTIVE"), 0);
    EXPECT_EQ(lastText(), "Customer ID is not set");
    EXPECT_EQ(statuses(), "A:ACTIVE B:ACTIVE C:ACTIVE ");
    EXPECT_EQ(queryValue("SELECT COUNT(*) FROM Appointment WHERE IsCheckedOut='Y'"), "0");

    execute("UPDATE Appointment SET CustomerID='C1' WHERE marluid='" + narrow(c) + "'");
    // The order of the failed checkout is still in the table. Neither way of closing a screen that
    // stored nothing may count that older order as this checkout's sale.
    for (bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        ringUp(false, accept);
        EXPECT_EQ(salon.checkoutAppointment(L"Checkout", b, L"C1", L"ACTIVE"), 0);
        EXPECT_EQ(statuses(), "A:ACTIVE B:ACTIVE C:ACTIVE ");
    }
    ringUp(true, true);
    EXPECT_EQ(salon.checkoutAppointment(L"Checkout", b, L"C1", L"ACTIVE"), 1);
    EXPECT_EQ(statuses(), "A:CHECKEDOUT B:CHECKEDOUT C:CHECKEDOUT ");
    // One order comes from the failed checkout and one from the successful one; the two rounds
    // between them stored none.
    EXPECT_EQ(countRows("OrderHeader"), 2);
    // The error about the customer is the only box of the test so far, so the later checkouts
    // asked nothing.
    EXPECT_EQ(driver.shownPrompts().size(), 1u);

    // Voiding the order of the failed checkout leaves the chain to the sale that stands for it.
    const auto orders = query("SELECT marluid FROM OrderHeader ORDER BY rowid");
    ASSERT_EQ(voidOrder(marlString::fromUtf8(orders[0][0])), 1);
    EXPECT_EQ(statuses(), "A:CHECKEDOUT B:CHECKEDOUT C:CHECKEDOUT ");
    // Voiding the order that stands for the chain frees all three appointments. They become BOOKED
    // and do not go back to the ACTIVE they had before.
    ASSERT_EQ(voidOrder(marlString::fromUtf8(orders[1][0])), 1);
    EXPECT_EQ(statuses(), "A:BOOKED B:BOOKED C:BOOKED ");
}

// Lookup Sale and Void Sale on a paid checkout book its chain again, Checkout is offered again
// and the customer's service history leaves the voided services out.
TEST_F(SalonAppointmentsTest, AVoidedCheckoutBooksItsChainAgain) {
    stockServices();
    bookChain();
    execute("UPDATE Appointment SET ServiceID='P2' WHERE marluid='" + narrow(b) + "'");
    execute("UPDATE Appointment SET ServiceID='P3' WHERE marluid='" + narrow(c) + "'");
    // Queued before the checkout, which opens the sale screen and waits for it.
    payInCash();
    ASSERT_EQ(salon.checkoutAppointment(L"Checkout", b, L"C1", L"ACTIVE"), 1);
    ASSERT_EQ(statuses(), "A:CHECKEDOUT B:CHECKEDOUT C:CHECKEDOUT ");
    const std::string order = queryValue("SELECT marluid FROM OrderHeader");
    ASSERT_EQ(queryValue("SELECT OrderStatus FROM OrderHeader"), "Settled");
    ASSERT_EQ(countRows("OrderPayment"), 1);
    // The void hands the cash back: the administrator, who holds the refund right, voids, in a
    // shift of his own.
    marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
    // Follows the change of user, so that the rights are determined for the administrator and not
    // for whoever was logged in before.
    invalidateUserRights();
    startShiftOf(L"0");

    // The stylist, so that the day shows the chain's blocks.
    execute("INSERT INTO Employee (marluid, FirstName, IsServiceStaff, isActive, locationid) VALUES "
            "('S1','Sue','Y','Y','1')");
    App_Dashboard_Salon dashboard;
    frame.getContentPanel()->addColumn(marlTablePanel::FILL, -1);
    frame.getContentPanel()->addRow(marlTablePanel::FILL, -1);
    frame.getContentPanel()->addComponent(&dashboard, 0, 0, 1, 1, -1);
    // The dashboard is created after the stylist has been added and loads the day with the chain's
    // three blocks on it.
    ASSERT_EQ(dashboard.scheduler().getAppointments().size(), 3u);
    std::string historyBefore;
    // The handler for the order picker queues the one for the sale screen before it presses
    // Select, since that press opens the sale. Everything inside runs during the LookupSale event
    // fired further down.
    driver.whenIdle([&] {
        auto* picker = dynamic_cast<OrderSearchDialog*>(driver.activeWindow());
        ASSERT_NE(picker, nullptr);
        ASSERT_EQ(picker->list().sourceGetRowCount(), 1);
        picker->list().setSelectedRow(0);
        driver.whenIdle([&] {
            auto* sale = dynamic_cast<App_SaleDialog*>(driver.activeWindow());
            ASSERT_NE(sale, nullptr);
            // The history is read before the void, so it can be compared with the one a new sale
            // shows later.
            historyBefore = serviceHistory(*sale);
            // "Void Sale", where the key is drawn.
            answer({MessageBoxAnswer::Yes}); // "Confirm Void"
            EXPECT_TRUE(pressGridButton(driver, sale, sale->commandGrid, App_SaleDialog::kVoid));
            sale->session.discardChanges();
            sale->closeCancelled();
        });
        driver.click(&picker->selectButton());
    });
    // The button press is delivered as an event that carries the button bar's id and the action
    // name. Both dialogs have closed by the time fireActionEvent returns, so the checks can follow
    // directly.
    ActionEvent lookUp;
    lookUp.setSourceId(dashboard.buttons().getId());
    lookUp.setActionText1(L"LookupSale");
    dashboard.buttons().fireActionEvent(lookUp);

    EXPECT_EQ(historyBefore, "Cut Dye Wash");
    EXPECT_EQ(queryValue("SELECT OrderStatus FROM OrderHeader WHERE marluid='" + order + "'"), "Voided");
    EXPECT_EQ(statuses(), "A:BOOKED B:BOOKED C:BOOKED ");
    // The status and the IsCheckedOut flag are stored separately, so both have to be reset for
    // each of the three rows.
    EXPECT_EQ(queryValue("SELECT COUNT(*) FROM Appointment WHERE IsCheckedOut='N'"), "3");
    EXPECT_EQ(menuItems(a), "Checkout");
    // The day shows the chain booked again at once, without Today pressed.
    std::string shown;
    // Read from the same dashboard without reloading it by hand, so the blocks must have been
    // refreshed as part of the lookup.
    for (const marlCalendarScheduler::Appointment& block : dashboard.scheduler().getAppointments())
        shown += narrow(block.status) + " ";
    EXPECT_EQ(shown, "BOOKED BOOKED BOOKED ");

    App_SaleDialog next{marlString()};
    next.prepareOrderOfType(L"Pickup", L"C1");
    // The starting text tells a handler that did not run apart from a history that is really
    // empty.
    std::string historyAfter = "not shown";
    driver.whenIdle([&] {
        next.setCustomer(L"C1");
        historyAfter = serviceHistory(next);
        next.session.discardChanges();
        next.closeCancelled();
    });
    next.showModal(&frame);
    EXPECT_EQ(historyAfter, "");

    // Checked out again, on a new sale.
    payInCash();
    // This time the checkout starts from the head and with the status BOOKED, which a void leaves
    // behind; that status must be accepted as well.
    ASSERT_EQ(salon.checkoutAppointment(L"Checkout", a, L"C1", L"BOOKED"), 1);
    EXPECT_EQ(statuses(), "A:CHECKEDOUT B:CHECKEDOUT C:CHECKEDOUT ");
}

// For a linked appointment there is a first question, whole chain or this one only, and a second
// one that confirms the whole chain. Just Yes to both touches the other members.
TEST_F(SalonAppointmentsTest, ChainsOfOneAndThreeAreCancelledAsTheUserChooses) {
    bookChain();
    const marlString d = book(L"D", 12);

    EXPECT_EQ(salon.cancelAppointment(d), 1); // a chain of one asks nothing
    EXPECT_EQ(statuses(), "A:ACTIVE B:ACTIVE C:ACTIVE D:CANCELLED ");

    answer({MessageBoxAnswer::No}); // this appointment only, chosen from a linked member
    EXPECT_EQ(salon.cancelAppointment(c), 1);
    EXPECT_EQ(statuses(), "A:ACTIVE B:ACTIVE C:CANCELLED D:CANCELLED ");

    answer({MessageBoxAnswer::Yes, MessageBoxAnswer::No}); // second thoughts: nothing changes
    EXPECT_EQ(salon.cancelAppointment(b), 0);
    // D asked nothing, C asked one question and B two, which makes three boxes so far.
    EXPECT_EQ(driver.shownPrompts().size(), 3u);
    EXPECT_EQ(statuses(), "A:ACTIVE B:ACTIVE C:CANCELLED D:CANCELLED ");

    answer({MessageBoxAnswer::Yes, MessageBoxAnswer::Yes}); // status CANCELLED asks the same
    // Setting the status to cancelled goes through the same questions as cancelAppointment, and
    // the lower-case text is stored as CANCELLED. C was cancelled before and stays so.
    EXPECT_EQ(salon.setAppointmentStatus(b, L"cancelled"), 1);
    EXPECT_EQ(statuses(), "A:CANCELLED B:CANCELLED C:CANCELLED D:CANCELLED ");
    // Index 3 is the fourth box, the first one shown by the setAppointmentStatus call above.
    EXPECT_EQ(
        driver.shownPrompts()[3].text,
        L"This appointment is linked to other appointments, click Yes to cancel the entire chain, or No to "
        L"cancel this appointment ONLY.");
}

// The chain is cancelled as one unit: if one member cannot be saved, the members handled before it
// must not keep the new status.
TEST_F(SalonAppointmentsTest, AChainWithAMemberThatCannotBeSavedStaysAsItWas) {
    bookChain();
    execute("UPDATE Appointment SET CustomerID='' WHERE marluid='" + narrow(c) + "'");
    // The first two answers confirm cancelling the entire chain; the third closes the error box
    // that follows.
    answer({MessageBoxAnswer::Yes, MessageBoxAnswer::Yes, MessageBoxAnswer::Ok});
    EXPECT_EQ(salon.cancelAppointment(a), 0);
    EXPECT_EQ(lastText(), "Customer ID is not set");
    EXPECT_EQ(narrow(marlString(driver.lastPrompt()->caption.c_str())), "");
    EXPECT_EQ(statuses(), "A:ACTIVE B:ACTIVE C:ACTIVE ");
}

TEST_F(SalonAppointmentsTest, DeletingRemovesTheChosenRowOrTheWholeChain) {
    bookChain();
    // No removes just the chosen row, here the head, and leaves the members in the table.
    answer({MessageBoxAnswer::No});
    EXPECT_EQ(salon.deleteAppointment(a), 1);
    EXPECT_EQ(statuses(), "B:ACTIVE C:ACTIVE ");
    EXPECT_EQ(column(b, "LinkedToAppointmentID"), narrow(a)); // the members keep their link

    // Books a second chain at the same hours, which is not refused. Together with the two rows
    // left from the first chain there are now five.
    bookChain();
    answer({MessageBoxAnswer::Yes, MessageBoxAnswer::Yes});
    // Starting from member c removes the head and both members of the second chain, so 5 - 3 = 2
    // rows remain.
    EXPECT_EQ(salon.deleteAppointment(c), 1);
    EXPECT_EQ(countRows("Appointment"), 2); // the first chain's orphans stay

    answer({MessageBoxAnswer::Ok});
    // c still holds the key of a row that is gone, so the call reports that it cannot be read and
    // returns 0.
    EXPECT_EQ(salon.deleteAppointment(c), 0);
    EXPECT_EQ(lastText(), "Error retrieving the selected appointment information");
}

TEST_F(SalonAppointmentsTest, OnlyAppointmentsOutsideAnyChainCanBeLinked) {
    bookChain();
    const marlString d = book(L"D", 12);
    const marlString e = book(L"E", 13);
    // Linked means that the appointment points to a head. The head itself points nowhere, so
    // isLinked gives 0 for it, and canLink is needed to see that it has members.
    EXPECT_EQ(salon.isLinked(b), 1);
    EXPECT_EQ(salon.isLinked(a), 0);
    EXPECT_EQ(salon.canLink(a), 0); // a head with members
    EXPECT_EQ(salon.canLink(b), 0); // a member: its own chain holds only itself
    EXPECT_EQ(salon.canLink(d), 1);
    // An unknown key is answered with 0 and does not count as an unlinked appointment.
    EXPECT_EQ(salon.canLink(L"missing"), 0);

    // The pairs put a member second, a member first and a head with members second. Both sides are
    // checked, so each pair is refused before the user is asked anything.
    for (const auto& pair : {std::pair{d, b}, std::pair{b, d}, std::pair{d, a}}) {
        answer({MessageBoxAnswer::Ok});
        EXPECT_EQ(salon.linkAppointments(pair.first, pair.second), 0);
        EXPECT_EQ(lastText(), "Only unlinked appointments can be linked together");
    }
    EXPECT_EQ(column(b, "LinkedToAppointmentID"), narrow(a));

    answer({MessageBoxAnswer::No});
    // The first appointment is the one that gets the link and the second becomes the head. With No
    // as the answer nothing is written.
    EXPECT_EQ(salon.linkAppointments(d, e), 0);
    EXPECT_EQ(column(d, "LinkedToAppointmentID"), "");
    answer({MessageBoxAnswer::Yes});
    EXPECT_EQ(salon.linkAppointments(d, e), 1);
    EXPECT_EQ(column(d, "LinkedToAppointmentID"), narrow(e));

    EXPECT_EQ(salon.unlinkAppointment(d), 1);
    EXPECT_EQ(column(d, "LinkedToAppointmentID"), "");
    // The link is already gone, so there is nothing left to remove and the result is 0.
    EXPECT_EQ(salon.unlinkAppointment(d), 0);
}

// Completed is closed to the user in both directions: it can neither be chosen nor replaced by
// another status. Other changes, such as to WAITING, go through without a box.
TEST_F(SalonAppointmentsTest, CompletedIsNeverSetNorLeftByTheUser) {
    const marlString uid = book(L"Ann");
    answer({MessageBoxAnswer::Ok});
    EXPECT_EQ(salon.setAppointmentStatus(uid, L"Completed"), 0);
    EXPECT_EQ(lastText(),
              "Completed status can only be set by the system when an appointment is checked out");
    EXPECT_EQ(salon.setAppointmentStatus(uid, L"WAITING"), 1);
    EXPECT_EQ(column(uid, "AppointmentStatus"), "WAITING");

    // Written by SQL because setAppointmentStatus refuses this value.
    execute("UPDATE Appointment SET AppointmentStatus='COMPLETED'");
    answer({MessageBoxAnswer::Ok});
    EXPECT_EQ(salon.setAppointmentStatus(uid, L"NOSHOW"), 0);
    EXPECT_EQ(lastText(),
              "This appointment is marked as completed; therefore, its status cannot be changed.");
    EXPECT_EQ(column(uid, "AppointmentStatus"), "COMPLETED");
}

// A move takes two steps: beginDateChange remembers the appointment, then moveAppointment places
// it on the day shown at that moment. What was changed between the two steps must survive.
TEST_F(SalonAppointmentsTest, AMoveTakesTheShownDayAndKeepsChangesMadeSinceItBegan) {
    bookChain();
    EXPECT_EQ(salon.moveAppointment(L"S2", 11, 30), 0); // nothing pending
    answer({MessageBoxAnswer::Ok});
    EXPECT_EQ(salon.beginDateChange(b), 1);
    EXPECT_EQ(salon.isMovePending(), 1);
    // The status and the link change while the move is pending. Had the move written back the row
    // as it was at the start, it would undo both.
    EXPECT_EQ(salon.setAppointmentStatus(b, L"WAITING"), 1);
    EXPECT_EQ(salon.unlinkAppointment(b), 1);

    salon.setShownDate(L"20991230");
    answer({MessageBoxAnswer::No});
    // Declining the question keeps the move pending, so the user can choose another place.
    EXPECT_EQ(salon.moveAppointment(L"S2", 11, 30), 0);
    EXPECT_EQ(salon.isMovePending(), 1);
    answer({MessageBoxAnswer::Yes});
    // The result is 0 for the completed move as well as for the declined one. The stored row and
    // isMovePending tell them apart.
    EXPECT_EQ(salon.moveAppointment(L"S2", 11, 30), 0);
    EXPECT_EQ(salon.isMovePending(), 0);
    EXPECT_EQ(column(b, "AppointmentDate"), "20991230");
    EXPECT_EQ(column(b, "AppointmentTime"), "1130");
    EXPECT_EQ(column(b, "ScheduleeID"), "S2");
    // Just the new start is given, so the length of 30 minutes has to be taken from the stored
    // row.
    EXPECT_EQ(column(b, "AppointmentLengthInMinutes"), "30");
    EXPECT_EQ(column(b, "AppointmentStatus"), "WAITING");
    EXPECT_EQ(column(b, "LinkedToAppointmentID"), "");
    EXPECT_EQ(column(c, "AppointmentDate"), narrow(today)); // the rest of the chain stays

    // The held row deleted meanwhile: nothing is written and the move ends.
    answer({MessageBoxAnswer::Ok});
    EXPECT_EQ(salon.beginDateChange(c), 1);
    // Removes the row directly through the record, so the planner still holds the key of a row
    // that no longer exists.
    EXPECT_EQ(AppointmentRecord::remove(c), 1);
    answer({MessageBoxAnswer::Yes});
    EXPECT_EQ(salon.moveAppointment(L"S2", 14, 0), 0);
    EXPECT_EQ(salon.isMovePending(), 0);
    // The move did not bring C back, so A and B are the two rows left.
    EXPECT_EQ(countRows("Appointment"), 2);
}

TEST_F(SalonAppointmentsTest, TimeUpdatesKeepWhatIsNotGivenAndClearAPendingMove) {
    const marlString uid = book(L"Ann");
    answer({MessageBoxAnswer::Ok});
    salon.beginDateChange(uid);
    // The empty date and stylist mean that the stored ones are kept. From 14:15 to 15:00 gives a
    // length of 45 minutes. The direct update also ends the move begun just before.
    EXPECT_EQ(salon.updateAppointmentTime(L"", L"", uid, 14, 15, 15, 0, 0), 1);
    EXPECT_EQ(salon.isMovePending(), 0);
    EXPECT_EQ(column(uid, "AppointmentDate"), narrow(today));
    EXPECT_EQ(column(uid, "ScheduleeID"), "S1");
    EXPECT_EQ(column(uid, "AppointmentTime"), "1415");
    EXPECT_EQ(column(uid, "AppointmentLengthInMinutes"), "45");

    answer({MessageBoxAnswer::Ok});
    // Start and end are equal, so the length is 0 and the update is refused as a whole; the new
    // stylist S3 is not stored either.
    EXPECT_EQ(salon.updateAppointmentTime(L"20991231", L"S3", uid, 14, 15, 14, 15, 0), 0);
    EXPECT_EQ(lastText(), "Appointment length must be in 15-minutes increment");
    EXPECT_EQ(column(uid, "ScheduleeID"), "S1");
    // 14:30 lies inside the booking from 14:15 to 15:00, so the time is taken. Passing the
    // booking's own key leaves it out of the search, so that an appointment does not collide with
    // itself.
    EXPECT_EQ(salon.isTimeBooked(L"", today, L"S1", 14, 30, 15), 1);
    EXPECT_EQ(salon.isTimeBooked(uid, today, L"S1", 14, 30, 15), 0);
}

TEST_F(SalonAppointmentsTest, TheCatalogueLeavesOutTheSystemCategoryAndInactiveServices) {
    // Of the four categories, the system one and the one marked N drop out. NAIL has no value for
    // isActive and still counts as active. By SortOrder it comes before HAIR, although it was
    // inserted later.
    execute("INSERT INTO Category (marluid, Name, CategoryType, SortOrder, isActive, locationid) VALUES "
            "('SYS','System','STOCK',0,'Y','1'),('HAIR','Hair','STOCK',2,'Y','1'),"
            "('NAIL','Nails','STOCK',1,NULL,'1'),('OLD','Old','STOCK',3,'N','1')");
    // Cut alone qualifies in HAIR: Gel is not a service product and Dye is inactive.
    execute("INSERT INTO Product (marluid, Name, CategoryID, IsServiceProduct, ServiceDuration, SortOrder, "
            "isActive, locationid) VALUES "
            "('P1','Cut','HAIR','Y',45,1,'Y','1'),('P2','Gel','HAIR','N',30,2,'Y','1'),"
            "('P3','Dye','HAIR','Y',90,3,'N','1')");
    execute("INSERT INTO EmployeeService (marluid, EmployeeID, ProductID, isActive, locationid) VALUES "
            "('E1','S1','P1','Y','1')");
    std::vector<marlProperty> categories;
    salon.getServiceCategories(categories);
    ASSERT_EQ(categories.size(), 2u);
    // In these properties the value is the text to show and the name is the record's key.
    EXPECT_EQ(narrow(categories[0].getValue()), "Nails");
    EXPECT_EQ(narrow(categories[1].getName()), "HAIR");
    std::vector<marlProperty> services;
    salon.getServicesOfCategory(L"HAIR", services);
    ASSERT_EQ(services.size(), 1u);
    EXPECT_EQ(narrow(services[0].getValue()), "Cut");
    // For a service the integer value carries its duration in minutes.
    EXPECT_EQ(services[0].getIntValue(), 45);
    // The vector starts with an entry to show that it is emptied even when no stylist is given.
    std::vector<marlString> ofStylist{L"x"};
    salon.getServicesOfProvider(L"", ofStylist);
    EXPECT_TRUE(ofStylist.empty());
    salon.getServicesOfProvider(L"S1", ofStylist);
    ASSERT_EQ(ofStylist.size(), 1u);
    EXPECT_EQ(narrow(ofStylist[0]), "P1");
}

// The desk checks out Zoë's colour: its line is hers, so the Commissions Report credits her with
// its 10 %; a line the desk rings up by hand on the same sale stays the logged-in user's.
TEST_F(SalonAppointmentsTest, ACheckoutCreditsTheStylistWithHerServiceAndTheDeskWithWhatItRangUp) {
    stockServices();
    // 10 % of 120 gives the 12.00 expected from the report at the end. Wash at 10 % of 10 would
    // give 1.00.
    execute("UPDATE Product SET Name='Colour Full Head', Price=120, CommissionRate=10 WHERE marluid='P1'");
    execute("UPDATE Product SET CommissionRate=10 WHERE marluid='P3'");
    execute(
        "INSERT INTO Employee (marluid, FirstName, LastName, IsServiceStaff, isActive, locationid) VALUES "
        "('Z1','Zoë','Lind','Y','Y','1')");
    marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
    invalidateUserRights();
    startShiftOf(L"0");
    // Booked for Z1 while user 0 is logged in, so the two possible owners of a sale line differ.
    const marlString colour = book(L"Ann", 9, L"Z1");
    // The handler adds a line by hand and then queues payInCash, which settles the same sale
    // screen in the next idle step. The added line therefore has to be in the cart before the
    // payment starts.
    driver.whenIdle([this] {
        auto* sale = dynamic_cast<App_SaleDialog*>(driver.activeWindow());
        ASSERT_NE(sale, nullptr);
        ProductRecord wash;
        ASSERT_TRUE(wash.loadByUid(L"P3"));
        EXPECT_EQ(sale->addProduct(wash, marlString(), 1), 1);
        payInCash();
    });
    ASSERT_EQ(salon.checkoutAppointment(L"Checkout", colour, L"C1", L"ACTIVE"), 1);
    // Both lines are on the settled order: the service carries the appointment's stylist, the
    // added one the logged-in user.
    EXPECT_EQ(
        query("SELECT d.Name, d.EmployeeID FROM OrderDetail d JOIN OrderHeader h ON h.marluid=d.OrderID "
              "WHERE h.OrderStatus='Settled' ORDER BY d.Name"),
        (std::vector<std::vector<std::string>>{{"Colour Full Head", "Z1"}, {"Wash", "0"}}));

    ReportViewerDialog reports;
    // Today is both the start and the end of the period, so the sale just made falls inside it.
    reports.runSelectedReport(L"Commissions Report", today, today, reports.viewer());
    std::vector<std::string> credited;
    for (int64_t i = 0; i < reports.viewer().getRowCount(); ++i) {
        marlString row;
        ASSERT_TRUE(
            reports.viewer().getRowStore().readRow(marlString(marlReportViewer::tableName()), i, row));
        // Each report row is reduced to first name and amount with two decimals, which avoids
        // comparing floating-point values.
        credited.push_back(
            narrow(extractTaggedValue(row, L"FirstName")) + "|" +
            narrow(marlString::fromDouble(extractTaggedValue(row, L"CommissionAmount").toDouble(-1), 2)));
    }
    // There is a single row. The Wash line is neither added to Zoë's amount, which would give
    // 13.00, nor listed under another name.
    EXPECT_EQ(credited, std::vector<std::string>{"Zoë|12.00"});
}

} // namespace
