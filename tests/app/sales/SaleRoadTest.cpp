// The main road of a sale on the real screens, headless: customer, three scans, pay with cash and
// a swiped card, settle in one transaction, change, receipt through CUPS.
#include <fstream>
#include <iterator>
#include <tuple>

#include "App_CloseCashierShiftDialog.h"
#include "App_OrderPaymentsDialog.h"
#include "App_OverPaymentAllocationDialog.h"
#include "App_PaymentDialog.h"
#include "App_PaymentHistoryDialog.h"
#include "App_SalesCostDialog.h"
#include "App_Software.h"
#include "App_StartCashierShiftDialog.h"
#include "EmployeePermissionsRecord.h"
#include "EmployeeRecord.h"
#include "FilteredReports.h"
#include "PdfReading.h"
#include "PrintTestSupport.h"
#include "RefundRecord.h"
#include "RefundScreens.h"
#include "SaleFixture.h"
#include "ShiftTotals.h"
#include "TempHome.h"
#include "TestWallClock.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlIncrementalSearchDialog.h"
#include "marlLog.h"
#include "marlTextDialogs.h"

namespace {

namespace vk = platform::vk;
using platform::MessageBoxAnswer;

class EditionForTest : public App_Software {
public:
    static void set(const marlString& name) {
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(name);
    }
};

class SaleRoadTest : public SaleTest {
protected:
    void TearDown() override {
        if (!m_edition.isEmpty())
            EditionForTest::set(m_edition);
        SaleTest::TearDown();
    }
    // The edition of the sale screens made from now on.
    void useEdition(const wchar_t* name) {
        if (m_edition.isEmpty())
            m_edition = App_Software::getInstance().getEditionName();
        EditionForTest::set(name);
    }
    void scan(App_SaleDialog& sale, const std::wstring& code) {
        driver.click(&sale.skuField);
        driver.typeText(code);
        driver.pressKey(vk::Return);
    }
    // The payment entry for the grid row of the type, with the steps inside its loop.
    void enterPayment(App_OrderPaymentsDialog& payments, const wchar_t* type,
                      std::function<void(App_PaymentDialog&)> steps) {
        int64_t row = -1;
        for (int64_t r = 0; r < payments.grid.sourceGetRowCount(); ++r) {
            marlString rowType;
            payments.grid.getValueByColumnName(r, L"paymentmethodtype", rowType);
            if (rowType.equalsIgnoreCaseChars(type))
                row = r;
        }
        ASSERT_GE(row, 0);
        driver.whenIdle([this, steps = std::move(steps)] {
            auto* entry = dynamic_cast<App_PaymentDialog*>(driver.findWindow(L"Payment"));
            ASSERT_NE(entry, nullptr);
            steps(*entry);
        });
        payments.enterPayment(row);
    }
    // The cashier's password, asked by the shift screens' Login.
    void login(const wchar_t* password) {
        driver.whenIdle([this, password] {
            auto* ask = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
            ASSERT_NE(ask, nullptr);
            ask->field.setText(password);
            driver.click(&ask->getOkButton());
        });
    }
    void type(marlMaskedField& field, const std::wstring& text) {
        driver.click(&field);
        driver.pressKey(vk::End);
        for (int i = 0; i < 10; ++i)
            driver.pressKey(vk::Back);
        driver.typeText(text);
    }
    // The employee's password, which the shift screens ask for, and the right to hand money back,
    // so that a paid sale may be voided.
    static void letHandBack(EmployeeRecord& employee, const wchar_t* password) {
        employee.Password = password;
        marlString error;
        ASSERT_EQ(employee.save(error), 1) << narrow(error);
        EmployeePermissionsRecord rights;
        rights.EmployeeID = employee.marluid;
        rights.EditRefunds = true;
        ASSERT_EQ(rights.save(error), 1) << narrow(error);
    }
    // Grace with her password, logged in.
    void logInGrace() {
        EmployeeRecord grace;
        ASSERT_EQ(grace.loadByUid(marlString::fromUtf8(employeeId)), 1);
        ASSERT_NO_FATAL_FAILURE(letHandBack(grace, L"pw-grace"));
        marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(employeeId), L"grace");
    }
    // Starts the logged-in user's shift on the start screen with one 100.00 note and the other
    // amount.
    void startShift(const wchar_t* other, const wchar_t* password = L"pw-grace") {
        App_StartCashierShiftDialog start;
        driver.whenIdle([&] {
            login(password);
            driver.click(&start.getLoginButton());
            type(start.getCounts().countFields[11], L"1");
            type(start.getCounts().otherField, other);
            driver.answerNextMessageBox(MessageBoxAnswer::No); // "Print Report?"
            driver.click(&start.getSaveButton());
        });
        start.showModal(&frame);
        ASSERT_TRUE(start.isClosed());
    }
    // Sells the product of the code, paid with the cash amount, the change given; the order's uid.
    marlString sellForCash(const wchar_t* code, const wchar_t* cash) {
        App_SaleDialog sale{marlString()};
        sale.prepareOrderOfType(L"Pickup", marlString());
        runSale(sale, [&] {
            sale.setCustomer(marlString::fromUtf8(customerId));
            scan(sale, code);
            driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Settle order?"
            driver.whenIdle([&] {
                auto* payments = dynamic_cast<App_OrderPaymentsDialog*>(driver.findWindow(L"Payments"));
                ASSERT_NE(payments, nullptr);
                enterPayment(*payments, L"Cash", [&](App_PaymentDialog& entry) {
                    driver.click(&entry.amountField);
                    driver.typeText(cash);
                    driver.click(&entry.saveButton);
                });
                driver.whenIdle([&] {
                    auto* allocation = dynamic_cast<App_OverPaymentAllocationDialog*>(
                        driver.findWindow(L"Overpayment Allocation"));
                    ASSERT_NE(allocation, nullptr);
                    driver.answerNextMessageBox(MessageBoxAnswer::Ok); // "Change amount = ..."
                    driver.answerNextMessageBox(MessageBoxAnswer::No); // "Print receipt now?"
                    driver.click(&allocation->okButton);
                });
                driver.click(&payments->saveButton);
            });
            sale.pay();
        });
        return sale.session.savedOrderUid();
    }
    // Opens the stored sale on the sale screen and voids it there; refused, the box that says why
    // is answered.
    void voidOnScreen(const marlString& uid, bool refused = false) {
        App_SaleDialog stored{marlString()};
        driver.whenIdle([&] {
            driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Confirm Void"
            if (refused)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            pressCommand(stored, App_SaleDialog::kVoid);
            stored.session.discardChanges();
            stored.closeCancelled();
        });
        stored.openOrder(&frame, uid);
        ASSERT_EQ(value("SELECT OrderStatus FROM OrderHeader WHERE marluid='" + narrow(uid) + "'"),
                  refused ? "Settled" : "Voided");
    }
    // Logs in on the close screen and runs the steps over the summary it shows.
    void closeShift(const std::function<void(App_CloseCashierShiftDialog&)>& steps,
                    const wchar_t* password = L"pw-grace") {
        App_CloseCashierShiftDialog close;
        driver.whenIdle([&] {
            login(password);
            driver.click(&close.getLoginButton());
            steps(close);
        });
        close.showModal(&frame);
    }
    static std::wstring shown(App_CloseCashierShiftDialog& close, int item) {
        return close.getSummaryValue(item).getText().str();
    }
    static std::string fileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Closes the logged-in user's shift as its summary stands.
    void closeAsCounted(const wchar_t* password = L"pw-grace") {
        closeShift(
            [&](App_CloseCashierShiftDialog& close) {
                type(close.getClosing().countFields[11], L"1");
                driver.answerNextMessageBox(
                    MessageBoxAnswer::Yes); // "Are you sure you want to close this shift?"
                driver.click(&close.getCloseShiftButton());
            },
            password);
    }

