// The sale screen's save and the payment history on a MariaDB server over unixODBC: a settle that
// the server refuses leaves it as it was, and the history's filters run there.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "App_CloseCashierShiftDialog.h"
#include "App_PaymentHistoryDialog.h"
#include "App_SaleDialog.h"
#include "App_Software.h"
#include "CashierShiftRecord.h"
#include "CategoryRecord.h"
#include "CustomerRecord.h"
#include "DataTestSupport.h"
#include "DatabaseKinds.h"
#include "EmployeePermissionsRecord.h"
#include "EmployeeRecord.h"
#include "GridButtonPress.h"
#include "HeadlessWindowing.h"
#include "MariaDbRecordTest.h"
#include "OrderFullfilmentRecord.h"
#include "OrderPaymentRecord.h"
#include "PaymentMethodRecord.h"
#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "RentalRules.h"
#include "SchemaBuilder.h"
#include "StationProgram.h"
#include "TempHome.h"
#include "UserRights.h"
#include "WindowTestDriver.h"
#include "Windowing.h"
#include "marlDates.h"
#include "marlFrame.h"
#include "marlMultipleInputDialog.h"
#include "marlTextDialogs.h"
#include "marlWindowLayer.h"

namespace {

using platform::MessageBoxAnswer;

// Runs sales, payment history, voids, rental returns and shipments against a MariaDB server. The
// application works through serverDb, while the tests read results, set triggers and hold locks
// through odbc, a second connection. Tests of several desks run them as separate processes, which
// share no variables and so meet, and pass their results back, through files in the test's home
// folder. The last test needs no server: it collects the history's SQL and parses it as T-SQL. The
// class here lets a test put back the edition it found.
class EditionForTest : public App_Software {
public:
    static void set(const marlString& name) {
        // Naming an inherited member through the derived class reaches it even where it is not
        // public. The pointer's type still belongs to App_Software, so it can be applied to the
        // one instance, which is not an EditionForTest.
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(name);
    }
};

// The fixture for the server tests: each starts with new sales tables, one customer and one
// product. Its two connections matter, since what odbc reads is what the application's connection
// has committed, and a lock taken on odbc makes the application wait.
class SaleServerTest : public MariaDbRecordTest {
protected:
    void SetUp() override {
        // Calls RecordDatabaseTest directly, past any set-up of MariaDbRecordTest. Connecting and
        // opening are done step by step below, with the old tables dropped between the two.
        RecordDatabaseTest::SetUp();
        TempHome::makeFolders(m_home.dataFolder());
        marlApplication::getInstance().initFoldersAndLog(marlString::fromUtf8(m_home.dataFolder()),
                                                         marlString::fromUtf8(m_home.path("images")),
                                                         marlString::fromUtf8(m_home.path("ToviSalon.ini")));
        installWindowLayer();
        // An ASSERT that fails inside a helper leaves only that helper. The wrapper stops SetUp as
        // well, so nothing below runs without a connection.
        ASSERT_NO_FATAL_FAILURE(connectToServer());
        // The server outlives a test, so rows of an earlier one would still be there. Tables not
        // listed here are not dropped; tests that use shifts, employees, product parts or
        // shipments empty those themselves.
        for (const wchar_t* table : {L"OrderHeader", L"OrderDetail", L"OrderDetailAddOn", L"OrderPayment",
                                     L"PaymentMethod", L"Product", L"Customer", L"Category", L"Refund"})
            odbc.execute(L"DROP TABLE IF EXISTS " + marlString(table));
        ASSERT_NO_FATAL_FAILURE(openServerDatabase());
        installServerDatabase();
        ASSERT_EQ(createAllTables(serverDb.get()), 1);
        marlString error;
        PaymentMethodRecord cash;
        ASSERT_EQ(findCashPaymentMethod(cash), 1);
        CategoryRecord category;
        category.Name = L"Hair";
        ASSERT_EQ(category.save(error), 1) << narrow(error);
        CustomerRecord customer;
        customer.Name = L"Ann Lee";
        customer.FirstName = L"Ann";
        customer.LastName = L"Lee";
        ASSERT_EQ(customer.save(error), 1) << narrow(error);
        // The id is read after save, which fills it in. The sales and the lock test below find the
        // customer by it.
        customerId = customer.marluid;
        product.Sku = L"5001";
        product.Name = L"Comb";
        product.Price = 4.00;
        // Without tax the totals stay plain multiples of the price: two combs are 8.00, three are
        // 12.00.
        product.IsTaxExempt = 1;
        product.CategoryID = category.marluid;
        product.CurrentInventory = 10;
        ASSERT_EQ(product.save(error), 1) << narrow(error);
    }
    void TearDown() override {
        // A test stopped by a failed ASSERT may not have reached its own DROP. The trigger lives
        // on the server, not in the connection, so it would stay after the connection closes.
        odbc.execute(marlString(L"DROP TRIGGER IF EXISTS refuse_payment"));
        closeServerDatabase();
        // Empties the folders the application was given, so that it does not go on pointing into
        // this test's temporary home.
        marlApplication::getInstance().initFoldersAndLog(marlString(), marlString(), marlString());
        RecordDatabaseTest::TearDown();
    }
    // Flattens the counts, the stock and the balance into one list in a fixed order, so two calls
    // are equal only if every figure is. The reads use odbc and therefore see committed rows, not
    // the sale's pending ones.
    std::vector<std::string> state() {
        std::vector<std::string> all;
        for (const wchar_t* sql : {L"SELECT COUNT(*) FROM OrderHeader", L"SELECT COUNT(*) FROM OrderDetail",
                                   L"SELECT COUNT(*) FROM OrderPayment",
                                   L"SELECT CurrentInventory FROM Product", L"SELECT Balance FROM Customer"})
            for (const std::string& row : fetchAllRows(odbc, marlString(sql)))
                all.push_back(row);
        return all;
    }

