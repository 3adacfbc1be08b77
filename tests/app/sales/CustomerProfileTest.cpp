// The customer card: the account summary from the account totals, the lines still owed, the
// middle grid of each edition, and what each of its buttons does, refuses and stores.
#include "App_CustomerProfilePanel.h"
#include "App_GeneralRepair.h"
#include "App_PaymentDialog.h"
#include "App_Software.h"
#include "CustomerRecord.h"
#include "OrderHeaderRecord.h"
#include "QueryViewerDialog.h"
#include "RefundScreens.h"
#include "SaleFixture.h"
#include "ShellSlots.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlIncrementalSearchDialog.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

namespace {

using platform::MessageBoxAnswer;

// The pointer is formed through the derived class because C++ grants access to a protected base
// member only that way. It is then applied to the singleton, so the change is seen by the whole
// application until it is set back.
class EditionForTest : public App_Software {
public:
    static void set(const marlString& name) {
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(name);
    }
};

// Tests plant rows with SQL, load them with customerChanged or showChosenCustomer, press the
// card's buttons, and compare the grids with the database. A window is handled by a whenIdle
// callback that must be registered before the press or event that opens it, because the results
// are read straight afterwards. An assertion inside such a callback ends only the callback.
class CustomerProfileTest : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        // Read before the first change, so that TearDown restores the edition that was set before
        // this test.
        m_edition = App_Software::getInstance().getEditionName();
        EditionForTest::set(L"ToviRetail");
        // The refund form is reached through this slot. It outlives the fixture, so TearDown
        // empties it again.
        shellSlots().refundEntry.set(runRefundEntry);
    }
    void TearDown() override {
        // A frame holds a plain pointer to its card, so the frames are destroyed before the cards,
        // and both before the base class takes its own state down.
        hosts.clear();
        panels.clear();
        shellSlots().refundEntry.set(nullptr);
        // The payments test drops its trigger itself. This covers an assertion that ended the test
        // while the trigger was still in place.
        execute("DROP TRIGGER IF EXISTS refuse_payment");
        EditionForTest::set(m_edition);
        SaleTest::TearDown();
    }
    // The card of the edition set now, in the host frame.
    App_CustomerProfilePanel& makePanel() {
        // Earlier cards are kept alive and the panel pointer moves to the newest, which is the one
        // summary() reads. The edition has to be set before this call, since the card's middle
        // grid depends on it.
        panels.push_back(std::make_unique<App_CustomerProfilePanel>());
        panel = panels.back().get();
        hosts.push_back(std::make_unique<SaleHostFrame>());
        SaleHostFrame& host = *hosts.back();
        EXPECT_EQ(host.showFrame(), 1);
        host.getContentPanel()->addColumn(marlTablePanel::FILL, -1);
        host.getContentPanel()->addRow(marlTablePanel::FILL, -1);
        host.getContentPanel()->addComponent(panel, 0, 0, 1, 1, -1);
        host.getContentPanel()->repaint();
        // Handles the pending window events, so the card is laid out before a test clicks on it.
        driver.pump();
        return *panel;
    }
    std::string addCustomer(const marlString& first, const marlString& last) {
        CustomerRecord customer;
        customer.FirstName = first;
        customer.LastName = last;
        customer.AddressLine1 = L"1 Main St";
        customer.AddressLine2 = L"Springfield";
        marlString error;
        EXPECT_EQ(customer.save(error), 1) << narrow(error);
        return narrow(customer.marluid);
    }
    // Type -> Total, and the rows whose button is drawn.
    std::map<std::string, std::string> summary(std::string* flags = nullptr) {
        // The map is keyed by type, so it does not check the order of the rows. The flags are
        // appended in row order, one digit each, and the caller passes an empty string to collect
        // them.
        std::map<std::string, std::string> rows;
        marlGrid& grid = panel->summaryGrid;
        for (int64_t r = 0; r < grid.sourceGetRowCount(); ++r) {
            marlString type;
            marlString total;
            grid.getValueByColumnName(r, L"Type", type);
            grid.getValueByColumnName(r, L"Total", total);
            rows[narrow(type)] = narrow(total);
            if (flags)
                *flags += std::to_string(grid.sourceGetRowFlag(r));
        }
        return rows;
    }
    std::string storedBalance(const std::string& customer) {
        // Formats to two decimals without a prefix, as the card's "Balance" row does, so the two
        // can be compared as strings.
        return value("SELECT printf('%.2f', Balance) FROM Customer WHERE marluid='" + customer + "'");
    }
    int voidRequests() const {
        // Counts the voids among the requests recorded since the last clearRequests.
        int count = 0;
        for (const auto& request : peer().requests())
            if (request.body.find("x_type=VOID") != std::string::npos)
                ++count;
        return count;
    }
    void press(marlButton& button) { driver.click(&button); }
    // Withholds just the named right and grants the other: "EditPayments" stores N and Y,
    // "EditRefunds" stores Y and N. A press that works under it therefore does not depend on the
    // withheld right.
    void asEmployeeWithout(const char* right) {
        // The row planted next has the fixed id 'perm1', so one left from an earlier call has to
        // go first.
        execute("DELETE FROM EmployeePermissions");
        execute(
            std::string("INSERT INTO EmployeePermissions (marluid, EmployeeID, EditPayments, EditRefunds, "
                        "locationid, isactive) VALUES ('perm1', '") +
            employeeId + "', '" + (std::string(right) == "EditPayments" ? "N" : "Y") + "', '" +
            (std::string(right) == "EditRefunds" ? "N" : "Y") + "', '1', 'Y')");
        marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(employeeId), L"grace");
        // Must follow the change of user, so that the next press reads the rights planted above
        // and not ones read earlier.
        invalidateUserRights();
    }
    void asAdministrator() {
        // This user's id "0" is what appears as the EmployeeID of a payment the administrator
        // takes.
        marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
        invalidateUserRights();
    }

    // Each card in a frame of its own; the frames go first.
    std::vector<std::unique_ptr<App_CustomerProfilePanel>> panels;
    // Declared after the cards because C++ destroys members in reverse order, which keeps the
    // frames going first even if TearDown did not clear them.
    std::vector<std::unique_ptr<SaleHostFrame>> hosts;
    App_CustomerProfilePanel* panel = nullptr;
    marlString m_edition;
};

