// Payments of a sale: the payments dialog keeps whole lines, the over-payment split refuses a
// negative share, the SKU field takes scans, and the payment history deletes a payment only
// after its authorisation is released.
#include "App_OrderPaymentsDialog.h"
#include "App_OverPaymentAllocationDialog.h"
#include "App_PaymentHistoryDialog.h"
#include "CardPaymentAuthorization.h"
#include "DrawingContext.h"
#include "OrderPaymentRecord.h"
#include "SaleFixture.h"
#include "UserRights.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlGridColumn.h"

namespace {

namespace vk = platform::vk;
using platform::MessageBoxAnswer;

class SalePaymentsTest : public SaleTest {
protected:
    OrderPaymentRecord authorizedCard(double amount) {
        OrderPaymentRecord card;
        card.PaymentType = L"CreditCard";
        card.PaymentReferenceNo = L"4111111111111111";
        card.CardExpirationDate = L"1230";
        card.PaymentAmount = amount;
        EXPECT_EQ(authorizeCardPayment(nullptr, card), 1);
        return card;
    }
    int voidRequests() const {
        int count = 0;
        for (const auto& request : peer().requests())
            if (request.body.find("x_type=VOID") != std::string::npos)
                ++count;
        return count;
    }
    void scan(const std::wstring& code) {
        driver.typeText(code);
        driver.pressKey(vk::Return);
    }
    int lineCount(App_SaleDialog& sale) {
        int count = 0;
        sale.cart.getItemCount(count);
        return count;
    }
};

TEST_F(SalePaymentsTest, ThePaymentsDialogKeepsWholeLinesAndReleasesWhatItDrops) {
    selectTestGateway();
    OrderPaymentRecord transfer; // no active method takes it
    transfer.PaymentType = L"Transfer";
    transfer.PaymentAmount = 0.01;
    transfer.PaymentReferenceNo = L"wire 7";
    const OrderPaymentRecord earlier = authorizedCard(10.0);
    peer().clearRequests();
    App_OrderPaymentsDialog dialog(30.0, {transfer, earlier}, 1);
    driver.whenIdle([&] {
        ASSERT_EQ(dialog.grid.sourceGetRowCount(), 3); // Cash, Visa and the transfer's own row
        EXPECT_EQ(dialog.totalPaidValue.getCaption().str(), L"10.01");
        // A card taken here and replaced in the dialog is voided at once.
        const OrderPaymentRecord first = authorizedCard(5.0);
        peer().clearRequests();
        int64_t cardRow = -1;
        for (int64_t r = 0; r < 3; ++r) {
            marlString type;
            dialog.grid.getValueByColumnName(r, L"paymentmethodtype", type);
            if (type == marlString(L"CreditCard"))
                cardRow = r;
        }
        ASSERT_GE(cardRow, 0);
        dialog.setRowPayment(cardRow, first);
        EXPECT_EQ(voidRequests(), 0); // the earlier card is the caller's, released by the caller
        const OrderPaymentRecord second = authorizedCard(29.99);
        peer().clearRequests();
        dialog.setRowPayment(cardRow, second);
        EXPECT_EQ(voidRequests(), 1);
        EXPECT_EQ(dialog.remainingValue.getCaption().str(), L"0.00");
        driver.click(&dialog.saveButton);
    });
    dialog.showModal(&frame);
    ASSERT_EQ(dialog.saved, 1u);
    ASSERT_EQ(dialog.discardedPayments.size(), 1u);
    EXPECT_EQ(dialog.discardedPayments[0].GatewayTransactionID, earlier.GatewayTransactionID);
    double sum = 0.0;
    bool transferKept = false;
    bool cardWhole = false;
    for (const OrderPaymentRecord& line : dialog.payments) {
        sum += line.PaymentAmount;
        transferKept |= line.PaymentType == marlString(L"Transfer") && line.PaymentAmount == 0.01 &&
                        line.PaymentReferenceNo == marlString(L"wire 7");
        cardWhole |= line.PaymentType == marlString(L"CreditCard") && !line.GatewayTransactionID.isEmpty() &&
                     line.GatewayAuthorizationType == marlString(L"AUTH_ONLY") && line.PaymentAmount == 29.99;
    }
    EXPECT_NEAR(sum, 30.0, 1e-9);
    EXPECT_TRUE(transferKept);
    EXPECT_TRUE(cardWhole);

    // Cancel releases what was authorised in the dialog and hands nothing back.
    App_OrderPaymentsDialog cancelled(30.0, {}, 1);
    driver.whenIdle([&] {
        cancelled.setRowPayment(1, authorizedCard(30.0));
        peer().clearRequests();
        driver.click(&cancelled.cancelButton);
    });
    cancelled.showModal(&frame);
    EXPECT_EQ(cancelled.saved, 0u);
    EXPECT_TRUE(cancelled.payments.empty());
    EXPECT_EQ(voidRequests(), 1);
}

// Each method's row starts with its picture from the images folder, drawn as a picture: the
// column once showed the picture's path as text.
TEST_F(SalePaymentsTest, TheMethodsColumnShowsThePictureNotItsPath) {
    std::vector<std::string> drawnPaths;
    platform::DrawingContext::setClippedLineListener([&](const std::string& text, int, int) {
        if (text.find("/images/") != std::string::npos)
            drawnPaths.push_back(text);
    });
    App_OrderPaymentsDialog dialog(30.0, {}, 1);
    driver.whenIdle([&] {
        const marlGridColumn& icon = dialog.grid.getColumn(0);
        EXPECT_EQ(narrow(icon.name), "paymentmethodicon");
        EXPECT_EQ(icon.type, kGridImage);
        marlString cell;
        marlString name;
        dialog.grid.getValueByColumnName(0, L"paymentmethodicon", cell);
        dialog.grid.getValueByColumnName(0, L"paymentmethodname", name);
        EXPECT_EQ(narrow(cell),
                  narrow(marlApplication::getInstance().getImagesFolder()) + "/" + narrow(name) + ".gif");
        dialog.repaint();
        driver.pump();
        driver.click(&dialog.cancelButton);
    });
    dialog.showModal(&frame);
    platform::DrawingContext::setClippedLineListener(nullptr);
    EXPECT_TRUE(drawnPaths.empty()) << (drawnPaths.empty() ? std::string() : drawnPaths.front());
}

TEST_F(SalePaymentsTest, TheOverPaymentSplitKeepsItsSumAndRefusesANegativeShare) {
    App_OverPaymentAllocationDialog dialog(45.0, 50.0);
    driver.whenIdle([&] {
        EXPECT_EQ(dialog.balanceField.getText().str(), L"45.00");
        EXPECT_EQ(dialog.paidField.getText().str(), L"50.00");
        EXPECT_EQ(dialog.refundField.getText().str(), L"5.00");
        EXPECT_EQ(dialog.tipField.getText().str(), L"");
        driver.typeText(L"2"); // the focus is in the tip field
        EXPECT_EQ(dialog.refundField.getText().str(), L"3.00");
        EXPECT_EQ(dialog.tipField.getText().str(), L"2"); // filling the refund raised no change back
        driver.click(&dialog.refundField);
        dialog.refundField.selectAllText();
        driver.typeText(L"5.50");
        EXPECT_EQ(dialog.tipField.getText().str(), L"-0.50");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.okButton);
        ASSERT_NE(driver.lastPrompt(), nullptr);
        EXPECT_EQ(driver.lastPrompt()->text, L"Tip and refund cannot be negative");
        EXPECT_EQ(driver.lastPrompt()->caption, L"");
        EXPECT_EQ(dialog.accepted, 0u);
        driver.click(&dialog.refundField);
        dialog.refundField.selectAllText();
        driver.typeText(L"4.00");
        EXPECT_EQ(dialog.tipField.getText().str(), L"1.00");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.okButton);
        EXPECT_EQ(driver.lastPrompt()->caption, L"Missing Selection");
        dialog.employeeBox.setSelectedIndex(0);
        driver.click(&dialog.okButton);
    });
    dialog.showModal(&frame);
    EXPECT_EQ(dialog.accepted, 1u);
    EXPECT_DOUBLE_EQ(dialog.tipAmount, 1.0);
    EXPECT_DOUBLE_EQ(dialog.refundAmount, 4.0);
    EXPECT_EQ(narrow(dialog.tipEmployeeId), employeeId);
}

