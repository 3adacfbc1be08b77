// The main road of a sale on the real screens, headless: customer, three scans, pay with cash and
// a swiped card, settle in one transaction, change, receipt through CUPS.
#include <fstream>
#include <iterator>

#include "App_OrderPaymentsDialog.h"
#include "App_OverPaymentAllocationDialog.h"
#include "App_PaymentDialog.h"
#include "PdfReading.h"
#include "PrintTestSupport.h"
#include "SaleFixture.h"
#include "TempHome.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlLog.h"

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