    marlString m_edition;
};

TEST_F(SaleRoadTest, CashAndASwipedCardSettleOnceWithChangeAndAReceipt) {
    selectTestGateway();
    const std::string receiptPdf = stationQueue();
    const std::string shampoo = addProduct(L"1001", L"Shampoo", 12.50);
    addProduct(L"1002", L"Comb", 3.75, 1);
    addProduct(L"1003", L"Conditioner", 9.99);
    marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(employeeId), L"grace");

    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", marlString());
    double cartTotal = 0.0;
    runSale(sale, [&] {
        sale.setCustomer(marlString::fromUtf8(customerId));
        for (const wchar_t* code : {L"1001", L"1002", L"1003"})
            scan(sale, code);
        int lines = 0;
        sale.cart.getItemCount(lines);
        ASSERT_EQ(lines, 3);
        EXPECT_EQ(sale.skuField.getText().str(), L""); // each scan left the field empty
        double s = 0, t = 0, d = 0, g = 0, c = 0;
        sale.cart.getOrderTotals(s, t, d, g, c, cartTotal);
        EXPECT_EQ(sale.balanceValue.getCaption().str(), L"28.09");

        driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Settle order?"
        driver.whenIdle([&] {
            auto* payments = dynamic_cast<App_OrderPaymentsDialog*>(driver.findWindow(L"Payments"));
            ASSERT_NE(payments, nullptr);
            EXPECT_EQ(payments->totalDueValue.getCaption().str(), L"28.09");
            enterPayment(*payments, L"Cash", [&](App_PaymentDialog& entry) {
                driver.click(&entry.amountField);
                driver.typeText(L"20");
                driver.click(&entry.saveButton);
            });
            enterPayment(*payments, L"CreditCard", [&](App_PaymentDialog& entry) {
                EXPECT_EQ(entry.securityCodeField.isPasswordMode(), 1);
                entry.takeSwipe(L"4111111111111111", L"JOHN DOE", L"1230");
                EXPECT_EQ(entry.referenceField.getText().str().find(L"4111111111111111"), std::wstring::npos);
                driver.click(&entry.amountField);
                driver.typeText(L"20");
                driver.click(&entry.authorizeButton);
            });
            EXPECT_EQ(payments->remainingValue.getCaption().str(), L"-11.91");
            driver.whenIdle([&] {
                auto* allocation = dynamic_cast<App_OverPaymentAllocationDialog*>(
                    driver.findWindow(L"Overpayment Allocation"));
                ASSERT_NE(allocation, nullptr);
                EXPECT_EQ(allocation->refundField.getText().str(), L"11.91");
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);  // "Change amount = 11.91"
                driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Print receipt now?"
                driver.click(&allocation->okButton);
            });
            driver.click(&payments->saveButton);
        });
        sale.pay();
    });
    EXPECT_NEAR(cartTotal, 28.09, 1e-9);
    EXPECT_EQ(sale.result, 1);
    EXPECT_FALSE(sale.session.savedOrderUid().isEmpty());

    // The boxes that came, in order.
    std::vector<std::wstring> boxes = boxTexts();
    ASSERT_GE(boxes.size(), 3u);
    EXPECT_EQ(boxes[boxes.size() - 2], L"Amount to refund to customer\nChange amount = 11.91");
    EXPECT_EQ(boxes.back(), L"Confirm printing\nPrint receipt now?");

    const std::string uid = narrow(sale.session.savedOrderUid());
    EXPECT_EQ(countRows("OrderHeader"), 1);
    EXPECT_EQ(value("SELECT OrderStatus FROM OrderHeader"), "Settled");
    EXPECT_EQ(value("SELECT OrderTotal FROM OrderHeader"), "28.09");
    EXPECT_EQ(value("SELECT EmployeeID FROM OrderHeader"), employeeId);
    EXPECT_EQ(countRows("OrderDetail"), 3);
    EXPECT_EQ(countRows("OrderPayment"), 2);
    EXPECT_EQ(value("SELECT SUM(PaymentAmount) FROM OrderPayment WHERE OrderID='" + uid + "'"), "40");
    EXPECT_EQ(value("SELECT GatewayAuthorizationType FROM OrderPayment WHERE PaymentType='CreditCard'"),
              "AUTH_ONLY");
    EXPECT_NE(value("SELECT GatewayTransactionID FROM OrderPayment WHERE PaymentType='CreditCard'"), "");
    EXPECT_EQ(countRows("Refund"), 1);
    EXPECT_EQ(value("SELECT RefundAmount || '|' || Note || '|' || EmployeeID FROM Refund"),
              "11.91|Change Amount|" + employeeId);
    EXPECT_EQ(value("SELECT CurrentInventory FROM Product WHERE marluid='" + shampoo + "'"), "9");
    // Charged 28.09, paid 40.00, given back 11.91: the customer owes nothing.
    EXPECT_EQ(value("SELECT ROUND(Balance, 2) FROM Customer WHERE marluid='" + customerId + "'"), "0.0");
    // One authorisation, no void.
    const auto requests = peer().requests();
    ASSERT_EQ(requests.size(), 1u);

    const std::string text = printtest::pdfText(receiptPdf);
    for (const char* part : {"Shampoo", "Comb", "Conditioner", "28.09", "Grace Hopper", "Ada"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    EXPECT_EQ(printtest::countOf(text, "Total:"), 1) << text;

    for (const std::string& where : {fileBytes(databasePath()), fileBytes(getLogFilePath().toUtf8())})
        EXPECT_EQ(where.find("4111111111111111"), std::string::npos);
    expectNowhere({L"4111111111111111"});
}

} // namespace