    // A pickup for the customer of two combs, paid in cash.
    void preparePaidPickup(App_SaleDialog& sale) {
        sale.prepareOrderOfType(L"Pickup", customerId);
        // A failure here leaves only this helper, which is why tests in the main process call it
        // through ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(sale.addProduct(product, marlString(), 2), 1);
        OrderPaymentRecord cash;
        cash.PaymentType = L"Cash";
        // Exactly 2 x 4.00. More would open the over-payment dialog, for which the callers queue
        // no answer.
        cash.PaymentAmount = 8.00;
        sale.session.takePayments({cash});
    }

    WindowTestDriver driver;
    marlString customerId;
    ProductRecord product;
};

TEST_F(SaleServerTest, ARefusedSettleLeavesTheServerAsItWasAndTheHistoryFiltersThere) {
    App_SaleDialog sale{marlString()};
    ASSERT_NO_FATAL_FAILURE(preparePaidPickup(sale));
    // Taken once the sale is prepared but before it is saved, so the comparison covers the save
    // alone.
    const auto before = state();
    // SQLSTATE 45000 is the state for an error raised by the user's own code. It fails the
    // payment's insert, and whatever the settle wrote before that has to be rolled back.
    ASSERT_TRUE(
        odbc.execute(marlString(L"CREATE TRIGGER refuse_payment BEFORE INSERT ON OrderPayment FOR EACH "
                                L"ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'")));
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    EXPECT_EQ(sale.saveSale(1), 0);
    ASSERT_NE(driver.lastPrompt(), nullptr);
    EXPECT_EQ(driver.lastPrompt()->caption, L"Error Saving the Cart");
    EXPECT_EQ(before, state());
    EXPECT_TRUE(sale.session.order().marluid.isEmpty());

    ASSERT_TRUE(odbc.execute(marlString(L"DROP TRIGGER refuse_payment")));
    // The same dialog saves again with no new input, which works only if the refused attempt left
    // cart, payment and order as they were.
    ASSERT_EQ(sale.saveSale(1), 1);
    // The amounts come back with the server's six decimals, so 8.00 reads as 8.000000.
    EXPECT_EQ(
        (std::vector<std::string>{"Settled|8.000000|8.000000"}),
        fetchAllRows(odbc, marlString(L"SELECT OrderStatus, OrderTotal, PaymentsTotal FROM OrderHeader")));

    App_PaymentHistoryDialog history;
    history.setCustomerFilter(customerId, L"Ann Lee");
    EXPECT_EQ(history.grid.sourceGetRowCount(), 1);
    marlString today;
    getTodayDate(today);
    // From today to today still finds the payment made just now, so both ends of the range count.
    history.setDateFilter(today, today);
    EXPECT_EQ(history.grid.sourceGetRowCount(), 1);
    history.setDateFilter(L"20000101", L"20000102");
    EXPECT_EQ(history.grid.sourceGetRowCount(), 0);
    // The range in 2000 must go first. Left in place, it would give 0 rows by itself and the next
    // check would prove nothing about the customer filter.
    history.clearFilters();
    // Pasted into the statement as text, the quote would end the literal and the OR would match
    // every payment, giving 1 row. Bound as a value it matches no customer, giving 0.
    history.setCustomerFilter(L"x' OR '1'='1", L"nobody"); // a value, never SQL
    EXPECT_EQ(history.grid.sourceGetRowCount(), 0);
    history.clearFilters();
    // The row comes back once the filters are cleared, so the 0 above came from the filter and not
    // from a query that failed.
    EXPECT_EQ(history.grid.sourceGetRowCount(), 1);
    sale.session.discardChanges();
}

// The server keeps quantities with six decimals: the customer's history on the sale screen shows
// the two combs sold as 2, and two and a half as 2.5, as the products' quantities show.
TEST_F(SaleServerTest, TheHistoryShowsQuantitiesWithoutTheServersDecimals) {
    {
        App_SaleDialog sale{marlString()};
        ASSERT_NO_FATAL_FAILURE(preparePaidPickup(sale));
        ASSERT_EQ(sale.saveSale(1), 1);
    }
    // Copies the one line just sold, changing its id, quantity and time. The table holds a single
    // row at this point, so exactly one is added. The time in 2099 makes the copy the newest, and
    // the list below expects it first.
    ASSERT_TRUE(
        odbc.execute(L"INSERT INTO OrderDetail (marluid, OrderID, CustomerID, ProductID, Name, ItemType, "
                     L"OrderQuantity, UnitPrice, updatedatetime, locationid, isactive) SELECT 'half', "
                     L"OrderID, CustomerID, ProductID, Name, ItemType, 2.5, UnitPrice, '20990101000000', "
                     L"locationid, isactive FROM OrderDetail"));
    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", customerId);
    ASSERT_EQ(sale.productHistory.sourceGetRowCount(), 2);
    std::vector<std::string> quantities;
    for (int64_t row = 0; row < 2; ++row) {
        marlString quantity;
        sale.productHistory.getValueByColumnName(row, L"OrderQuantity", quantity);
        quantities.push_back(narrow(quantity));
    }
    // Newest first: the copy's 2.500000 is shown as 2.5 and the sale's 2.000000 as 2.
    EXPECT_EQ(quantities, (std::vector<std::string>{"2.5", "2"}));
    sale.session.discardChanges();
}

// Another station holds the customer's row for a while: the sale's first attempt waits too long
// and is undone, the next one finds the row free, and the cashier sees no error.
TEST_F(SaleServerTest, ASaleUndoneForAnotherStationsLockIsSavedOnItsNextAttempt) {
    // The sale's connection gives up on a lock after 1 second, while the other holds it for 1.5.
    // The first attempt therefore times out at about 1.0 s, and the next waits roughly half a
    // second more and gets the row. The hold must stay longer than one timeout and shorter than
    // all attempts together.
    ASSERT_EQ(1, serverDb->executeDdl(marlString(L"SET SESSION innodb_lock_wait_timeout=1")));
    App_SaleDialog sale{marlString()};
    ASSERT_NO_FATAL_FAILURE(preparePaidPickup(sale));
    ASSERT_TRUE(odbc.beginTransaction());
    // Setting the name to itself changes no data but still locks the row until the transaction
    // ends.
    ASSERT_TRUE(odbc.execute(L"UPDATE Customer SET Name=Name WHERE marluid='" + customerId + L"'"));
    // The main thread is held up inside saveSale while it waits, so another thread has to end the
    // transaction. Until the join, that thread alone uses odbc.
    std::thread release([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        odbc.rollbackTransaction();
    });
    const int saved = sale.saveSale(1);
    // Joined before any check: the queries below use the same connection, and destroying a thread
    // that has not been joined ends the program.
    release.join();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(
        (std::vector<std::string>{"Settled|8.000000|8.000000"}),
        fetchAllRows(odbc, marlString(L"SELECT OrderStatus, OrderTotal, PaymentsTotal FROM OrderHeader")));
    // The undone attempt must leave no payment behind, so one row and not two.
    EXPECT_EQ(fetchAllRows(odbc, marlString(L"SELECT COUNT(*) FROM OrderPayment")),
              std::vector<std::string>{"1"});
    sale.session.discardChanges();
}

// Two salon desks, each a process on the server, with Sara's and Cara's shifts open: Sara sells at
// desk A, Cara twice at desk B, and the administrator, logged in at Sara's desk after her, voids
// Cara's first sale. Cara's drawer keeps what she took; the money goes out of Sara's, as each
// close on its own desk shows against its drawer.
TEST_F(SaleServerTest, AVoidAtAnotherDeskPaysOutOfThatDesksShiftAndTheSellerKeepsHerTakings) {
    // Remembers the edition when built and restores it when destroyed, so a failed ASSERT that
    // leaves the test early does not pass the salon edition on to later tests.
    struct SalonEdition {
        SalonEdition() : kept(App_Software::getInstance().getEditionName()) {
            App_Software::getInstance().setSalonEdition();
        }
        ~SalonEdition() { EditionForTest::set(kept); }
        marlString kept;
    } salon;
    for (const wchar_t* table : {L"Employee", L"EmployeePermissions", L"CashierShift"})
        odbc.execute(L"DELETE FROM " + marlString(table));
    marlString error;
    marlString cashiers[2];
    const wchar_t* names[2] = {L"sara", L"cara"};
    for (int desk = 0; desk < 2; ++desk) {
        EmployeeRecord employee;
        employee.FirstName = names[desk];
        employee.LastName = L"Desk";
        employee.UserName = names[desk];
        // Typed again at the end, when the close screen asks the cashier for it.
        employee.Password = L"pw";
        employee.LocationNumber = L"1";
        ASSERT_EQ(employee.save(error), 1) << narrow(error);
        cashiers[desk] = employee.marluid;
        EmployeePermissionsRecord rights;
        rights.EmployeeID = employee.marluid;
        rights.EditRefunds = true;
        ASSERT_EQ(rights.save(error), 1) << narrow(error);
        // Each shift opens with 100.00 in the drawer.
        CashierShiftRecord shift;
        shift.EmployeeID = employee.marluid;
        shift.IsCheckedOut = false;
        shift.InAdditionalAmount = 100.00;
        ASSERT_EQ(shift.save(error), 1) << narrow(error);
    }
    marlFrame frame;
    ASSERT_EQ(frame.showFrame(), 1);
    const std::string folder = m_home.path("");
    // Leaves this desk's file first and then waits for the other's; 1 - desk turns 0 into 1 and 1
    // into 0. Waiting first would hold both desks, each for a file not yet written. The step's
    // name keeps one meeting's files apart from the next.
    auto meet = [&](const char* step, int desk) {
        std::ofstream(folder + "/" + step + std::to_string(desk)).put('x');
        return waitForFile(folder + "/" + step + std::to_string(1 - desk));
    };
    // Each desk runs this body in its own process, so results return as exit codes and files. Each
    // failing step has its own number, 10 to 14, which tells where a desk stopped.
    const std::vector<int> codes = runStationsOnServer(2, [&](int desk) {
        // The rights are invalidated with every change of user, so that those of the previous one
        // are not applied to the next.
        auto logIn = [&](const marlString& id, const marlString& name) {
            marlApplication::getInstance().setLoggedInUser(id, name);
            invalidateUserRights();
        };
        logIn(cashiers[desk], names[desk]);
        std::vector<marlString> sold;
        for (int n = 0; n < (desk == 0 ? 1 : 2); ++n) {
            testsupport::stationStep("desk " + std::to_string(desk) + " saves sale " + std::to_string(n + 1));
            App_SaleDialog sale{marlString()};
            preparePaidPickup(sale); // 8.00 in cash
            if (sale.saveSale(1) != 1)
                return 10;
            sold.push_back(sale.session.savedOrderUid());
            sale.session.discardChanges();
        }
        // The id is written before the "sold" meeting, so it is there when desk 0 passes that
        // meeting and reads it.
        if (desk == 1 && !writeFileWhole(folder + "/voided", sold[0].toUtf8()))
            return 11;
        if (!meet("sold", desk))
            return 12;
        if (desk == 0) {
            std::ifstream in(folder + "/voided");
            std::string uid;
            in >> uid;
            // The user changes but the desk does not. The refund is therefore expected from the
            // shift open at this desk, Sara's, and not from one of the administrator's.
            logIn(L"0", L"TOVIADMIN");
            testsupport::stationStep("desk 0 voids desk 1's first sale");
            App_SaleDialog voider{marlString()};
            driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Confirm Void"
            if (voider.voidSale(marlString::fromUtf8(uid)) != 1)
                return 13;
            // The close below is Sara's, and its login prompt is given only a password, so she has
            // to be the current user again.
            logIn(cashiers[desk], names[desk]);
        }
        // Desk 1 waits here until the void is stored. Closing earlier, it would show Cara's
        // takings untouched whichever shift the void was charged to.
        if (!meet("voided", desk))
            return 14;
        // The close on this desk's screen: what it shows, and what it should hold against the drawer.
        testsupport::stationStep("desk " + std::to_string(desk) + " shows its shift's close");
        std::ofstream out(folder + "/close" + std::to_string(desk));
        App_CloseCashierShiftDialog close;
        // Two steps, one inside the other, because two windows open in turn. The outer one runs
        // once the close screen is up and queues the inner before it clicks Login, since that
        // click opens the password prompt and waits in it.
        driver.whenIdle([&] {
            driver.whenIdle([&] {
                auto* ask = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
                if (ask == nullptr)
                    return;
                ask->field.setText(L"pw");
                driver.click(&ask->getOkButton());
            });
            driver.click(&close.getLoginButton());
            using D = App_CloseCashierShiftDialog;
            // Writes the three values on one line, each followed by a space; the expected texts
            // below therefore end in one.
            for (int item : {D::kCashPayments, D::kRefunds, D::kShouldHave})
                out << close.getSummaryValue(item).getText().toUtf8() << " ";
            close.closeWindow();
        });
        close.showModal(&frame);
        return 0;
    });
    EXPECT_EQ(codes, (std::vector<int>{0, 0}));
    // Sara's drawer: 100 + 8 taken - 8 paid out; Cara's: 100 + 16.
    auto closeShown = [&](int desk) {
        std::ifstream in(folder + "/close" + std::to_string(desk));
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(closeShown(0), "8.00 8.00 100.00 ");
    // Both of Cara's sales still count, the voided one included: 8.00 + 8.00 = 16.00, with no
    // refund.
    EXPECT_EQ(closeShown(1), "16.00 0.00 116.00 ");
    // The header keeps two people apart: the one who voided, whose id is the 0 given at login, and
    // the cashier whose shift paid the money out, Sara.
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT CONCAT(VoidedByID, '|', VoidCashierID) FROM OrderHeader WHERE "
                                 L"OrderStatus='Voided'"),
              std::vector<std::string>{"0|" + cashiers[0].toUtf8()});
}