TEST_F(SalePaymentsTest, ScansAddOneLineEachAndAMissIsReplacedByTheNextScan) {
    addProduct(L"1001", L"Shampoo", 12.50);
    addProduct(L"123456789012", L"Short code", 1.00);
    addProduct(L"1234567890123", L"Long code", 2.00);
    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    runSale(sale, [&] {
        driver.click(&sale.skuField);
        for (int burst = 0; burst < 3; ++burst)
            scan(L"1001");
        EXPECT_EQ(lineCount(sale), 3);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        scan(L"9999");
        EXPECT_EQ(driver.lastPrompt()->text, L"No matching SKU found");
        EXPECT_EQ(sale.skuField.getText().str(), L"9999");
        EXPECT_EQ(sale.skuField.getSelectedText().str(), L"9999");
        // The 12-digit code lies inside the 13-digit one: its own Sku wins, no picker opens.
        scan(L"123456789012");
        EXPECT_EQ(lineCount(sale), 4);
        marlString name;
        sale.cart.getItemName(3, name);
        EXPECT_EQ(name.str(), L"Short code");
        EXPECT_EQ(sale.skuField.getText().str(), L"");
    });
}

// One payment per case, deleted from the history: what the gateway is told and what stays.
TEST_F(SalePaymentsTest, HistoryDeletesAPaymentOnlyOnceItsAuthorisationIsReleased) {
    selectTestGateway();
    const std::string product = addProduct(L"3001", L"Dryer", 40.00, 1);
    struct Case {
        const char* name;
        const wchar_t* type;
        const char* authorizationType; // "" for none
        bool ofOrder;
        const char* voidReply; // nullptr: the peer's own answer
        bool noReply;
        bool withRight;
        int expectedVoids;
        bool deleted;
        const wchar_t* box; // the box's caption, nullptr for none
    };
    const Case cases[] = {
        {"cash", L"Cash", "", true, nullptr, false, true, 0, true, nullptr},
        {"approved void", L"CreditCard", "AUTH_ONLY", true, nullptr, false, true, 1, true, nullptr},
        {"declined void", L"CreditCard", "AUTH_ONLY", true, "2|1|2|This transaction has been declined.||N|1",
         false, true, 1, false, L"Payment Processing Error"},
        {"no reply", L"CreditCard", "AUTH_ONLY", true, nullptr, true, true, 0, false, L""},
        {"unknown authorisation type", L"CreditCard", "PRIOR_AUTH", true, nullptr, false, true, 0, true,
         nullptr},
        {"account payment", L"CreditCard", "AUTH_ONLY", false, nullptr, false, true, 0, false, nullptr},
        {"no right", L"Cash", "", true, nullptr, false, false, 0, false, L"Unauthorized"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSetting(L"GatewayTestHost", peer().testHost());
        OrderPaymentRecord payment;
        payment.PaymentType = c.type;
        payment.PaymentAmount = 40.0;
        if (c.authorizationType[0] != 0) {
            payment = authorizedCard(40.0);
            payment.GatewayAuthorizationType = marlString::fromUtf8(c.authorizationType);
        }
        std::string orderId;
        if (c.ofOrder) {
            App_SaleDialog sale{marlString()};
            sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
            ProductRecord dryer;
            ASSERT_TRUE(dryer.loadByUid(marlString::fromUtf8(product)));
            ASSERT_EQ(sale.addProduct(dryer, marlString(), 1), 1);
            sale.session.takePayments({payment});
            ASSERT_EQ(sale.saveSale(0), 1);
            orderId = narrow(sale.session.savedOrderUid());
        } else {
            payment.CustomerID = marlString::fromUtf8(customerId);
            marlString error;
            ASSERT_EQ(payment.save(error), 1) << narrow(error);
        }
        const std::string uid = value("SELECT marluid FROM OrderPayment ORDER BY NativeID DESC LIMIT 1");
        peer().clearRequests();
        if (c.voidReply)
            peer().setNextReply(c.voidReply);
        if (c.noReply)
            setSetting(L"GatewayTestHost", peer().closedHost());
        if (!c.withRight) {
            marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(employeeId), L"grace");
            invalidateUserRights();
        }
        const size_t boxesBefore = driver.shownPrompts().size();
        App_PaymentHistoryDialog history;
        driver.whenIdle([&] {
            history.clearFilters();
            int64_t row = -1;
            for (int64_t r = 0; r < history.grid.sourceGetRowCount(); ++r) {
                marlString rowUid;
                history.grid.getValueByColumnName(r, L"marluid", rowUid);
                if (narrow(rowUid) == uid)
                    row = r;
            }
            ASSERT_GE(row, 0);
            history.grid.setSelectedRow(row);
            if (c.withRight)
                driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Confirm Deletion"
            if (c.box)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            EXPECT_EQ(history.deletePayment(), c.deleted ? 1 : 0);
            history.onCancel();
        });
        history.showModal(&frame);
        EXPECT_EQ(voidRequests(), c.expectedVoids);
        EXPECT_EQ(value("SELECT COUNT(*) FROM OrderPayment WHERE marluid='" + uid + "'"),
                  c.deleted ? "0" : "1");
        if (c.ofOrder) {
            EXPECT_EQ(value("SELECT PaymentsTotal FROM OrderHeader WHERE marluid='" + orderId + "'"),
                      c.deleted ? "0" : "40");
        }
        const auto& prompts = driver.shownPrompts();
        if (c.box) {
            ASSERT_GT(prompts.size(), boxesBefore);
            EXPECT_EQ(prompts.back().caption, c.box);
        }
        marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
        invalidateUserRights();
    }
}

} // namespace