// Nothing set up but the shop's goods: the new database's own cash method settles the sale.
TEST_F(SaleRoadTest, TheFirstSaleOfANewDatabaseIsPaidInCash) {
    execute("DELETE FROM PaymentMethod WHERE PaymentType <> 'Cash'");
    addProduct(L"1001", L"Shampoo", 10.00);
    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", marlString());
    runSale(sale, [&] {
        sale.setCustomer(marlString::fromUtf8(customerId));
        scan(sale, L"1001");
        driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Settle order?"
        driver.whenIdle([&] {
            auto* payments = dynamic_cast<App_OrderPaymentsDialog*>(driver.findWindow(L"Payments"));
            ASSERT_NE(payments, nullptr);
            ASSERT_EQ(payments->grid.sourceGetRowCount(), 1);
            enterPayment(*payments, L"Cash", [&](App_PaymentDialog& entry) {
                driver.click(&entry.amountField);
                driver.typeText(L"10.83");
                driver.click(&entry.saveButton);
            });
            driver.answerNextMessageBox(MessageBoxAnswer::No); // "Print receipt now?"
            driver.click(&payments->saveButton);
        });
        sale.pay();
    });
    EXPECT_EQ(sale.result, 1);
    EXPECT_EQ(value("SELECT OrderStatus FROM OrderHeader"), "Settled");
    EXPECT_EQ(
        value("SELECT PaymentType || '|' || PaymentAmount || '|' || PaymentMethodName FROM OrderPayment"),
        "Cash|10.83|Cash");
}