TEST_F(CustomerProfileTest, TheSummaryShowsTheAccountTotalsToTheCentWithTheirPrefixes) {
    struct Case {
        const char* name;
        std::vector<std::string> rows; // statements planting the case's movements for customer C
        std::map<std::string, std::string> expected;
    };
    // In "owes" the sales are 2 x 10 + 1.65 tax + 9 x 9 + 2 tip = 104.65, and the payments are 6 +
    // 2. The balance is 104.65 - 5.00 - 8.00 + 1.10 = 92.75. In "in credit" the payment of 50
    // belongs to location 2 and is left out, so 5.00 paid against nothing gives -5.00.
    const Case cases[] = {
        {"nothing yet",
         {},
         {{"Sales", "(+) 0.00"},
          {"Returns", "(-) 0.00"},
          {"Payments", "(-) 0.00"},
          {"Refunds", "(+) 0.00"},
          {"Balance", "0.00"}}},
        {"owes",
         // A held order counts as the balance does (9 x 9 owed, its tip paid with it); a voided one
         // and its payment count nowhere.
         {"INSERT INTO OrderHeader (marluid, NativeID, CustomerID, OrderStatus, GratuityAmount, locationid, "
          "isactive) VALUES ('oC', 7001, 'C', 'Settled', 0, '1', 'Y'), ('nC', 7002, 'C', 'New', 2, '1', "
          "'Y'), ('vC', 7003, 'C', 'Voided', 3, '1', 'Y')",
          "INSERT INTO OrderDetail (marluid, OrderID, CustomerID, ItemType, OrderQuantity, UnitPrice, "
          "Tax1Amount, "
          "locationid, isactive) VALUES ('l1', 'oC', 'C', 'SALE', 2, 10, 1.65, '1', 'Y'), "
          "('l2', 'oC', 'C', 'RETURN', 1, 5, 0, '1', 'Y'), ('l3', 'nC', 'C', 'SALE', 9, 9, 0, '1', 'Y'), "
          "('l4', 'vC', 'C', 'SALE', 1, 100, 0, '1', 'Y')",
          "INSERT INTO OrderPayment (marluid, OrderID, CustomerID, PaymentType, PaymentAmount, PaymentDate, "
          "locationid, isactive) VALUES ('p1', '', 'C', 'Cash', 6, '20260101', '1', 'Y'), "
          "('p2', 'nC', 'C', 'Cash', 2, '20260101', '1', 'Y'), ('p3', 'vC', 'C', 'Cash', 103, '20260101', "
          "'1', 'Y')",
          "INSERT INTO Refund (marluid, CustomerID, RefundAmount, RefundDate, locationid, isactive) VALUES "
          "('r1', 'C', 1.1, '20260101', '1', 'Y')"},
         {{"Sales", "(+) 104.65"},
          {"Returns", "(-) 5.00"},
          {"Payments", "(-) 8.00"},
          {"Refunds", "(+) 1.10"},
          {"Balance", "92.75"}}},
        {"in credit",
         {"INSERT INTO OrderPayment (marluid, CustomerID, PaymentType, PaymentAmount, PaymentDate, "
          "locationid, "
          "isactive) VALUES ('p1', 'C', 'Cash', 5, '20260101', '1', 'Y'), "
          "('p2', 'C', 'Cash', 50, '20260101', '2', 'Y')"},
         {{"Sales", "(+) 0.00"},
          {"Returns", "(-) 0.00"},
          {"Payments", "(-) 5.00"},
          {"Refunds", "(+) 0.00"},
          {"Balance", "-5.00"}}},
    };
    App_CustomerProfilePanel& card = makePanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse fixed ids such as 'p1', so the rows of the previous case must go before
        // the next are inserted.
        for (const char* table : {"OrderHeader", "OrderDetail", "OrderPayment", "Refund"})
            execute(std::string("DELETE FROM ") + table);
        const std::string customer = addCustomer(L"Ann", marlString::fromUtf8(c.name));
        for (std::string sql : c.rows) {
            // Puts the real id in place of each quoted 'C'. The quotes are part of the search, so
            // order ids such as 'oC' stay as they are. The search restarts from the beginning and
            // ends because the inserted id is not 'C' itself.
            for (size_t at = sql.find("'C'"); at != std::string::npos; at = sql.find("'C'"))
                sql.replace(at, 3, "'" + customer + "'");
            execute(sql);
        }
        card.customerChanged(marlString::fromUtf8(customer), marlString(), 0);
        std::string flags;
        EXPECT_EQ(summary(&flags), c.expected);
        EXPECT_EQ(flags, "11110"); // "Balance" has no "Show Detail"
    }
    // A customer that cannot be read leaves the rows as they were.
    const auto before = summary();
    // The rows still show the last case, with its balance of -5.00: neither an empty id nor an
    // unknown one may blank or zero them.
    for (const char* id : {"", "no-such-customer"}) {
        card.customerChanged(marlString::fromUtf8(id), marlString(), 0);
        EXPECT_EQ(summary(), before);
        EXPECT_EQ(card.historyGrid.sourceGetRowCount(), 0);
    }
}