// Three retail tills on the server, each shift with its drawer: Ben (100.00) sells a 30.00 pen set
// paid 10.00 in cash and 20.00 by "Card" (a method of type Other), Ana (100.00) a 12.00 sale in
// cash; Carla (50.00), with the refund right, is told on her screen what each void hands back and
// voids both. Only the cash leaves her drawer; the card's 20.00 goes back to the card, shown apart.
// Each close is counted as its drawer holds: its cash and its card slips.
TEST_F(SaleServerTest, AVoidHandsBackByTheMethodsPaidAndOnlyTheCashLeavesTheVoidersDrawer) {
    struct RetailEdition {
        RetailEdition() : kept(App_Software::getInstance().getEditionName()) {
            App_Software::getInstance().setEditionByChoice(L"retail");
        }
        ~RetailEdition() { EditionForTest::set(kept); }
        marlString kept;
    } retail;
    for (const wchar_t* table : {L"Employee", L"EmployeePermissions", L"CashierShift"})
        odbc.execute(L"DELETE FROM " + marlString(table));
    marlString error;
    // Payments carry the method's type, while the void's message names the method itself. A name
    // unlike its type lets the message below show which of the two is printed.
    PaymentMethodRecord card;
    card.Name = L"Card";
    card.PaymentType = PaymentMethodRecord::paymentTypeOther();
    ASSERT_EQ(card.save(error), 1) << narrow(error);
    ProductRecord penSet;
    penSet.Sku = L"5002";
    penSet.Name = L"Pen Set";
    penSet.Price = 30.00;
    penSet.IsTaxExempt = 1;
    penSet.CategoryID = product.CategoryID;
    penSet.CurrentInventory = 5;
    ASSERT_EQ(penSet.save(error), 1) << narrow(error);
    const wchar_t* names[3] = {L"ben", L"ana", L"carla"};
    const double opening[3] = {100.00, 100.00, 50.00};
    marlString cashiers[3];
    for (int till = 0; till < 3; ++till) {
        EmployeeRecord employee;
        employee.FirstName = names[till];
        employee.LastName = L"Till";
        employee.UserName = names[till];
        employee.Password = L"pw";
        employee.LocationNumber = L"1";
        ASSERT_EQ(employee.save(error), 1) << narrow(error);
        cashiers[till] = employee.marluid;
        EmployeePermissionsRecord rights;
        rights.EmployeeID = employee.marluid;
        // Only the third till, Carla's, may refund; the other two just sell.
        rights.EditRefunds = till == 2;
        ASSERT_EQ(rights.save(error), 1) << narrow(error);
        CashierShiftRecord shift;
        shift.EmployeeID = employee.marluid;
        shift.IsCheckedOut = false;
        shift.InAdditionalAmount = opening[till];
        ASSERT_EQ(shift.save(error), 1) << narrow(error);
    }
    marlFrame frame;
    ASSERT_EQ(frame.showFrame(), 1);
    const std::string folder = m_home.path("");
    // One process leaves a file and another waits for it by name. Unlike the two desks' meeting, a
    // till can wait here for another without being waited for.
    auto mark = [&](const std::string& name) { return writeFileWhole(folder + "/" + name, "x"); };
    auto await = [&](const std::string& name) { return waitForFile(folder + "/" + name); };
    // Goes through clicks and keys, as a cashier would. End followed by ten Backspaces empties a
    // field of up to ten characters, so the new figure is not added to an old one.
    auto typeInto = [&](marlMaskedField& field, const wchar_t* text) {
        driver.click(&field);
        driver.pressKey(platform::vk::End);
        for (int i = 0; i < 10; ++i)
            driver.pressKey(platform::vk::Back);
        driver.typeText(text);
    };
    // What each till's drawer holds at the close: its cash, and the card slips of what it took.
    const wchar_t* cashCounted[3] = {L"110", L"112", L"28"};
    // Ben holds 100 + 10 in cash and a slip of 20, together 130. Ana holds 100 + 12 = 112. Carla
    // holds 50 - 10 - 12 = 28 and no slip, as she took no card.
    const wchar_t* cardSlips[3] = {L"20", L"0", L"0"};
    const std::vector<int> codes = runStationsOnServer(3, [&](int till) {
        marlApplication::getInstance().setLoggedInUser(cashiers[till], names[till]);
        invalidateUserRights();
        if (till < 2) {
            App_SaleDialog sale{marlString()};
            sale.prepareOrderOfType(L"Pickup", customerId);
            OrderPaymentRecord cash;
            cash.PaymentType = L"Cash";
            if (till == 0) {
                if (sale.addProduct(penSet, marlString(), 1) != 1)
                    return 10;
                // 10.00 and the card's 20.00 make up the price of 30.00 exactly, so no change is
                // due.
                cash.PaymentAmount = 10.00;
                OrderPaymentRecord byCard;
                byCard.PaymentType = PaymentMethodRecord::paymentTypeOther();
                byCard.PaymentAmount = 20.00;
                sale.session.takePayments({cash, byCard});
            } else {
                if (sale.addProduct(product, marlString(), 3) != 1)
                    return 10;
                cash.PaymentAmount = 12.00;
                sale.session.takePayments({cash});
            }
            if (sale.saveSale(1) != 1)
                return 11;
            // The file does two jobs: its content is the order to void, and its presence tells
            // Carla that the sale is stored. It is therefore written after saveSale.
            if (!writeFileWhole(folder + "/sold" + std::to_string(till),
                                sale.session.savedOrderUid().toUtf8()))
                return 12;
            sale.session.discardChanges();
        } else {
            // Both sales must be stored before the first void, since Carla opens each of them from
            // the server.
            if (!await("sold0") || !await("sold1"))
                return 12;
            // Carla voids each sale on her sale screen, told first what goes back.
            std::ofstream told(folder + "/told");
            for (const char* sold : {"sold0", "sold1"}) {
                const std::string uid = testsupport::readWholeFile(folder + "/" + sold);
                App_SaleDialog stored{marlString()};
                // Queued ahead because openOrder stays in the sale screen until it is closed. The
                // step presses Void, notes the question that was asked, and closes the screen,
                // which lets the loop go on to the next sale.
                driver.whenIdle([&] {
                    driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Confirm Void"
                    pressGridButton(driver, &stored, stored.commandGrid, App_SaleDialog::kVoid);
                    if (driver.lastPrompt() != nullptr)
                        told << narrow(marlString(driver.lastPrompt()->text.c_str())) << "\n";
                    stored.session.discardChanges();
                    stored.closeCancelled();
                });
                stored.openOrder(&frame, marlString::fromUtf8(uid));
            }
        }
        // Each till leaves its own mark, but all of them wait for the third, Carla's. No drawer is
        // closed until both voids are stored; Carla finds her own mark at once.
        if (!mark("voided" + std::to_string(till)) || !await("voided2"))
            return 14;
        // The close on this till's screen, counted as its drawer holds, and closed.
        std::ofstream out(folder + "/close" + std::to_string(till));
        App_CloseCashierShiftDialog close;
        driver.whenIdle([&] {
            driver.whenIdle([&] {
                auto* ask = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
                if (ask == nullptr)
                    return;
                ask->field.setText(L"pw");
                driver.click(&ask->getOkButton());
            });
            driver.click(&close.getLoginButton());
            typeInto(close.getClosing().otherField, cashCounted[till]);
            typeInto(close.getCreditCardsField(), cardSlips[till]);
            using D = App_CloseCashierShiftDialog;
            // Caption and value are written together, so the expected texts also hold which label
            // each figure appears under.
            for (int item : {D::kNonCashPayments, D::kNonCashRefunds, D::kCashPayments, D::kRefunds,
                             D::kShouldHave, D::kHave})
                out << close.getSummaryCaption(item).getText().toUtf8() << " "
                    << close.getSummaryValue(item).getText().toUtf8() << "\n";
            out << close.getSummaryCaption(D::kShortOver).getText().toUtf8() << " "
                << close.getSummaryValue(D::kShortOver).getText().toUtf8() << "\n";
            driver.answerNextMessageBox(
                MessageBoxAnswer::Yes); // "Are you sure you want to close this shift?"
            // Pressing the button stores the counted shift; the rows read at the end of the test
            // depend on it.
            driver.click(&close.getCloseShiftButton());
        });
        close.showModal(&frame);
        return 0;
    });
    EXPECT_EQ(codes, (std::vector<int>{0, 0, 0}));
    // Looks up the order's number by its id. The two sales are saved at the same time, so which
    // gets the lower number changes from run to run.
    const auto number = [&](int till) {
        const std::string uid = testsupport::readWholeFile(folder + "/sold" + std::to_string(till));
        const auto rows = fetchAllRows(
            odbc, marlString::fromUtf8("SELECT NativeID FROM OrderHeader WHERE marluid='" + uid + "'"));
        return rows.empty() ? std::string() : rows[0];
    };
    EXPECT_EQ(testsupport::readWholeFile(folder + "/told"), "Voiding order " + number(0) +
                                                                " hands back 30.00: Cash 10.00, Card 20.00\n"
                                                                "Are you sure you want to void this sale?\n"
                                                                "Voiding order " +
                                                                number(1) +
                                                                " hands back 12.00: Cash 12.00\n"
                                                                "Are you sure you want to void this sale?\n");
    // Ben and Ana keep what they took; Carla's drawer paid out the 22.00 of cash, and the card's
    // 20.00, shown apart, went back to the card: each drawer balances as counted.
    EXPECT_EQ(testsupport::readWholeFile(folder + "/close0"),
              "Non-Cash Payments: 20.00\nNon-Cash Refunds: 0.00\nCash Payments: 10.00\nRefunds: 0.00\n"
              "SHOULD HAVE: 130.00\nHAVE: 130.00\nOver/Short: 0.00\n");
    EXPECT_EQ(testsupport::readWholeFile(folder + "/close1"),
              "Non-Cash Payments: 0.00\nNon-Cash Refunds: 0.00\nCash Payments: 12.00\nRefunds: 0.00\n"
              "SHOULD HAVE: 112.00\nHAVE: 112.00\nOver/Short: 0.00\n");
    // 50.00 - 22.00 = 28.00. The card's 20.00 is listed but not subtracted; if it were, the drawer
    // should hold 8.00 and would be 20.00 over.
    EXPECT_EQ(testsupport::readWholeFile(folder + "/close2"),
              "Non-Cash Payments: 0.00\nNon-Cash Refunds: 20.00\nCash Payments: 0.00\nRefunds: 22.00\n"
              "SHOULD HAVE: 28.00\nHAVE: 28.00\nOver/Short: 0.00\n");
    // Each shift closed with its refunds as counted: the cash out of the drawer, the card's apart.
    for (int till = 0; till < 3; ++till)
        EXPECT_EQ(
            fetchAllRows(odbc, L"SELECT CONCAT(IsCheckedOut, '|', OutCashRefunds, '|', OutNonCashRefunds) "
                               L"FROM CashierShift WHERE EmployeeID='" +
                                   cashiers[till] + L"'"),
            std::vector<std::string>{till == 2 ? "Y|22.000000|20.000000" : "Y|0.000000|0.000000"})
            << till;
}