// A sale paid in cash with change, then voided on the sale screen: the shift's close counts
// neither its payment nor its change, and a refund that stands still counts.
TEST_F(SaleRoadTest, AVoidedSaleLeavesNeitherItsPaymentNorItsChangeInTheShiftClose) {
    addProduct(L"2001", L"Colour", 21.76, 1);
    ASSERT_NO_FATAL_FAILURE(logInGrace());
    ASSERT_NO_FATAL_FAILURE(startShift(L"50"));

    // Money given back on the account during the shift.
    RefundRecord onAccount;
    onAccount.CustomerID = marlString::fromUtf8(customerId);
    onAccount.EmployeeID = marlString::fromUtf8(employeeId);
    onAccount.PaymentType = L"Cash";
    onAccount.RefundAmount = 26.05;
    marlString error;
    ASSERT_EQ(onAccount.save(error), 1) << narrow(error);

    const marlString uid = sellForCash(L"2001", L"30");
    ASSERT_FALSE(uid.isEmpty());
    ASSERT_EQ(value("SELECT RefundAmount FROM Refund WHERE OrderID='" + narrow(uid) + "'"), "8.24");
    ASSERT_NO_FATAL_FAILURE(voidOnScreen(uid));

    closeShift([&](App_CloseCashierShiftDialog& close) {
        using D = App_CloseCashierShiftDialog;
        EXPECT_EQ(shown(close, D::kStartingTotal), L"150.00");
        EXPECT_EQ(shown(close, D::kCashPayments), L"0.00");
        EXPECT_EQ(shown(close, D::kRefunds), L"26.05");
        EXPECT_EQ(shown(close, D::kShouldHave), L"123.95");
        type(close.getClosing().countFields[11], L"1");
        type(close.getClosing().otherField, L"23.95");
        EXPECT_EQ(shown(close, D::kShortOver), L"0.00");
        EXPECT_EQ(close.getSummaryCaption(D::kShortOver).getText().str(), L"Over/Short:");
        driver.click(&close.getCancelButton());
    });
}