// An order saved unpaid or part-paid, as "Pay/Save" or a held sale leaves it: the card owes what
// the stored balance owes.
TEST_F(CustomerProfileTest, AHeldOrderIsOwedOnTheCardAsInTheStoredBalance) {
    App_CustomerProfilePanel& card = makePanel();
    const std::string customer = addCustomer(L"Hal", L"Held");
    // The order is 2 crates at 25, so 50.00 is owed with nothing paid and 10.00 once 40 is paid.
    const struct {
        double paid;
        const char* balance;
    } cases[] = {{0, "50.00"}, {40, "10.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        execute("DELETE FROM OrderPayment");
        execute("DELETE FROM OrderDetail");
        execute("DELETE FROM OrderHeader");
        // The rows are deleted directly and not through an order, so the balance the first case
        // stored is set back by hand.
        execute("UPDATE Customer SET Balance=0");
        OrderHeaderRecord order;
        order.CustomerID = marlString::fromUtf8(customer);
        order.addDetail(L"no-product", L"SKU", L"", L"cat", L"Crate", 2, 25, L"", 0, 0, 0, 0, L"", 0, 0, L"",
                        L"SALE");
        std::vector<OrderPaymentEntry> payments;
        // The unpaid case passes an empty list, not a payment of zero.
        if (c.paid > 0) {
            OrderPaymentEntry cash;
            cash.PaymentType = L"Cash";
            cash.PaymentAmount = c.paid;
            payments.push_back(cash);
        }
        marlString error;
        ASSERT_EQ(1, order.save(payments, 1, error)) << narrow(error);
        card.customerChanged(marlString::fromUtf8(customer), marlString(), 0);
        EXPECT_EQ(summary()["Balance"], c.balance);
        // The card's figure and the stored one are both held against the same literal, so they
        // cannot drift apart together unnoticed.
        EXPECT_EQ(queryValue("SELECT printf('%.2f', Balance) FROM Customer WHERE marluid='" + customer + "'"),
                  c.balance);
    }
}

TEST_F(CustomerProfileTest, UnshippedOrdersListOnlyLinesStillOwedWithTheExactRemainder) {
    const std::string other = addCustomer(L"Bo", L"Jones");
    execute(
        "INSERT INTO OrderHeader (marluid, NativeID, CustomerID, OrderStatus, locationid, isactive) VALUES "
        "('o1', 10, '" +
        customerId + "', 'Settled', '1', 'Y'), ('o2', 11, '" + customerId +
        "', 'Voided', '1', 'Y'), ('o3', 12, '" + customerId + "', 'New', '1', 'Y')");
    // The quantities are kept as SQL text so that a case can plant NULL. The type gets its quotes
    // below, unless it is NULL.
    struct Line {
        const char* name;
        const char* order;
        const char* type;
        const char* ordered;
        const char* shipped;
        const char* remaining; // nullptr: not listed
    };
    // A NULL shipped quantity counts as nothing shipped, so 2 remain, and a line without a type is
    // owed like a sale. Lines of the 'New' order count, while a fully shipped line, a return, a
    // voided order's line and an inactive line do not.
    const Line lines[] = {
        {"five two", "o1", "SALE", "5", "2", "3"},       {"equal", "o1", "SALE", "4", "4", nullptr},
        {"ten nine", "o1", "SALE", "10", "9", "1"}, // "10" < "9" as texts
        {"returned", "o1", "RETURN", "3", "0", nullptr}, {"voided order", "o2", "SALE", "2", "0", nullptr},
        {"half", "o3", "SALE", "5.5", "2", "3.5"},       {"none shipped", "o3", "SALE", "2", "NULL", "2"},
        {"untyped", "o3", "NULL", "1.25", "0", "1.25"},  {"inactive", "o3", "SALE", "8", "0", nullptr},
    };
    int n = 0;
    for (const Line& line : lines) {
        ++n;
        const std::string type =
            std::string(line.type) == "NULL" ? "NULL" : "'" + std::string(line.type) + "'";
        // The running number is the last digit of the timestamp, so later lines count as changed
        // later. That works for up to nine lines; a tenth would make the timestamp one digit too
        // long.
        execute("INSERT INTO OrderDetail (marluid, OrderID, CustomerID, Name, ItemType, OrderQuantity, "
                "ShippedQuantity, locationid, isactive, updatedatetime) VALUES ('d" +
                std::to_string(n) + "', '" + line.order + "', '" + customerId + "', '" + line.name + "', " +
                type + ", " + line.ordered + ", " + line.shipped + ", '1', '" +
                (std::string(line.name) == "inactive" ? "N" : "Y") + "', '2026010110000" + std::to_string(n) +
                "')");
    }
    // The order is the customer's but the line carries another customer's id, so the list must go
    // by the line's own CustomerID.
    execute("INSERT INTO OrderDetail (marluid, OrderID, CustomerID, Name, OrderQuantity, ShippedQuantity, "
            "locationid, isactive) VALUES ('x1', 'o1', '" +
            other + "', 'not hers', 5, 0, '1', 'Y')");
    App_CustomerProfilePanel& card = makePanel();
    ASSERT_EQ(&card.middleGrid(), &card.unshippedGrid);
    EXPECT_EQ(card.unshippedGrid.getTitle().str(), L"Un-shipped Orders");
    card.customerChanged(marlString::fromUtf8(customerId), marlString(), 0);
    std::map<std::string, std::string> listed;
    std::vector<std::string> order;
    marlGrid& grid = card.unshippedGrid;
    for (int64_t r = 0; r < grid.sourceGetRowCount(); ++r) {
        marlString name;
        grid.getValueByColumnName(r, L"Name", name);
        // Asked for in lower case here, though the column is called "Remaining" elsewhere: the
        // name is matched without regard to case.
        listed[narrow(name)] = narrow(card.computeColumnValue(grid.getId(), r, L"remaining"));
        order.push_back(narrow(name));
        // "Remaining" is the computed column of this grid. Asked for a stored column such as
        // "Name", the function answers "0".
        EXPECT_EQ(card.computeColumnValue(grid.getId(), r, L"Name").str(), L"0");
    }
    // Built from the same table that planted the rows. Comparing whole maps catches an extra line
    // as well as a missing one or a wrong remainder.
    std::map<std::string, std::string> expected;
    for (const Line& line : lines)
        if (line.remaining)
            expected[line.name] = line.remaining;
    EXPECT_EQ(listed, expected);
    // Newest change first.
    EXPECT_EQ(order, (std::vector<std::string>{"untyped", "none shipped", "half", "ten nine", "five two"}));
}

TEST_F(CustomerProfileTest, EachEditionShowsItsOwnMiddleGrid) {
    execute("INSERT INTO Product (marluid, Name, Sku, locationid, isactive) VALUES ('pr1', 'Tux', 'T1', '1', "
            "'Y')");
    // An item is out if it has no return or its last return is older than the current rental.
    // 'S-OUT' started on the 5th after a return on the 1st and is listed; 'S-BACK' came back on
    // the 6th and is not; 'S-NEW' has never come back. 'S-OTHER' is rented by someone else.
    execute(
        "INSERT INTO ProductPart (marluid, ProductID, SerialNumber, RentedByCustomerID, RentalStartDateTime, "
        "RentalLastReturnDateTime, locationid, isactive) VALUES "
        "('u1', 'pr1', 'S-OUT', '" +
        customerId + "', '20260105100000', '20260101100000', '1', 'Y'), ('u2', 'pr1', 'S-BACK', '" +
        customerId + "', '20260105100000', '20260106100000', '1', 'Y'), ('u3', 'pr1', 'S-NEW', '" +
        customerId +
        "', '20260107100000', NULL, '1', 'Y'), ('u4', 'pr1', 'S-OTHER', 'someone', '20260107100000', NULL, "
        "'1', 'Y')");
    // Open repairs are those neither completed nor returned to the owner, and a NULL
    // ReturnedToOwner counts as not returned. That leaves 'r1' and 'r2': 'r3' is completed, 'r4'
    // collected, 'r5' at another location and 'r6' another customer's.
    execute("INSERT INTO RepairOrder (marluid, NativeID, CustomerID, Description, EntryDate, RepairStatus, "
            "ReturnedToOwner, locationid, isactive) VALUES "
            "('r1', 501, '" +
            customerId + "', 'Ring sizing', '20260103', 'Not Started', 'N', '1', 'Y'), ('r2', 502, '" +
            customerId + "', 'Clasp', '20260105', 'In Progress', NULL, '1', 'Y'), ('r3', 503, '" +
            customerId + "', 'Done', '20260106', 'Completed', 'N', '1', 'Y'), ('r4', 504, '" + customerId +
            "', 'Collected', '20260107', 'In Progress', 'Y', '1', 'Y'), ('r5', 505, '" + customerId +
            "', 'Elsewhere', '20260108', 'In Progress', 'N', '2', 'Y'), ('r6', 506, 'someone', 'Not hers', "
            "'20260108', 'In Progress', 'N', '1', 'Y')");
    struct Case {
        const wchar_t* edition;
        const wchar_t* title;
        const wchar_t* column;
        std::vector<std::string> rows;
    };
    // The rows are expected newest first: 'S-NEW' began on the 7th and 'S-OUT' on the 5th, "Clasp"
    // was entered on the 5th and "Ring sizing" on the 3rd. The last two editions expect none
    // because no order lines are planted.
    const Case cases[] = {
        {L"ToviRental", L"Rented Items", L"SerialNumber", {"S-NEW", "S-OUT"}},
        {L"ToviJewelry", L"Repair Orders", L"Description", {"Clasp", "Ring sizing"}},
        {L"ToviWholesale", L"Un-shipped Orders", L"Name", {}},
        {L"ToviRetail", L"Un-shipped Orders", L"Name", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.edition));
        // Set before the card is made; a card built earlier would keep the middle grid of its own
        // edition.
        EditionForTest::set(c.edition);
        App_CustomerProfilePanel& card = makePanel();
        marlGrid& middle = card.middleGrid();
        EXPECT_EQ(middle.getTitle().str(), c.title);
        card.customerChanged(marlString::fromUtf8(customerId), marlString(), 0);
        std::vector<std::string> rows;
        for (int64_t r = 0; r < middle.sourceGetRowCount(); ++r) {
            marlString text;
            middle.getValueByColumnName(r, c.column, text);
            rows.push_back(narrow(text));
        }
        EXPECT_EQ(rows, c.rows);
    }

    // "Details" opens the selected repair order for the card's customer.
    EditionForTest::set(L"ToviJewelry");
    App_CustomerProfilePanel& card = makePanel();
    card.customerChanged(marlString::fromUtf8(customerId), marlString(), 0);
    // Row 0 is the newer "Clasp" (502), so row 1 is "Ring sizing", the order 501 expected below.
    card.repairGrid.setSelectedRow(1);
    std::string shownId;
    std::string shownCustomer;
    // The values are copied out while the window is open, because the callback also closes it.
    driver.whenIdle([&] {
        auto* repair = dynamic_cast<App_GeneralRepair*>(driver.activeWindow());
        ASSERT_NE(repair, nullptr);
        shownId = narrow(repair->idField.getText());
        shownCustomer = narrow(repair->customerId);
        repair->closeWindow();
    });
    // Built by hand in place of a click on the row's button: the grid's id says where it came from
    // and the text says which action is meant.
    ActionEvent details;
    details.setSourceId(card.repairGrid.getId());
    details.setActionText1(L"Details");
    card.repairGrid.fireActionEvent(details);
    EXPECT_EQ(shownId, "501");
    EXPECT_EQ(shownCustomer, customerId);
}