// Two rental counters, each a process on the server, take back the same washer: both have read it
// as out and asked about the late fee before either saves. The return is decided from the unit's
// row under its lock, so one books it and the other is told it is back already.
TEST_F(SaleServerTest, TwoCountersReturningOneRentalUnitBookItOnce) {
    for (const wchar_t* table : {L"ProductPart", L"ProductRentalHistory"})
        odbc.execute(L"DELETE FROM " + marlString(table));
    marlString error;
    ProductRecord washer;
    washer.Sku = L"WASH";
    washer.Name = L"Pressure Washer";
    washer.Price = 45;
    washer.IsRentalProduct = 1;
    washer.CategoryID = product.CategoryID;
    ASSERT_EQ(washer.save(error), 1) << narrow(error);
    ProductPartRecord unit;
    unit.ProductID = washer.marluid;
    unit.SerialNumber = L"PW-01";
    // A unit that is out: not in stock, with the start of the rental and the customer who has it.
    // The return copies these into the history row checked below.
    unit.IsInStock = false;
    unit.RentalStartDateTime = L"20260301100000";
    unit.RentedByCustomerID = customerId;
    ASSERT_EQ(unit.save(error), 1) << narrow(error);
    marlFrame frame;
    ASSERT_EQ(frame.showFrame(), 1);
    const std::string folder = m_home.path("");
    const std::vector<int> codes = runStationsOnServer(2, [&](int counter) {
        // The command opens four windows in turn: the form, the late fee question, the fee itself
        // and the outcome. All four answers are queued in that order before the command starts,
        // because it does not return in between.
        driver.whenIdle([&] {
            auto* form = dynamic_cast<marlMultipleInputDialog*>(driver.activeWindow());
            if (form == nullptr)
                return;
            form->getLine(0).field.setText(L"WASH");
            form->getLine(1).field.setText(L"PW-01");
            driver.click(&form->getOkButton());
        });
        driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Late Fee Warning"
        // Stays false if the fee prompt never appears or the other counter never gets there, so
        // the station then reports 10.
        bool met = false;
        driver.whenIdle([&] {
            auto* fee = dynamic_cast<marlGetNumberDialog*>(driver.activeWindow());
            if (fee == nullptr)
                return;
            // Both counters have read the unit as out before either saves.
            std::ofstream(folder + "/asked" + std::to_string(counter)).put('x');
            met = waitForFile(folder + "/asked" + std::to_string(1 - counter));
            // The fee typed at both counters; it comes back below as 5.000000, in a single history
            // row.
            fee->field.setText(L"5");
            driver.click(&fee->getOkButton());
        });
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        runReturnRentalCommand(&frame);
        // Without the meeting, the returns may have run one after the other, and the outcome would
        // say nothing about two counters at once.
        if (!met || driver.lastPrompt() == nullptr)
            return 10;
        // Each process keeps its own last message, so it goes through a file for the parent to
        // compare.
        return writeFileWhole(folder + "/said" + std::to_string(counter),
                              marlString(driver.lastPrompt()->text.c_str()).toUtf8())
                   ? 0
                   : 11;
    });
    ASSERT_EQ(codes, (std::vector<int>{0, 0}));
    std::vector<std::string> said;
    for (int counter = 0; counter < 2; ++counter) {
        std::ifstream in(folder + "/said" + std::to_string(counter));
        said.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Either counter may be the first to book the return. Sorting makes the comparison independent
    // of which one was.
    std::sort(said.begin(), said.end());
    EXPECT_EQ(said, (std::vector<std::string>{"This product does not appear to have been rented out",
                                              "This product is now available for rental"}));
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT CONCAT(SerialNumber, '|', RentalDateTime, '|', "
                                 L"RentedByCustomerID, '|', RentalLateFeeAmount) FROM ProductRentalHistory"),
              std::vector<std::string>{"PW-01|20260301100000|" + customerId.toUtf8() + "|5.000000"});
    const std::vector<std::string> back = fetchAllRows(
        odbc, marlString(L"SELECT CONCAT(IsInStock, '|', RentalStartDateTime, '|', RentalLastReturnDateTime) "
                         L"FROM ProductPart"));
    ASSERT_EQ(back.size(), 1u);
    // The first 17 characters are known: Y, a bar, the 14 digits of the start and another bar.
    // What follows is the time of the return, which depends on the run.
    EXPECT_EQ(back[0].substr(0, 17), "Y|20260301100000|");
    // The time is not known beforehand, but the unit's row and the history must carry the same
    // one.
    EXPECT_EQ(fetchAllRows(odbc, L"SELECT RentalReturnDateTime FROM ProductRentalHistory"),
              std::vector<std::string>{back[0].substr(17)});
}