// The sale of shift one is voided in shift two: the 21.76 handed back leaves shift two's drawer,
// and shift one, closed before the void, keeps its takings.
TEST_F(SaleRoadTest, AVoidInALaterShiftHandsTheMoneyBackThereAndTheClosedShiftKeepsItsTakings) {
    TestWallClock clock;
    clock.setLocal(2026, 3, 10, 9, 0);
    addProduct(L"2001", L"Colour", 21.76, 1);
    ASSERT_NO_FATAL_FAILURE(logInGrace());
    ASSERT_NO_FATAL_FAILURE(startShift(L"50"));
    clock.setLocal(2026, 3, 10, 9, 30);
    const marlString uid = sellForCash(L"2001", L"30");
    ASSERT_FALSE(uid.isEmpty());

    using D = App_CloseCashierShiftDialog;
    clock.setLocal(2026, 3, 10, 12, 0);
    closeShift([&](App_CloseCashierShiftDialog& close) {
        EXPECT_EQ(shown(close, D::kCashPayments), L"30.00");
        EXPECT_EQ(shown(close, D::kRefunds), L"8.24");
        EXPECT_EQ(shown(close, D::kShouldHave), L"171.76");
        type(close.getClosing().countFields[11], L"1");
        type(close.getClosing().otherField, L"71.76");
        driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Are you sure you want to close this shift?"
        driver.click(&close.getCloseShiftButton());
    });
    ASSERT_EQ(value("SELECT COUNT(*) FROM CashierShift WHERE IsCheckedOut='Y'"), "1");
    const marlString firstIn = marlString::fromUtf8(value("SELECT InDateTime FROM CashierShift"));
    const marlString firstOut = marlString::fromUtf8(value("SELECT OutDateTime FROM CashierShift"));

    clock.setLocal(2026, 3, 10, 13, 0);
    ASSERT_NO_FATAL_FAILURE(startShift(L"0"));
    clock.setLocal(2026, 3, 10, 14, 0);
    ASSERT_NO_FATAL_FAILURE(voidOnScreen(uid));

    clock.setLocal(2026, 3, 10, 17, 0);
    closeShift([&](App_CloseCashierShiftDialog& close) {
        EXPECT_EQ(shown(close, D::kStartingTotal), L"100.00");
        EXPECT_EQ(shown(close, D::kCashPayments), L"0.00");
        EXPECT_EQ(shown(close, D::kRefunds), L"21.76");
        EXPECT_EQ(shown(close, D::kShouldHave), L"78.24");
        driver.click(&close.getCancelButton());
    });

    // Shift one's period, summed again after the void, still holds what it took.
    const marlString grace = marlString::fromUtf8(employeeId);
    marlString error;
    EXPECT_EQ(marlString::fromDouble(sumPaymentsForPeriod(firstIn, firstOut, L"", grace, &error), 2).str(),
              L"30.00");
    EXPECT_EQ(marlString::fromDouble(sumRefundsForPeriod(firstIn, firstOut, L"", grace, &error), 2).str(),
              L"8.24");
    EXPECT_EQ(error.toUtf8(), "");
}

// Beside a sale that stands, one voided on the sale screen: no list of sales, payments or refunds
// shows the voided sale's line, its payment or its change, so no sum of one takes them in.
TEST_F(SaleRoadTest, AVoidedSaleIsInNoListOfSalesPaymentsOrRefunds) {
    const std::string kept = addProduct(L"2001", L"Shampoo", 12.50, 1);
    addProduct(L"2002", L"Colour", 21.76, 1);
    ASSERT_FALSE(sellForCash(L"2001", L"20").isEmpty());
    const marlString voided = sellForCash(L"2002", L"30");
    ASSERT_FALSE(voided.isEmpty());
    startShiftOf(L"0"); // the administrator's, where the void hands the money back
    ASSERT_NO_FATAL_FAILURE(voidOnScreen(voided));

    // A grid's column over its rows, amounts with two decimals.
    auto listed = [](marlGrid& grid, const wchar_t* column, bool amount) {
        std::vector<std::string> values;
        for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
            marlString value;
            grid.getValueByColumnName(row, column, value);
            values.push_back(amount ? narrow(marlString::fromDouble(value.toDouble(-1), 2)) : narrow(value));
        }
        std::sort(values.begin(), values.end());
        return values;
    };
    using Texts = std::vector<std::string>;

    App_PaymentHistoryDialog history;
    driver.whenIdle([&] {
        history.clearFilters();
        EXPECT_EQ(listed(history.grid, L"PaymentAmount", true), Texts{"20.00"});
        history.onCancel();
    });
    history.showModal(&frame);

    App_RefundsDialog refunds;
    driver.whenIdle([&] {
        EXPECT_EQ(listed(refunds.getPanel().getGrid(), L"RefundAmount", true), Texts{"7.50"});
        refunds.closeWindow();
    });
    refunds.showModal(&frame);

    FilteredReports filtered;
    driver.whenIdle([&] {
        struct Case {
            const wchar_t* type;
            const wchar_t* column;
            bool amount;
            Texts rows;
        };
        for (const Case& c : {Case{L"Sales", L"ProductID", false, {kept}},
                              Case{L"Payments", L"PaymentAmount", true, {"20.00"}},
                              Case{L"Refunds", L"RefundAmount", true, {"7.50"}}}) {
            filtered.getReportTypeList().selectItemByText(c.type);
            filtered.getFilterByList().setSelectedIndex(-1);
            filtered.showReport();
            EXPECT_EQ(listed(filtered.getGrid(), c.column, c.amount), c.rows) << narrow(marlString(c.type));
        }
        filtered.closeWindow();
    });
    filtered.showModal(&frame);

    App_SalesCostDialog costs;
    driver.whenIdle([&] {
        costs.clearFilters();
        EXPECT_EQ(listed(costs.grid, L"ProductID", false), Texts{kept});
        costs.onCancel();
    });
    costs.showModal(&frame);
}