TEST_F(CustomerProfileTest, NoteAndCustomerSavesRefuseWhatTheyMustAndKeepEveryEdit) {
    App_CustomerProfilePanel& card = makePanel();
    marlString walkIn;
    getWalkInCustomerId(walkIn);
    const std::string ann = addCustomer(L"ann", L"lee");
    // Stored in lower case so that the last case changes nothing but capitals. A comparison that
    // ignored case would take "Ann Lee" for unchanged and skip the save.
    execute("UPDATE Customer SET Name='ann lee' WHERE marluid='" + ann + "'");
    struct Case {
        const char* name;
        marlString customer;
        std::function<void()> edit; // on the fields, after "Edit Customer"
        marlButton* button;
        const wchar_t* box;     // expected box text; nullptr for none
        const char* storedName; // the Name stored afterwards
        int fieldsEnabled;      // after the press
    };
    const Case cases[] = {
        {"note, no customer", marlString(), nullptr, &card.saveNoteButton,
         L"No customer is currently selected", "ann lee", 0},
        {"note, walk-in", walkIn, nullptr, &card.saveNoteButton,
         L"You cannot save a note for a walk-in customer", "ann lee", 0},
        {"note", marlString::fromUtf8(ann), nullptr, &card.saveNoteButton, L"Note Saved!", "ann lee", 0},
        {"customer, none", marlString(), nullptr, &card.saveCustomerButton,
         L"No customer is currently selected", "ann lee", 0},
        {"customer, walk-in", walkIn, nullptr, &card.saveCustomerButton,
         L"You cannot save the walk-in customer information", "ann lee", 0},
        {"unchanged", marlString::fromUtf8(ann), [] {}, &card.saveCustomerButton, nullptr, "ann lee", 0},
        {"line 2 cleared", marlString::fromUtf8(ann), [&] { card.address2Field.setText(marlString()); },
         &card.saveCustomerButton, L"Please enter a valid customer address (Line 2)", "ann lee", 1},
        {"case only", marlString::fromUtf8(ann), [&] { card.nameField.setText(L"Ann Lee"); },
         &card.saveCustomerButton, nullptr, "Ann Lee", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        card.customerId = marlString();
        if (!c.customer.isEmpty() && c.customer != walkIn)
            card.showChosenCustomer(c.customer);
        card.customerId = c.customer;
        // The nullptr cases hold an empty function and skip "Edit Customer". The lambda with an
        // empty body in "unchanged" is not empty in this sense: the button is pressed and then
        // nothing is altered.
        if (c.edit) {
            press(card.editCustomerButton);
            EXPECT_EQ(card.nameField.isEnabled(), 1);
            c.edit();
        } else {
            // Without "Edit Customer" the save button is disabled and a click would do nothing. It
            // is enabled here so that the refusal itself is reached.
            card.saveCustomerButton.setEnabled(1);
        }
        card.noteArea.setText(L"Prefers gold\nNo nickel");
        // Boxes accumulate over the cases, so the count before the press is what shows that
        // exactly one box, or none, was added.
        const size_t boxes = driver.shownPrompts().size();
        if (c.box)
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        press(*c.button);
        if (c.box) {
            ASSERT_EQ(driver.shownPrompts().size(), boxes + 1);
            EXPECT_EQ(driver.lastPrompt()->text, c.box);
            EXPECT_EQ(driver.lastPrompt()->caption, L"");
        } else {
            EXPECT_EQ(driver.shownPrompts().size(), boxes);
        }
        EXPECT_EQ(value("SELECT Name FROM Customer WHERE marluid='" + ann + "'"), c.storedName);
        // A refused save leaves the fields open, so the edits can be corrected. After a save, or
        // with nothing changed, they are locked again. Only the saves on this customer say
        // anything about that.
        if (c.button == &card.saveCustomerButton && c.customer == marlString::fromUtf8(ann)) {
            EXPECT_EQ(card.nameField.isEnabled(), c.fieldsEnabled);
        }
    }
    // The line break in the note must survive the round trip to the database.
    EXPECT_EQ(value("SELECT Note FROM Customer WHERE marluid='" + ann + "'"), "Prefers gold\nNo nickel");
    EXPECT_EQ(value("SELECT AddressLine2 FROM Customer WHERE marluid='" + ann + "'"), "Springfield");
}

// Each press of "Add Payment" and "Issue Refund": the right read at the press, the refusals, and
// what is stored; the summary and the stored balance agree to the cent after each.
TEST_F(CustomerProfileTest, PaymentsAndRefundsOnTheAccountCheckTheRightAndLeaveNoHoldOnAFailedSave) {
    selectTestGateway();
    startShiftOf(marlString::fromUtf8(employeeId)); // Grace's, where the refund she issues lands
    App_CustomerProfilePanel& card = makePanel();
    card.showChosenCustomer(marlString::fromUtf8(customerId));
    ASSERT_EQ(card.addPaymentButton.isEnabled(), 1);
    ASSERT_EQ(card.issueRefundButton.isEnabled(), 1);
    marlString walkIn;
    getWalkInCustomerId(walkIn);
    marlString today;
    getTodayDate(today);
    // None marks the cases refused before an entry window opens; for them no callback is
    // registered.
    enum class Entry { None, Cash, Card, Refund, CancelPayment, CancelRefund };
    struct Case {
        const char* name;
        marlButton* button;
        const char* withoutRight; // nullptr: as the administrator
        bool walkIn;
        bool refuseSave;
        Entry entry;
        const wchar_t* box; // the caption of the box shown, nullptr for none
        int voids;
        const char* payments; // summary's "Payments" afterwards
        const char* refunds;
    };
    // The amounts are running totals, so the order of the cases matters: cash brings the payments
    // to 5.00, the refused card leaves them there, and the accepted card makes 5.00 + 7.25 =
    // 12.25. The refused card expects one void, since the gateway had already approved it. The
    // cash and refund cases each run without the other right, so each button depends on its own.
    const Case cases[] = {
        {"payment, no right", &card.addPaymentButton, "EditPayments", false, false, Entry::None,
         L"Unauthorized", 0, "(-) 0.00", "(+) 0.00"},
        {"payment, walk-in", &card.addPaymentButton, nullptr, true, false, Entry::None,
         L"No customer selected", 0, "(-) 0.00", "(+) 0.00"},
        {"payment cancelled", &card.addPaymentButton, nullptr, false, false, Entry::CancelPayment, nullptr, 0,
         "(-) 0.00", "(+) 0.00"},
        {"cash", &card.addPaymentButton, "EditRefunds", false, false, Entry::Cash, nullptr, 0, "(-) 5.00",
         "(+) 0.00"},
        {"card, save refused", &card.addPaymentButton, nullptr, false, true, Entry::Card,
         L"Error saving the new payment", 1, "(-) 5.00", "(+) 0.00"},
        {"card", &card.addPaymentButton, nullptr, false, false, Entry::Card, nullptr, 0, "(-) 12.25",
         "(+) 0.00"},
        {"refund, no right", &card.issueRefundButton, "EditRefunds", false, false, Entry::None,
         L"Unauthorized", 0, "(-) 12.25", "(+) 0.00"},
        {"refund, walk-in", &card.issueRefundButton, nullptr, true, false, Entry::None,
         L"No customer selected", 0, "(-) 12.25", "(+) 0.00"},
        {"refund cancelled", &card.issueRefundButton, nullptr, false, false, Entry::CancelRefund, nullptr, 0,
         "(-) 12.25", "(+) 0.00"},
        {"refund", &card.issueRefundButton, "EditPayments", false, false, Entry::Refund, nullptr, 0,
         "(-) 12.25", "(+) 2.10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.withoutRight)
            asEmployeeWithout(c.withoutRight);
        else
            asAdministrator();
        // Set directly, so the buttons stay enabled for the walk-in customer too and the refusal
        // has to come at the press.
        card.customerId = c.walkIn ? walkIn : marlString::fromUtf8(customerId);
        // Makes the insert fail after the gateway has approved the card, the one moment at which a
        // hold would be left on it.
        if (c.refuseSave)
            execute("CREATE TRIGGER refuse_payment BEFORE INSERT ON OrderPayment BEGIN SELECT RAISE(ABORT, "
                    "'refused'); END");
        // Cleared for each case, so the voids counted after the press belong to that press.
        peer().clearRequests();
        const std::string paymentsBefore = value("SELECT COUNT(*) FROM OrderPayment");
        switch (c.entry) {
        case Entry::None:
            break;
        case Entry::Cash:
        case Entry::Card:
        case Entry::CancelPayment:
            // The callback captures the case by reference. That holds because it runs during the
            // press in this same pass of the loop.
            driver.whenIdle([&] {
                auto* entry = dynamic_cast<App_PaymentDialog*>(driver.findWindow(L"Payment"));
                ASSERT_NE(entry, nullptr);
                if (c.entry == Entry::CancelPayment) {
                    driver.click(&entry->cancelButton);
                    return;
                }
                const bool card = c.entry == Entry::Card;
                // The type is selected and applied before the amount and the card fields are
                // filled in.
                entry->typeBox.selectItemByKey(card ? L"CreditCard" : L"Cash");
                entry->applyPaymentType();
                entry->amountField.setText(card ? L"7.25" : L"5");
                if (card) {
                    entry->referenceField.setText(L"4111111111111111");
                    entry->expirationField.setText(L"1230");
                }
                // A card entry is finished with "Authorize" and a cash one with "Save".
                driver.click(card ? &entry->authorizeButton : &entry->saveButton);
            });
            break;
        case Entry::Refund:
        case Entry::CancelRefund:
            driver.whenIdle([&] {
                auto* form = dynamic_cast<App_RefundEntryDialog*>(driver.activeWindow());
                ASSERT_NE(form, nullptr);
                if (c.entry == Entry::CancelRefund) {
                    driver.click(&form->getCancelButton());
                    return;
                }
                form->getMethodList().selectItemByKey(L"Cash");
                form->getAmountField().setText(L"2.10");
                form->getNoteField().setText(L"goodwill");
                driver.click(&form->getOkButton());
            });
            break;
        }
        const size_t boxes = driver.shownPrompts().size();
        if (c.box)
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        press(*c.button);
        if (c.box) {
            ASSERT_EQ(driver.shownPrompts().size(), boxes + 1);
            EXPECT_EQ(driver.lastPrompt()->caption, c.box);
        }
        EXPECT_EQ(voidRequests(), c.voids);
        if (c.refuseSave) {
            // The failed save must leave no row behind, while the void counted above shows that
            // the hold was released.
            EXPECT_EQ(value("SELECT COUNT(*) FROM OrderPayment"), paymentsBefore);
            // Dropped at once, because the next case has to store a card payment.
            execute("DROP TRIGGER refuse_payment");
        }
        // Goes back to the real customer after a walk-in case, and reloads the account so that the
        // rows show what is stored now.
        card.customerId = marlString::fromUtf8(customerId);
        card.showCustomerAccount();
        const auto rows = summary();
        EXPECT_EQ(rows.at("Payments"), c.payments);
        EXPECT_EQ(rows.at("Refunds"), c.refunds);
        // Checked after refusals and cancellations too, where neither side may move.
        EXPECT_EQ(rows.at("Balance"), storedBalance(customerId));
    }
    asAdministrator();
    // Two rows only: the refused card is not among them. Cash was taken as the employee and the
    // card as the administrator, hence the id "0". The last column is 1 just for the card, which
    // alone has a transaction id, and no row is tied to an order.
    EXPECT_EQ(query("SELECT PaymentType, PaymentAmount, OrderID, EmployeeID, PaymentDate, "
                    "GatewayTransactionID <> '' FROM OrderPayment ORDER BY NativeID"),
              (std::vector<std::vector<std::string>>{
                  {"Cash", "5", "", employeeId, narrow(today), "0"},
                  {"CreditCard", "7.25", "", "0", narrow(today), "1"},
              }));
    // The refund counts on the shift of the cashier who entered it.
    EXPECT_EQ(query("SELECT RefundAmount, Note, EmployeeID, OrderID FROM Refund"),
              (std::vector<std::vector<std::string>>{{"2.1", "goodwill", employeeId, ""}}));
}

TEST_F(CustomerProfileTest, ShowDetailListsTheHistoryBehindEachFigureNewestFirst) {
    // The refund planted second has the later date, so a list in order of insertion would fail the
    // check below.
    execute("INSERT INTO Refund (marluid, NativeID, CustomerID, RefundAmount, RefundDate, Note, locationid, "
            "isactive) VALUES ('r1', 1, '" +
            customerId + "', 1.5, '20260101', 'first', '1', 'Y'), ('r2', 2, '" + customerId +
            "', 2.5, '20260301', 'second', '1', 'Y')");
    App_CustomerProfilePanel& card = makePanel();
    card.customerChanged(marlString::fromUtf8(customerId), marlString(), 0);
    // Finds the row by its type and not by position, then sends the event that its "Show Detail"
    // button would.
    auto pressDetail = [&](const wchar_t* type) {
        for (int64_t r = 0; r < card.summaryGrid.sourceGetRowCount(); ++r) {
            marlString rowType;
            card.summaryGrid.getValueByColumnName(r, L"Type", rowType);
            if (rowType.equalsIgnoreCaseChars(type))
                card.summaryGrid.setSelectedRow(r);
        }
        ActionEvent event;
        event.setSourceId(card.summaryGrid.getId());
        event.setActionText1(L"Details");
        card.summaryGrid.fireActionEvent(event);
    };
    std::string title;
    std::vector<std::string> notes;
    driver.whenIdle([&] {
        auto* viewer = dynamic_cast<QueryViewerDialog*>(driver.activeWindow());
        ASSERT_NE(viewer, nullptr);
        marlString text;
        viewer->getTitle(text);
        title = narrow(text);
        for (int64_t r = 0; r < viewer->list().sourceGetRowCount(); ++r) {
            marlString note;
            viewer->list().getValueByColumnName(r, L"Note", note);
            notes.push_back(narrow(note));
        }
        driver.click(&viewer->okButton());
    });
    pressDetail(L"Refunds");
    EXPECT_EQ(title, "Customer Refund History");
    EXPECT_EQ(notes, (std::vector<std::string>{"second", "first"}));

    // The sales behind the figure: a held order's line too, a voided one's not.
    execute(
        "INSERT INTO OrderHeader (marluid, NativeID, CustomerID, OrderStatus, locationid, isactive) VALUES "
        "('oS', 1, '" +
        customerId + "', 'Settled', '1', 'Y'), ('oN', 2, '" + customerId +
        "', 'New', '1', 'Y'), ('oV', 3, '" + customerId + "', 'Voided', '1', 'Y')");
    // The voided order's line has the latest date, so it would come first if it were listed. The
    // held line is newer than the settled one and must precede it.
    execute(
        "INSERT INTO OrderDetail (marluid, OrderID, CustomerID, Name, ItemType, OrderQuantity, UnitPrice, "
        "locationid, isactive, updatedatetime) VALUES ('s1', 'oS', '" +
        customerId + "', 'Settled', 'SALE', 1, 5, '1', 'Y', '20260101'), ('s2', 'oN', '" + customerId +
        "', 'Held', 'SALE', 1, 5, '1', 'Y', '20260102'), ('s3', 'oV', '" + customerId +
        "', 'Voided', 'SALE', 1, 5, '1', 'Y', '20260103')");
    std::vector<std::string> products;
    driver.whenIdle([&] {
        auto* viewer = dynamic_cast<QueryViewerDialog*>(driver.activeWindow());
        ASSERT_NE(viewer, nullptr);
        for (int64_t r = 0; r < viewer->list().sourceGetRowCount(); ++r) {
            marlString name;
            viewer->list().getValueByColumnName(r, L"Name", name);
            products.push_back(narrow(name));
        }
        driver.click(&viewer->okButton());
    });
    // The card was loaded before these orders existed, so it is refreshed before the detail is
    // opened.
    card.customerChanged(marlString::fromUtf8(customerId), marlString(), 0);
    pressDetail(L"Sales");
    EXPECT_EQ(products, (std::vector<std::string>{"Held", "Settled"}));
    // The balance has no history: nothing opens (an unexpected window would fail the test).
    const size_t windows = driver.windows().size();
    pressDetail(L"Balance");
    EXPECT_EQ(driver.windows().size(), windows);
}

// The history behind a figure opens on its newest line, on its first page, however many pages
// it takes.
TEST_F(CustomerProfileTest, ShowDetailOpensOnTheNewestLine) {
    const int refunds = 40;
    for (int i = 1; i <= refunds; ++i) {
        char date[16];
        // The dates rise with the number and stay within 28 days a month: 27 gives 20260128, 28
        // gives 20260201 and 40 gives 20260213. Refund 40 is therefore the newest.
        std::snprintf(date, sizeof date, "2026%02d%02d", 1 + i / 28, 1 + i % 28);
        execute(
            "INSERT INTO Refund (marluid, NativeID, CustomerID, RefundAmount, RefundDate, Note, locationid, "
            "isactive) VALUES ('r" +
            std::to_string(i) + "', " + std::to_string(i) + ", '" + customerId + "', 1, '" + date +
            "', 'refund " + std::to_string(i) + "', '1', 'Y')");
    }
    App_CustomerProfilePanel& card = makePanel();
    card.customerChanged(marlString::fromUtf8(customerId), marlString(), 0);
    for (int64_t r = 0; r < card.summaryGrid.sourceGetRowCount(); ++r) {
        marlString type;
        card.summaryGrid.getValueByColumnName(r, L"Type", type);
        if (type.equalsIgnoreCaseChars(L"Refunds"))
            card.summaryGrid.setSelectedRow(r);
    }
    driver.whenIdle([&] {
        auto* viewer = dynamic_cast<QueryViewerDialog*>(driver.activeWindow());
        ASSERT_NE(viewer, nullptr);
        // Painted first, so that the first and last shown rows reflect the real size of the
        // window.
        viewer->repaint();
        driver.pump();
        marlGrid& list = viewer->list();
        ASSERT_EQ(list.sourceGetRowCount(), refunds);
        // The last index is 39. If that row were already visible, opening on the first page would
        // prove nothing.
        EXPECT_LT(list.getLastShownRow(), refunds - 1); // more than one page
        EXPECT_EQ(list.getFirstShownRow(), 0);
        marlString note;
        // Nothing has been selected by the test, so this is the row the viewer selects on opening.
        list.getSelectedValueByColumnName(L"Note", note);
        EXPECT_EQ(narrow(note), "refund 40");
        driver.click(&viewer->okButton());
    });
    ActionEvent event;
    event.setSourceId(card.summaryGrid.getId());
    event.setActionText1(L"Details");
    card.summaryGrid.fireActionEvent(event);
}

} // namespace

// The card's order history shows each order's status beside its total, so a voided order reads as
// voided and not as a purchase.
TEST_F(CustomerProfileTest, TheOrderHistoryMarksAVoidedOrder) {
    const std::string customer = addCustomer(L"Vic", L"Void");
    execute("INSERT INTO OrderHeader (marluid, NativeID, CustomerID, OrderStatus, OrderTotal, locationid, "
            "isactive) VALUES ('os', 5001, '" +
            customer + "', 'Settled', 10, '1', 'Y'), ('on', 5002, '" + customer +
            "', 'New', 20, '1', 'Y'), ('ov', 5003, '" + customer + "', 'Voided', 30, '1', 'Y')");
    App_CustomerProfilePanel& card = makePanel();
    card.customerChanged(marlString::fromUtf8(customer), marlString(), 0);
    marlGrid& history = card.historyGrid;
    const int status = history.findColumn(L"OrderStatus");
    // Stops the test if the column is missing, before its index is used to fetch the caption.
    ASSERT_GE(status, 0);
    EXPECT_EQ(history.getColumn(status).caption.str(), L"Status");
    std::vector<std::string> shown;
    for (int64_t row = 0; row < history.sourceGetRowCount(); ++row) {
        marlString number;
        marlString state;
        history.getValueByColumnName(row, L"NativeID", number);
        history.getValueByColumnName(row, L"OrderStatus", state);
        shown.push_back(narrow(number) + " " + narrow(state));
    }
    // Sorted so that the check does not depend on the order in which the history lists its rows.
    // The numbers have equal length, so sorting them as text is enough.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"5001 Settled", "5002 New", "5003 Voided"}));
}

TEST_F(CustomerProfileTest, SelectCustomerFillsTheCardAndAHistoryDoubleClickOpensTheOrder) {
    // The note holds a line break, which has to come back unchanged in the card's note area.
    execute("UPDATE Customer SET AddressLine1='1 Main St', Email='ada@example.com', Note='VIP\nCalls first' "
            "WHERE marluid='" +
            customerId + "'");
    execute("INSERT INTO OrderHeader (marluid, NativeID, CustomerID, OrderStatus, OrderType, OrderTotal, "
            "locationid, "
            "isactive) VALUES ('oh1', 4242, '" +
            customerId + "', 'Settled', 'Pickup', 12.5, '1', 'Y')");
    App_CustomerProfilePanel& card = makePanel();
    marlString chosen;
    driver.whenIdle([&] {
        auto* picker = dynamic_cast<marlIncrementalSearchDialog*>(driver.activeWindow());
        ASSERT_NE(picker, nullptr);
        std::vector<std::string> captions;
        for (auto& action : picker->actionButtons)
            captions.push_back(narrow(action->caption));
        // No walk-in customer here: the card needs a customer with an account.
        EXPECT_EQ(std::count(captions.begin(), captions.end(), "Walk-in Customer"), 0);
        // The field is emptied and clicked to give it the focus, because the text that follows is
        // typed as keystrokes and not set.
        picker->searchField.setText(L"");
        driver.click(&picker->searchField);
        driver.typeText(L"ada");
        // Picks the row by id, so another customer matching "ada" would not be chosen by position.
        for (int64_t row = 0; row < picker->grid.sourceGetRowCount(); ++row) {
            marlString cell;
            picker->grid.getValueByColumnName(row, L"marluid", cell);
            if (narrow(cell) == customerId)
                picker->grid.setSelectedRow(row);
        }
        driver.click(&picker->selectButton);
    });
    press(card.selectCustomerButton);
    EXPECT_EQ(narrow(card.customerId), customerId);
    EXPECT_EQ(card.nameField.getText().str(), L"Ada Lovelace");
    EXPECT_EQ(card.address1Field.getText().str(), L"1 Main St");
    EXPECT_EQ(card.emailField.getText().str(), L"ada@example.com");
    EXPECT_EQ(card.noteArea.getText().str(), L"VIP\nCalls first");
    // A chosen customer starts out read-only: editing is offered, and saving stays off until "Edit
    // Customer" is pressed.
    EXPECT_EQ(card.nameField.isEnabled(), 0);
    EXPECT_EQ(card.editCustomerButton.isEnabled(), 1);
    EXPECT_EQ(card.saveCustomerButton.isEnabled(), 0);
    marlString id;
    marlString name;
    EXPECT_EQ(card.getCustomer(id, name), 1);
    EXPECT_EQ(narrow(name), "Ada Lovelace");
    // Fatal, because row 0 is selected further down.
    ASSERT_EQ(card.historyGrid.sourceGetRowCount(), 1);

    std::string title;
    driver.whenIdle([&] {
        auto* sale = dynamic_cast<App_SaleDialog*>(driver.activeWindow());
        ASSERT_NE(sale, nullptr);
        marlString text;
        sale->getTitle(text);
        title = narrow(text);
        // The changes are dropped before the close, so that looking at the order leaves it as it
        // was.
        sale->session.discardChanges();
        sale->closeCancelled();
    });
    // The event carries only the id of its grid, so the order to open is taken from the selected
    // row, which must be set first.
    card.historyGrid.setSelectedRow(0);
    MouseEvent click;
    click.setSourceId(card.historyGrid.getId());
    card.historyGrid.fireMouseEvent(click);
    EXPECT_NE(title.find("4242"), std::string::npos) << title;
    // A click from another grid opens nothing.
    click.setSourceId(card.summaryGrid.getId());
    // No callback is waiting here to close a sale window.
    card.summaryGrid.fireMouseEvent(click);
}

// "Issue Refund" with nobody's shift open: the editions without cashier shifts hand the money back
// on the refund right alone and sign it with the cashier; one with shifts refuses and keeps nothing.
TEST_F(CustomerProfileTest, IssueRefundNeedsAnOpenShiftOnlyInTheEditionsThatKeepShifts) {
    // The same refund is entered in each edition, so the edition alone decides whether it is
    // stored.
    const struct {
        const wchar_t* edition;
        bool stored;
    } cases[] = {{L"ToviWholesale", true}, {L"ToviGasStation", true}, {L"ToviRetail", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(marlString(c.edition)));
        // Leaves at most one refund to find after each pass. The stored balance is not wound back
        // with it, which is why it is read next and only the difference is checked.
        execute("DELETE FROM Refund");
        const double before = std::stod(storedBalance(customerId));
        EditionForTest::set(c.edition);
        App_CustomerProfilePanel& card = makePanel();
        card.showChosenCustomer(marlString::fromUtf8(customerId));
        // Takes away the right to payments and keeps the one to refunds, so a refusal below comes
        // from the shift and not from a missing right.
        asEmployeeWithout("EditPayments");
        // Registered for each edition: the form opens even where no shift is open.
        driver.whenIdle([&] {
            auto* form = dynamic_cast<App_RefundEntryDialog*>(driver.activeWindow());
            ASSERT_NE(form, nullptr);
            form->getMethodList().selectItemByKey(L"Cash");
            form->getAmountField().setText(L"2.10");
            form->getNoteField().setText(L"goodwill");
            driver.click(&form->getOkButton());
        });
        const size_t boxes = driver.shownPrompts().size();
        if (!c.stored)
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        press(card.issueRefundButton);
        if (c.stored) {
            EXPECT_EQ(driver.shownPrompts().size(), boxes);
            EXPECT_EQ(query("SELECT RefundAmount, EmployeeID FROM Refund"),
                      (std::vector<std::vector<std::string>>{{"2.1", employeeId}}));
        } else {
            ASSERT_EQ(driver.shownPrompts().size(), boxes + 1);
            EXPECT_NE(driver.lastPrompt()->text.find(L"A shift must be started before money is handed back."),
                      std::wstring::npos);
            // The refused refund must leave no row, and the balance check below expects a change
            // of 0.0 for it.
            EXPECT_EQ(countRows("Refund"), 0);
        }
        // A refund raises what the customer owes, so a stored one adds 2.10. The tolerance absorbs
        // the rounding of a difference of two doubles.
        EXPECT_NEAR(std::stod(storedBalance(customerId)) - before, c.stored ? 2.10 : 0.0, 0.001);
        // The logged-in user belongs to the application and not to the card, so each pass ends as
        // the administrator.
        asAdministrator();
    }
}