// Two stations on the server each record a shipment of the same phone at once. The unit leaves
// stock by its row under its lock: one shipment is stored, the other refused with its reason.
TEST_F(SaleServerTest, TwoStationsShippingOneUnitShipItOnce) {
    for (const wchar_t* table : {L"ProductPart", L"OrderFullfilment"})
        odbc.execute(L"DELETE FROM " + marlString(table));
    marlString error;
    ProductRecord phone;
    phone.Sku = L"PHONE";
    phone.Name = L"Phone";
    phone.IsSerialized = 1;
    phone.CategoryID = product.CategoryID;
    ASSERT_EQ(phone.save(error), 1) << narrow(error);
    // IsInStock is left at its default. That one shipment succeeds below shows that a new unit
    // counts as in stock.
    ProductPartRecord unit;
    unit.ProductID = phone.marluid;
    unit.SerialNumber = L"356938035643809";
    ASSERT_EQ(unit.save(error), 1) << narrow(error);
    const std::string folder = m_home.path("");
    const std::vector<int> codes = runStationsOnServer(2, [&](int station) {
        // Each station says it is ready and waits for the other, so the two saves start close
        // together.
        std::ofstream(folder + "/ready" + std::to_string(station)).put('x');
        if (!waitForFile(folder + "/ready" + std::to_string(1 - station)))
            return 10;
        OrderFullfilmentRecord shipment;
        shipment.OrderID = L"order-1";
        shipment.CustomerID = customerId;
        shipment.ProductID = phone.marluid;
        shipment.SerialNumber = L"356938035643809";
        shipment.Quantity = 1;
        marlString reason;
        // Saves the record directly, with no screen, so the stock rule under test is the one
        // applied by the record's own save.
        const int saved = shipment.save(reason);
        return writeFileWhole(folder + "/said" + std::to_string(station),
                              std::to_string(saved) + " " + reason.toUtf8())
                   ? 0
                   : 11;
    });
    ASSERT_EQ(codes, (std::vector<int>{0, 0}));
    std::vector<std::string> said;
    for (int station = 0; station < 2; ++station) {
        std::ifstream in(folder + "/said" + std::to_string(station));
        said.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::sort(said.begin(), said.end());
    // Sorted, the refusal's 0 comes before the 1. The station that succeeded has an empty reason,
    // which leaves just the space after its 1.
    EXPECT_EQ(said, (std::vector<std::string>{"0 The unit [356938035643809] of [Phone] is no longer in stock",
                                              "1 "}));
    EXPECT_EQ(fetchAllRows(odbc, marlString(L"SELECT COUNT(*) FROM OrderFullfilment")),
              std::vector<std::string>{"1"});
    // The one stored shipment took the unit out of stock, and the refused one did not put it back.
    EXPECT_EQ(fetchAllRows(odbc, marlString(L"SELECT IsInStock FROM ProductPart")),
              std::vector<std::string>{"N"});
}

// The history's query as SQL Server gets it: the texts sent through the ODBC layer in its
// dialect (over SQLite's driver, which refuses the page read once it has been sent) parse as T-SQL.
TEST(PaymentHistorySqlServerTest, TheFilteredQueryParsesAsTransactSql) {
    TempHome home;
    TempDir dir;
    marlApplication::getInstance().initFoldersAndLog(marlString::fromUtf8(home.dataFolder()),
                                                     marlString::fromUtf8(home.path("images")),
                                                     marlString::fromUtf8(home.path("ToviSalon.ini")));
    TempHome::makeFolders(home.dataFolder());
    installWindowLayer();
    WindowTestDriver driver;
    std::vector<std::string> sent;
    {
        marlDatabase sqlServer;
        sqlServer.setDatabaseType(kDatabaseKindOdbc);
        // The dialect comes from the kind of database set above, not from the driver behind it.
        // Checked first, because in another dialect the parse at the end would test the wrong
        // text.
        ASSERT_EQ(sqlServer.getSqlDialect(), kDialectSqlServer);
        ASSERT_EQ(sqlServer.open(marlString::fromUtf8("DRIVER=" + sqliteOdbcDriver() +
                                                      ";Database=" + dir.file("h.db") + ";")),
                  1);
        // The table is created before the observer is set, so its statements are not among those
        // collected.
        ASSERT_EQ(OrderPaymentRecord::defineTable(&sqlServer), 1);
        // Keeps statements that begin with SELECT and name OrderPayment; rfind with position 0 is
        // a test of the beginning. A refused statement is kept as well, since the observer gets
        // the text that is sent.
        sqlServer.setStatementObserver([&](const marlString& sql, const SqlParameters&) {
            if (sql.toUtf8().find("OrderPayment") != std::string::npos &&
                sql.toUtf8().rfind("SELECT", 0) == 0)
                sent.push_back(sql.toUtf8());
        });
        marlApplication::getInstance().setDatabase(&sqlServer, nullptr);
        {
            // The dialog lives in a block of its own, so that it is destroyed while the database
            // is still installed.
            App_PaymentHistoryDialog history;
            // SQLite's refusal of the page read, once per reload.
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            history.setCustomerFilter(L"c1", L"Ann Lee");
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            history.setDateFilter(L"20260101", L"20261231");
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            history.clearFilters();
        }
        // Taken out of the application before sqlServer is destroyed at the end of the block;
        // otherwise the application would keep a pointer to a database that is gone.
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
        sqlServer.setStatementObserver(nullptr);
    }
    marlApplication::getInstance().initFoldersAndLog(marlString(), marlString(), marlString());
    // Unfiltered, by customer, by customer and dates: each sent at least once.
    ASSERT_GE(sent.size(), 3u);
    // The count alone could be reached by reloads without dates. This makes sure that the date
    // condition is among the parsed texts.
    bool datesSent = false;
    for (const std::string& sql : sent)
        datesSent = datesSent || sql.find("PaymentDate") != std::string::npos;
    EXPECT_TRUE(datesSent);
    // Compared with an empty string, so a failure prints what the parser objected to.
    EXPECT_EQ("", tsqlParseFailures(sent, dir.path()));
}

} // namespace