// Grace's sale is voided after her shift closed. With no shift open anywhere the void is refused
// and changes nothing; once she opens her next shift the administrator, who has none, voids it at
// her till and the 8.92 leaves her shift; a manager with a shift of his own voids her other sale
// at her till and it leaves his.
TEST_F(SaleRoadTest, WhatAVoidHandsBackLandsInTheVoidersShiftElseTheTillsCashiersElseItIsRefused) {
    TestWallClock clock;
    clock.setLocal(2026, 3, 10, 9, 0);
    const std::string trim = addProduct(L"2001", L"Trim", 8.24); // 8.92 with the tax
    ASSERT_NO_FATAL_FAILURE(logInGrace());
    const marlString grace = marlString::fromUtf8(employeeId);
    ASSERT_NO_FATAL_FAILURE(startShift(L"0"));
    clock.setLocal(2026, 3, 10, 9, 30);
    const marlString first = sellForCash(L"2001", L"10");
    const marlString second = sellForCash(L"2001", L"10");
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    ASSERT_EQ(value("SELECT RefundAmount FROM Refund WHERE OrderID='" + narrow(first) + "'"), "1.08");
    clock.setLocal(2026, 3, 10, 12, 0);
    ASSERT_NO_FATAL_FAILURE(closeAsCounted());
    ASSERT_EQ(value("SELECT COUNT(*) FROM CashierShift WHERE IsCheckedOut='Y'"), "1");

    auto logInAdministrator = [] { marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN"); };
    const std::string held =
        "SELECT (SELECT CurrentInventory FROM Product WHERE marluid='" + trim +
        "') || '|' || (SELECT ROUND(Balance, 2) FROM Customer WHERE marluid='" + customerId +
        "') || '|' || (SELECT COALESCE(VoidDateTime, '') || COALESCE(VoidedByID, '') FROM OrderHeader WHERE "
        "marluid='" +
        narrow(first) + "')";
    const std::string before = value(held);
    clock.setLocal(2026, 3, 10, 12, 30);
    logInAdministrator();
    ASSERT_NO_FATAL_FAILURE(voidOnScreen(first, true));
    EXPECT_EQ(boxTexts().back(), L"Error Voiding the Sale\nThere is currently no shift started for user "
                                 L"TOVIADMIN. A shift must be started before money is handed back.");
    EXPECT_EQ(value(held), before);

    clock.setLocal(2026, 3, 10, 13, 0);
    ASSERT_NO_FATAL_FAILURE(logInGrace());
    ASSERT_NO_FATAL_FAILURE(startShift(L"0"));
    clock.setLocal(2026, 3, 10, 14, 0);
    logInAdministrator();
    ASSERT_NO_FATAL_FAILURE(voidOnScreen(first));

    EmployeeRecord bob;
    bob.FirstName = L"Bob";
    bob.LastName = L"Stone";
    bob.UserName = L"bob";
    bob.LocationNumber = L"1";
    ASSERT_NO_FATAL_FAILURE(letHandBack(bob, L"pw-bob"));
    marlApplication::getInstance().setLoggedInUser(bob.marluid, L"bob");
    clock.setLocal(2026, 3, 10, 14, 30);
    ASSERT_NO_FATAL_FAILURE(startShift(L"0", L"pw-bob"));
    clock.setLocal(2026, 3, 10, 15, 0);
    ASSERT_NO_FATAL_FAILURE(voidOnScreen(second));
    // Who voided, and whose shift paid it out.
    auto voidSignatures = [&](const marlString& order) {
        return value("SELECT VoidedByID || '|' || VoidCashierID FROM OrderHeader WHERE marluid='" +
                     narrow(order) + "'");
    };
    EXPECT_EQ(voidSignatures(first), "0|" + employeeId);
    EXPECT_EQ(voidSignatures(second), narrow(bob.marluid) + "|" + narrow(bob.marluid));

    // Each 8.92 is in one shift: hers, and his.
    using D = App_CloseCashierShiftDialog;
    clock.setLocal(2026, 3, 10, 17, 0);
    for (const auto& [id, name, password] :
         {std::tuple{grace, L"grace", L"pw-grace"}, std::tuple{bob.marluid, L"bob", L"pw-bob"}}) {
        SCOPED_TRACE(narrow(marlString(name)));
        marlApplication::getInstance().setLoggedInUser(id, name);
        closeShift(
            [&](App_CloseCashierShiftDialog& close) {
                EXPECT_EQ(shown(close, D::kStartingTotal), L"100.00");
                EXPECT_EQ(shown(close, D::kCashPayments), L"0.00");
                EXPECT_EQ(shown(close, D::kRefunds), L"8.92");
                EXPECT_EQ(shown(close, D::kShouldHave), L"91.08");
                driver.click(&close.getCancelButton());
            },
            password);
    }
}

// One till, two cashiers' shifts open at once: Ana sells a mug, Ben a pen, each with change, and
// the administrator, who has no shift, voids Ana's sale after Ben. Ana's drawer keeps the mug's
// 12.00 and Ben's pays it out; Ben's own sale voided in his own shift leaves it as it was.
TEST_F(SaleRoadTest, AVoidOfAnotherCashiersSaleLeavesHerTakingsAndPaysOutOfTheVoidersShift) {
    TestWallClock clock;
    clock.setLocal(2026, 3, 10, 9, 0);
    addProduct(L"2001", L"Mug", 12.00, 1);
    addProduct(L"2002", L"Pen", 12.50, 1);
    EmployeeRecord ana;
    EmployeeRecord ben;
    for (const auto& [who, first, user, password] :
         {std::tuple{&ana, L"Ana", L"ana", L"pw-ana"}, std::tuple{&ben, L"Ben", L"ben", L"pw-ben"}}) {
        who->FirstName = first;
        who->LastName = L"Cole";
        who->UserName = user;
        who->LocationNumber = L"1";
        ASSERT_NO_FATAL_FAILURE(letHandBack(*who, password));
    }
    auto logIn = [](const EmployeeRecord& who, const wchar_t* name) {
        marlApplication::getInstance().setLoggedInUser(who.marluid, name);
    };

    logIn(ana, L"ana");
    ASSERT_NO_FATAL_FAILURE(startShift(L"0", L"pw-ana"));
    clock.setLocal(2026, 3, 10, 9, 30);
    const marlString mug = sellForCash(L"2001", L"20"); // 8.00 change
    ASSERT_FALSE(mug.isEmpty());
    clock.setLocal(2026, 3, 10, 10, 0);
    logIn(ben, L"ben");
    ASSERT_NO_FATAL_FAILURE(startShift(L"0", L"pw-ben"));
    clock.setLocal(2026, 3, 10, 10, 30);
    ASSERT_FALSE(sellForCash(L"2002", L"20").isEmpty()); // 7.50 change
    const marlString ownVoid = sellForCash(L"2002", L"15");
    ASSERT_FALSE(ownVoid.isEmpty());
    ASSERT_NO_FATAL_FAILURE(voidOnScreen(ownVoid));
    clock.setLocal(2026, 3, 10, 11, 0);
    marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
    ASSERT_NO_FATAL_FAILURE(voidOnScreen(mug));
    EXPECT_EQ(value("SELECT VoidedByID || '|' || VoidCashierID FROM OrderHeader WHERE marluid='" +
                    narrow(mug) + "'"),
              "0|" + narrow(ben.marluid));

    // Each close against its drawer: Ana's holds 100 + 12.00; Ben's 100 + 12.50 - 12.00.
    using D = App_CloseCashierShiftDialog;
    clock.setLocal(2026, 3, 10, 17, 0);
    const struct {
        const EmployeeRecord* who;
        const wchar_t* name;
        const wchar_t* password;
        const wchar_t* cash;
        const wchar_t* refunds;
        const wchar_t* drawer;
    } closes[] = {{&ana, L"ana", L"pw-ana", L"20.00", L"8.00", L"12.00"},
                  {&ben, L"ben", L"pw-ben", L"20.00", L"19.50", L"0.50"}};
    for (const auto& c : closes) {
        SCOPED_TRACE(narrow(marlString(c.name)));
        logIn(*c.who, c.name);
        closeShift(
            [&](App_CloseCashierShiftDialog& close) {
                EXPECT_EQ(shown(close, D::kCashPayments), c.cash);
                EXPECT_EQ(shown(close, D::kRefunds), c.refunds);
                type(close.getClosing().countFields[11], L"1");
                type(close.getClosing().otherField, c.drawer);
                EXPECT_EQ(shown(close, D::kShouldHave), shown(close, D::kHave));
                EXPECT_EQ(shown(close, D::kShortOver), L"0.00");
                driver.click(&close.getCancelButton());
            },
            c.password);
    }
}

// A rental shop's only shift has closed: a return paid out in cash is refused and nothing is
// saved; with her next shift open the 32.48 leaves that shift.
TEST_F(SaleRoadTest, AReturnPaidOutNeedsAnOpenShiftAndLandsInIt) {
    useEdition(L"ToviRental");
    TestWallClock clock;
    clock.setLocal(2026, 3, 10, 9, 0);
    const std::string washer = addProduct(L"3001", L"Pressure Washer", 30.00); // 32.48 with the tax
    ASSERT_NO_FATAL_FAILURE(logInGrace());
    ASSERT_NO_FATAL_FAILURE(startShift(L"0"));
    clock.setLocal(2026, 3, 10, 12, 0);
    ASSERT_NO_FATAL_FAILURE(closeAsCounted());

    // Return Item on the washer at its return price, then Pay: the allocation gives it all back.
    auto returnWasher = [&](bool refused) {
        App_SaleDialog sale{marlString()};
        sale.prepareOrderOfType(L"Pickup", marlString());
        runSale(sale, [&] {
            sale.setCustomer(marlString::fromUtf8(customerId));
            driver.whenIdle([&] {
                auto* picker = dynamic_cast<marlIncrementalSearchDialog*>(driver.activeWindow());
                ASSERT_NE(picker, nullptr);
                driver.click(&picker->searchField);
                driver.typeText(L"Pressure");
                ASSERT_EQ(picker->grid.sourceGetRowCount(), 1);
                marlString uid;
                picker->grid.getValueByColumnName(0, L"marluid", uid);
                ASSERT_EQ(narrow(uid), washer);
                picker->grid.setSelectedRow(0);
                driver.click(&picker->selectButton);
            });
            driver.whenIdle([&] {
                auto* price = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
                ASSERT_NE(price, nullptr);
                EXPECT_EQ(price->field.getText().str(), L"30.00");
                driver.click(&price->getOkButton());
            });
            pressCommand(sale, App_SaleDialog::kReturnItem);
            driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Settle order?"
            driver.whenIdle([&] {
                auto* allocation = dynamic_cast<App_OverPaymentAllocationDialog*>(
                    driver.findWindow(L"Overpayment Allocation"));
                ASSERT_NE(allocation, nullptr);
                EXPECT_EQ(allocation->refundField.getText().str(), L"32.48");
                driver.answerNextMessageBox(MessageBoxAnswer::Ok); // the refusal, or "Change amount = 32.48"
                if (!refused)
                    driver.answerNextMessageBox(MessageBoxAnswer::No); // "Print receipt now?"
                driver.click(&allocation->okButton);
            });
            pressCommand(sale, App_SaleDialog::kPay);
        });
    };
    clock.setLocal(2026, 3, 10, 13, 0);
    returnWasher(true);
    const std::vector<std::wstring> boxes = boxTexts();
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes.back(), L"Error Saving the Cart\nThere is currently no shift started for user grace. A "
                            L"shift must be started before money is handed back.");
    EXPECT_EQ(countRows("OrderHeader"), 0);
    EXPECT_EQ(countRows("Refund"), 0);
    EXPECT_EQ(value("SELECT CurrentInventory FROM Product WHERE marluid='" + washer + "'"), "10");

    clock.setLocal(2026, 3, 10, 14, 0);
    ASSERT_NO_FATAL_FAILURE(startShift(L"0"));
    clock.setLocal(2026, 3, 10, 15, 0);
    returnWasher(false);
    EXPECT_EQ(value("SELECT RefundAmount || '|' || EmployeeID FROM Refund"), "32.48|" + employeeId);
    using D = App_CloseCashierShiftDialog;
    clock.setLocal(2026, 3, 10, 17, 0);
    closeShift([&](App_CloseCashierShiftDialog& close) {
        EXPECT_EQ(shown(close, D::kRefunds), L"32.48");
        EXPECT_EQ(shown(close, D::kShouldHave), L"67.52");
        driver.click(&close.getCancelButton());
    });
}
