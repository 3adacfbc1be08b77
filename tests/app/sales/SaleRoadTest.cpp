// The main road of a sale on the real screens, headless: customer, three scans, pay with cash and
// a swiped card, settle in one transaction, change, receipt through CUPS.
#include <fstream>
#include <iterator>

#include "App_CloseCashierShiftDialog.h"
#include "App_OrderPaymentsDialog.h"
#include "App_OverPaymentAllocationDialog.h"
#include "App_PaymentDialog.h"
#include "App_StartCashierShiftDialog.h"
#include "EmployeePermissionsRecord.h"
#include "EmployeeRecord.h"
#include "PdfReading.h"
#include "PrintTestSupport.h"
#include "RefundRecord.h"
#include "SaleFixture.h"
#include "TempHome.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlLog.h"
#include "marlTextDialogs.h"

namespace {

namespace vk = platform::vk;
using platform::MessageBoxAnswer;

class SaleRoadTest : public SaleTest {
protected:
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
    // A tap on the sale screen's command key, where the key is drawn.
    void pressCommand(App_SaleDialog& sale, int code) {
        for (int i = 0; i < sale.commandGrid.getButtonCount(); ++i) {
            const marlButtonGrid::Button* button = sale.commandGrid.getButton(i);
            if (button->key.toLong() != code)
                continue;
            const marlRect& r = button->hitRect;
            driver.clickAt(&sale, r.getX() + r.getWidth() / 2, r.getY() + r.getHeight() / 2);
            return;
        }
        ADD_FAILURE() << "no command " << code;
    }
    static std::string fileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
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
    EmployeeRecord grace;
    ASSERT_EQ(grace.loadByUid(marlString::fromUtf8(employeeId)), 1);
    grace.Password = L"pw-grace";
    marlString error;
    ASSERT_EQ(grace.save(error), 1) << narrow(error);
    // She may hand money back, so she may void a paid sale.
    EmployeePermissionsRecord rights;
    rights.EmployeeID = grace.marluid;
    rights.EditRefunds = true;
    ASSERT_EQ(rights.save(error), 1) << narrow(error);
    marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(employeeId), L"grace");

    App_StartCashierShiftDialog start;
    driver.whenIdle([&] {
        login(L"pw-grace");
        driver.click(&start.getLoginButton());
        type(start.getCounts().countFields[11], L"1");
        type(start.getCounts().otherField, L"50");
        driver.answerNextMessageBox(MessageBoxAnswer::No); // "Print Report?"
        driver.click(&start.getSaveButton());
    });
    start.showModal(&frame);
    ASSERT_TRUE(start.isClosed());

    // Money given back on the account during the shift.
    RefundRecord onAccount;
    onAccount.CustomerID = marlString::fromUtf8(customerId);
    onAccount.EmployeeID = marlString::fromUtf8(employeeId);
    onAccount.PaymentType = L"Cash";
    onAccount.RefundAmount = 26.05;
    ASSERT_EQ(onAccount.save(error), 1) << narrow(error);

    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", marlString());
    runSale(sale, [&] {
        sale.setCustomer(marlString::fromUtf8(customerId));
        scan(sale, L"2001");
        driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Settle order?"
        driver.whenIdle([&] {
            auto* payments = dynamic_cast<App_OrderPaymentsDialog*>(driver.findWindow(L"Payments"));
            ASSERT_NE(payments, nullptr);
            enterPayment(*payments, L"Cash", [&](App_PaymentDialog& entry) {
                driver.click(&entry.amountField);
                driver.typeText(L"30");
                driver.click(&entry.saveButton);
            });
            driver.whenIdle([&] {
                auto* allocation = dynamic_cast<App_OverPaymentAllocationDialog*>(
                    driver.findWindow(L"Overpayment Allocation"));
                ASSERT_NE(allocation, nullptr);
                driver.answerNextMessageBox(MessageBoxAnswer::Ok); // "Change amount = 8.24"
                driver.answerNextMessageBox(MessageBoxAnswer::No); // "Print receipt now?"
                driver.click(&allocation->okButton);
            });
            driver.click(&payments->saveButton);
        });
        sale.pay();
    });
    const marlString uid = sale.session.savedOrderUid();
    ASSERT_FALSE(uid.isEmpty());
    ASSERT_EQ(value("SELECT RefundAmount FROM Refund WHERE OrderID='" + narrow(uid) + "'"), "8.24");

    App_SaleDialog stored{marlString()};
    driver.whenIdle([&] {
        driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Confirm Void"
        pressCommand(stored, App_SaleDialog::kVoid);
        stored.session.discardChanges();
        stored.closeCancelled();
    });
    stored.openOrder(&frame, uid);
    ASSERT_EQ(value("SELECT OrderStatus FROM OrderHeader WHERE marluid='" + narrow(uid) + "'"), "Voided");

    App_CloseCashierShiftDialog close;
    driver.whenIdle([&] {
        login(L"pw-grace");
        driver.click(&close.getLoginButton());
        using D = App_CloseCashierShiftDialog;
        auto shown = [&](int item) { return close.getSummaryValue(item).getText().str(); };
        EXPECT_EQ(shown(D::kStartingTotal), L"150.00");
        EXPECT_EQ(shown(D::kCashPayments), L"0.00");
        EXPECT_EQ(shown(D::kRefunds), L"26.05");
        EXPECT_EQ(shown(D::kShouldHave), L"123.95");
        type(close.getClosing().countFields[11], L"1");
        type(close.getClosing().otherField, L"23.95");
        EXPECT_EQ(shown(D::kShortOver), L"0.00");
        EXPECT_EQ(close.getSummaryCaption(D::kShortOver).getText().str(), L"Over/Short:");
        driver.click(&close.getCancelButton());
    });
    close.showModal(&frame);
}
