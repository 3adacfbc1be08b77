// Payments of a sale: the payments dialog keeps whole lines, a stored order's payments stay when
// more are taken and go only when the cashier hands one back, which is then paid nowhere, the
// over-payment split refuses a negative share, the SKU field takes scans, and the payment history
// deletes a payment only after its authorisation is released and never one handed back.
#include <algorithm>
#include <regex>

#include "App_OrderPaymentsDialog.h"
#include "App_OverPaymentAllocationDialog.h"
#include "App_PaymentDialog.h"
#include "App_PaymentHistoryDialog.h"
#include "App_Software.h"
#include "CardPaymentAuthorization.h"
#include "DrawingContext.h"
#include "OrderHeaderRecord.h"
#include "OrderPaymentRecord.h"
#include "PaymentMethodRecord.h"
#include "PrintTestSupport.h"
#include "SaleFixture.h"
#include "StockAndBalance.h"
#include "UserRights.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlGridColumn.h"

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
    static int64_t rowOf(App_OrderPaymentsDialog& payments, const wchar_t* type) {
        for (int64_t r = 0; r < payments.grid.sourceGetRowCount(); ++r) {
            marlString rowType;
            payments.grid.getValueByColumnName(r, L"paymentmethodtype", rowType);
            if (rowType.equalsIgnoreCaseChars(type))
                return r;
        }
        return -1;
    }
    static std::wstring rowAmount(App_OrderPaymentsDialog& payments, const wchar_t* type) {
        marlString amount;
        payments.grid.getValueByColumnName(rowOf(payments, type), L"paymentamount", amount);
        return amount.str();
    }
    // The open "Payments" dialog, with the steps inside its loop.
    void whenPayments(std::function<void(App_OrderPaymentsDialog&)> steps) {
        driver.whenIdle([this, steps = std::move(steps)] {
            auto* payments = dynamic_cast<App_OrderPaymentsDialog*>(driver.findWindow(L"Payments"));
            ASSERT_NE(payments, nullptr);
            steps(*payments);
        });
    }
    // A cash payment saved through the sale screen's "Payments" dialog.
    void payCashOnSale(App_SaleDialog& sale, const wchar_t* amount) {
        whenPayments([&](App_OrderPaymentsDialog& payments) {
            payCash(payments, amount);
            driver.click(&payments.saveButton);
        });
        sale.pay();
    }
    // A cash payment typed into the entry of the cash row; the entry's balance line as offered.
    std::wstring payCash(App_OrderPaymentsDialog& payments, const std::wstring& amount) {
        return payBy(payments, L"Cash", amount);
    }
    std::wstring payBy(App_OrderPaymentsDialog& payments, const wchar_t* type, const std::wstring& amount) {
        std::wstring offered;
        driver.whenIdle([&] {
            auto* entry = dynamic_cast<App_PaymentDialog*>(driver.findWindow(L"Payment"));
            ASSERT_NE(entry, nullptr);
            offered = entry->balanceLine.isVisible() ? entry->balanceLine.getCaption().str() : L"";
            driver.click(&entry->amountField);
            driver.typeText(amount);
            driver.click(&entry->saveButton);
        });
        EXPECT_EQ(payments.enterPayment(rowOf(payments, type)), 1);
        return offered;
    }
    // The crate of 50.00, tax-exempt, in a new pickup of the customer on the sale screen.
    void ringUpCrate(App_SaleDialog& sale) {
        ProductRecord crate;
        ASSERT_TRUE(crate.loadByUid(marlString::fromUtf8(m_crate)));
        ASSERT_EQ(sale.addProduct(crate, marlString(), 1), 1);
    }
    static std::string trimmed(const std::string& text) {
        const size_t first = text.find_first_not_of(' ');
        return first == std::string::npos ? std::string()
                                          : text.substr(first, text.find_last_not_of(' ') - first + 1);
    }
    std::string balance() const {
        return value("SELECT printf('%.2f', Balance) FROM Customer WHERE marluid='" + customerId + "'");
    }
    std::string balanceRebuilt() {
        EXPECT_EQ(rebuildCustomerBalances(marlString::fromUtf8(customerId)), 1);
        return balance();
    }
    // The order's payments (marluid and amount), oldest first.
    std::vector<std::vector<std::string>> paymentRows(const std::string& orderId) const {
        return query("SELECT marluid, printf('%.2f', PaymentAmount) FROM OrderPayment WHERE OrderID='" +
                     orderId + "' ORDER BY NativeID");
    }
    // The edition for the sale screens made from now on, and the crate they sell.
    void useEdition(const wchar_t* name) {
        if (!m_editionChanged)
            m_edition = App_Software::getInstance().getEditionName();
        m_editionChanged = true;
        EditionForTest::set(name);
        if (m_crate.empty())
            m_crate = addProduct(L"5001", L"Crate", 50.00, 1);
    }
    void TearDown() override {
        if (m_editionChanged)
            EditionForTest::set(m_edition);
        SaleTest::TearDown();
    }

    std::string m_crate;
    marlString m_edition;
    bool m_editionChanged = false;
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

// A payment of a settled order, or one that a closed shift counted, stays: Payment History says
// why and points to the void, before anything is asked or released, and the record refuses the
// same on every road. A closed shift of another cashier, or one that ended before, counted none.
TEST_F(SalePaymentsTest, HistoryKeepsThePaymentsThatTheBooksCounted) {
    const std::string product = addProduct(L"3002", L"Kettle", 50.00, 1);
    // A held order of the customer with 50.00 cash.
    const auto paidOrder = [&] {
        OrderPaymentRecord cash;
        cash.PaymentType = L"Cash";
        cash.PaymentAmount = 50.0;
        App_SaleDialog sale{marlString()};
        sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
        ProductRecord kettle;
        EXPECT_TRUE(kettle.loadByUid(marlString::fromUtf8(product)));
        EXPECT_EQ(sale.addProduct(kettle, marlString(), 1), 1);
        sale.session.takePayments({cash});
        EXPECT_EQ(sale.saveSale(0), 1);
        const std::string orderId = narrow(sale.session.savedOrderUid());
        return std::make_pair(orderId,
                              value("SELECT marluid FROM OrderPayment WHERE OrderID='" + orderId + "'"));
    };
    const auto closedShift = [&](const std::string& employee, const std::string& in, const std::string& out) {
        execute("DELETE FROM CashierShift");
        execute("INSERT INTO CashierShift(marluid, locationid, isactive, EntryDate, EmployeeID, InDateTime, "
                "OutDateTime, IsCheckedOut) VALUES('s1', '1', 'Y', '" +
                in.substr(0, 8) + "', '" + employee + "', '" + in + "', '" + out + "', 'Y')");
    };
    const std::string settled = "This payment belongs to a settled order and cannot be deleted. To take the "
                                "sale back, void the order.";
    const std::string inShift =
        "This payment was counted by a cashier shift that is closed and cannot be deleted. To take the sale "
        "back, void the order.";
    const std::string always = "20000101000000000";
    const std::string never = "29991231235959999";
    const struct {
        const char* name;
        bool settle;
        std::string shiftOf; // "" for no closed shift
        std::string out;
        std::string refusal; // "" when deleted
    } cases[] = {
        {"settled order", true, "", "", settled},
        {"the administrator's closed shift counts everyone's", false, "0", never, inShift},
        {"the cashier's own closed shift", false, "CASHIER", never, inShift},
        {"another cashier's closed shift", false, "other", never, ""},
        {"a shift that closed before the payment", false, "0", "20000102000000000", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto paid = paidOrder();
        const std::string& orderId = paid.first;
        const std::string& uid = paid.second;
        ASSERT_FALSE(uid.empty());
        if (c.settle)
            execute("UPDATE OrderHeader SET OrderStatus='Settled' WHERE marluid='" + orderId + "'");
        execute("DELETE FROM CashierShift");
        // Grace took the payment at her till.
        execute("UPDATE OrderPayment SET EmployeeID='" + employeeId + "' WHERE marluid='" + uid + "'");
        if (!c.shiftOf.empty())
            closedShift(c.shiftOf == "CASHIER" ? employeeId : c.shiftOf, always, c.out);
        const std::string balanceBefore = balance();
        const size_t boxesBefore = driver.shownPrompts().size();
        App_PaymentHistoryDialog history;
        driver.whenIdle([&] {
            history.clearFilters();
            for (int64_t r = 0; r < history.grid.sourceGetRowCount(); ++r) {
                marlString rowUid;
                history.grid.getValueByColumnName(r, L"marluid", rowUid);
                if (narrow(rowUid) == uid)
                    history.grid.setSelectedRow(r);
            }
            driver.answerNextMessageBox(c.refusal.empty() ? MessageBoxAnswer::Yes : MessageBoxAnswer::Ok);
            EXPECT_EQ(history.deletePayment(), c.refusal.empty() ? 1 : 0);
            history.onCancel();
        });
        history.showModal(&frame);
        const auto& prompts = driver.shownPrompts();
        ASSERT_EQ(prompts.size(), boxesBefore + 1);
        if (!c.refusal.empty()) {
            EXPECT_EQ(narrow(marlString(prompts.back().text.c_str())), c.refusal);
            EXPECT_EQ(prompts.back().caption, L"Payment Cannot Be Deleted");
            EXPECT_EQ(value("SELECT printf('%.2f', PaymentsTotal) FROM OrderHeader WHERE marluid='" +
                            orderId + "'"),
                      "50.00");
            EXPECT_EQ(balance(), balanceBefore);
            // The record refuses it too, whichever screen asks, and says why.
            marlString refusal;
            EXPECT_EQ(OrderPaymentRecord::remove(marlString::fromUtf8(uid), &refusal), 0);
            EXPECT_EQ(narrow(refusal), c.refusal);
        } else {
            EXPECT_EQ(prompts.back().caption, L"Confirm Deletion");
        }
        EXPECT_EQ(value("SELECT COUNT(*) FROM OrderPayment WHERE marluid='" + uid + "'"),
                  c.refusal.empty() ? "0" : "1");
    }
}

// Wholesale: 50.00 on Pay/Save with 20.00 cash, then the rest on a second Pay/Save; retail: a held
// order with 20.00 paid, settled with the rest. The first payment is money received: the second
// is added beside it, and the customer owes nothing.
TEST_F(SalePaymentsTest, PayingTheRestOfAStoredOrderAddsAPaymentBesideTheStoredOne) {
    const struct {
        const wchar_t* edition;
        bool settles;
    } cases[] = {{L"ToviWholesale", false}, {L"ToviRetail", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(marlString(c.edition)));
        useEdition(c.edition);
        execute("UPDATE Customer SET Balance=0");
        App_SaleDialog sale{marlString()};
        sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
        std::string orderId;
        runSale(sale, [&] {
            ringUpCrate(sale);
            if (c.settles) {
                OrderPaymentRecord cash;
                cash.PaymentType = L"Cash";
                cash.PaymentAmount = 20.0;
                sale.session.takePayments({cash});
                ASSERT_EQ(sale.saveSale(0), 1);
            } else {
                whenPayments([&](App_OrderPaymentsDialog& payments) {
                    EXPECT_EQ(payCash(payments, L"20"), L"Balance = 50.00");
                    driver.click(&payments.saveButton);
                });
                sale.pay();
            }
            orderId = narrow(sale.session.savedOrderUid());
            ASSERT_FALSE(orderId.empty());
            EXPECT_EQ(balance(), "30.00");
            const auto first = paymentRows(orderId);
            ASSERT_EQ(first.size(), 1u);

            if (c.settles)
                driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Settle order?"
            whenPayments([&](App_OrderPaymentsDialog& payments) {
                EXPECT_EQ(payments.totalDueValue.getCaption().str(), L"50.00");
                EXPECT_EQ(rowAmount(payments, L"Cash"), L"20.00");
                EXPECT_EQ(payCash(payments, L"30"), L"Balance = 30.00");
                EXPECT_EQ(rowAmount(payments, L"Cash"), L"50.00");
                EXPECT_EQ(payments.remainingValue.getCaption().str(), L"0.00");
                if (c.settles)
                    driver.answerNextMessageBox(MessageBoxAnswer::No); // "Print receipt now?"
                driver.click(&payments.saveButton);
            });
            sale.pay();
            const auto both = paymentRows(orderId);
            ASSERT_EQ(both.size(), 2u);
            // The first payment's row is the one stored by the first save, untouched.
            EXPECT_EQ(both[0], first[0]);
            EXPECT_EQ(both[1][1], "30.00");
        });
        EXPECT_EQ(balance(), "0.00");
        EXPECT_EQ(balanceRebuilt(), "0.00");
        EXPECT_EQ(
            value("SELECT printf('%.2f', PaymentsTotal) FROM OrderHeader WHERE marluid='" + orderId + "'"),
            "50.00");
        EXPECT_EQ(value("SELECT OrderStatus FROM OrderHeader WHERE marluid='" + orderId + "'"),
                  c.settles ? "Settled" : "New");
        EXPECT_EQ(countRows("Refund"), 0);
    }
}

// A stored payment goes only when the cashier clears that very payment: an entry of this opening
// is cleared first, the stored one then asks, and what is handed back is booked as a refund of
// today while the payment keeps its row.
TEST_F(SalePaymentsTest, ClearingAStoredPaymentAsksAndBooksWhatIsHandedBack) {
    useEdition(L"ToviWholesale");
    startShiftOf(L"0"); // the administrator's, where the cleared payment is handed back
    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    std::string orderId;
    std::vector<std::vector<std::string>> stored;
    const std::wstring question =
        L"Are you sure you want to clear the payment amount for the selected patment method?";
    runSale(sale, [&] {
        ringUpCrate(sale);
        payCashOnSale(sale, L"20");
        orderId = narrow(sale.session.savedOrderUid());
        stored = paymentRows(orderId);
        ASSERT_EQ(stored.size(), 1u);

        whenPayments([&](App_OrderPaymentsDialog& payments) {
            payCash(payments, L"30");
            payments.grid.setSelectedRow(rowOf(payments, L"Cash"));
            // The entry of this opening goes first, with the dialog's own question.
            driver.answerNextMessageBox(MessageBoxAnswer::Yes);
            driver.click(&payments.clearButton);
            EXPECT_EQ(driver.lastPrompt()->text, question);
            EXPECT_EQ(rowAmount(payments, L"Cash"), L"20.00");
            EXPECT_EQ(payments.remainingValue.getCaption().str(), L"30.00");
            // The stored payment asks, naming what goes back; No keeps it.
            const size_t asked = driver.shownPrompts().size();
            driver.answerNextMessageBox(MessageBoxAnswer::No);
            driver.click(&payments.clearButton);
            ASSERT_EQ(driver.shownPrompts().size(), asked + 1);
            const std::wstring handBack = driver.lastPrompt()->text;
            EXPECT_NE(handBack, question);
            EXPECT_NE(handBack.find(L"20.00"), std::wstring::npos);
            EXPECT_NE(handBack.find(L"back to the customer"), std::wstring::npos);
            EXPECT_EQ(driver.lastPrompt()->buttons, platform::MessageBoxButtons::YesNo);
            EXPECT_EQ(rowAmount(payments, L"Cash"), L"20.00");
            driver.answerNextMessageBox(MessageBoxAnswer::Yes);
            driver.click(&payments.clearButton);
            EXPECT_EQ(driver.lastPrompt()->text, handBack);
            EXPECT_EQ(rowAmount(payments, L"Cash"), L"0.00");
            EXPECT_EQ(payments.remainingValue.getCaption().str(), L"50.00");
            driver.click(&payments.saveButton);
        });
        sale.pay();
        EXPECT_EQ(sale.balanceValue.getCaption().str(), L"50.00");

        // Opened again, the payment handed back is not offered again: nothing is left to clear.
        whenPayments([&](App_OrderPaymentsDialog& payments) {
            EXPECT_EQ(payments.totalDueValue.getCaption().str(), L"50.00");
            EXPECT_EQ(rowAmount(payments, L"Cash"), L"0");
            EXPECT_EQ(payments.remainingValue.getCaption().str(), L"50.00");
            driver.click(&payments.cancelButton);
        });
        sale.pay();
    });
    // The payment stays as received; the money handed back is today's refund by today's cashier.
    EXPECT_EQ(paymentRows(orderId), stored);
    marlString today;
    getTodayDate(today);
    EXPECT_EQ(
        query("SELECT printf('%.2f', RefundAmount), PaymentType, RefundDate, EmployeeID, OrderPaymentID "
              "FROM Refund WHERE OrderID='" +
              orderId + "'"),
        (std::vector<std::vector<std::string>>{{"20.00", "Cash", narrow(today), "0", stored[0][0]}}));
    EXPECT_EQ(balance(), "50.00");
    EXPECT_EQ(balanceRebuilt(), "50.00");
    // Handed back, it is no longer paid.
    EXPECT_EQ(value("SELECT printf('%.2f', PaymentsTotal) FROM OrderHeader WHERE marluid='" + orderId + "'"),
              "0.00");
}

// Wholesale: 20.00 and then 40.00 cash on the crate of 50.00, the 10.00 over kept on the
// customer's account. Nothing was handed back: the receipt prints no change, and the customer's
// balance after the sale.
TEST_F(SalePaymentsTest, AnOverPaymentKeptOnTheAccountPrintsAsTheBalanceNotAsChange) {
    useEdition(L"ToviWholesale");
    execute("UPDATE Customer SET Balance=0");
    const std::string receiptPdf = stationQueue();
    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    runSale(sale, [&] {
        ringUpCrate(sale);
        for (const wchar_t* amount : {L"20", L"40"}) {
            payCashOnSale(sale, amount);
        }
        EXPECT_EQ(sale.balanceValue.getCaption().str(), L"-10.00");
        driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Print receipt now?"
        sale.settleOrder();
    });
    EXPECT_EQ(balance(), "-10.00");
    EXPECT_EQ(countRows("Refund"), 0);
    std::string receipt;
    for (const std::string& row : printtest::textRows(printtest::pdfText(receiptPdf)))
        receipt += std::regex_replace(row, std::regex(" +"), " ") + "\n";
    EXPECT_NE(receipt.find("\nTotal: 50.00\nPayment: 60.00\nBalance: -10.00\n"), std::string::npos)
        << receipt;
    EXPECT_EQ(receipt.find("Change"), std::string::npos) << receipt;
}

// Wholesale: 10.00 cash, 15.00 by check and 25.00 cash on an order of 100.00, the check handed
// back, then 65.00 cash and the order settled. What the order holds paid is its payments less the
// one handed back, on the screen, on the receipt and in its stored total, as the repair counts it;
// the payment history marks the check and keeps it while its refund stands.
TEST_F(SalePaymentsTest, APaymentHandedBackIsNoLongerPaid) {
    useEdition(L"ToviWholesale");
    PaymentMethodRecord check;
    check.Name = L"Check";
    check.PaymentType = PaymentMethodRecord::paymentTypeCheck();
    marlString error;
    ASSERT_EQ(check.save(error), 1) << narrow(error);
    const std::string pallet = addProduct(L"5002", L"Pallet", 100.00, 1);
    const std::string receiptPdf = stationQueue();
    startShiftOf(L"0"); // the administrator's, where the check is handed back
    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    std::string orderId;
    const auto paymentsTotal = [&] {
        return value("SELECT printf('%.2f', PaymentsTotal) FROM OrderHeader WHERE marluid='" + orderId + "'");
    };
    runSale(sale, [&] {
        ProductRecord product;
        ASSERT_TRUE(product.loadByUid(marlString::fromUtf8(pallet)));
        ASSERT_EQ(sale.addProduct(product, marlString(), 1), 1);
        const struct {
            const wchar_t* type;
            const wchar_t* amount;
        } paid[] = {{L"Cash", L"10"}, {L"Check", L"15"}, {L"Cash", L"25"}};
        for (const auto& payment : paid) {
            whenPayments([&](App_OrderPaymentsDialog& payments) {
                payBy(payments, payment.type, payment.amount);
                driver.click(&payments.saveButton);
            });
            sale.pay();
        }
        orderId = narrow(sale.session.savedOrderUid());
        ASSERT_EQ(paymentRows(orderId).size(), 3u);
        EXPECT_EQ(sale.balanceValue.getCaption().str(), L"50.00");

        whenPayments([&](App_OrderPaymentsDialog& payments) {
            payments.grid.setSelectedRow(rowOf(payments, L"Check"));
            driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Confirm Payment Refund"
            driver.click(&payments.clearButton);
            EXPECT_EQ(payments.remainingValue.getCaption().str(), L"65.00");
            driver.click(&payments.saveButton);
        });
        sale.pay();
        EXPECT_EQ(sale.balanceValue.getCaption().str(), L"65.00");
        EXPECT_EQ(paymentsTotal(), "35.00");

        whenPayments([&](App_OrderPaymentsDialog& payments) {
            EXPECT_EQ(payments.remainingValue.getCaption().str(), L"65.00");
            payCash(payments, L"65");
            driver.click(&payments.saveButton);
        });
        sale.pay();
        EXPECT_EQ(sale.balanceValue.getCaption().str(), L"0.00");
        driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Print receipt now?"
        sale.settleOrder();
    });
    EXPECT_EQ(value("SELECT OrderStatus FROM OrderHeader WHERE marluid='" + orderId + "'"), "Settled");
    EXPECT_EQ(paymentsTotal(), "100.00");
    execute("UPDATE OrderHeader SET PaymentsTotal=0");
    ASSERT_EQ(refreshOrderPaymentsTotal(marlString::fromUtf8(orderId)), 1);
    EXPECT_EQ(paymentsTotal(), "100.00");
    EXPECT_EQ(balance(), "0.00");
    std::string receipt;
    for (const std::string& row : printtest::textRows(printtest::pdfText(receiptPdf)))
        receipt += std::regex_replace(row, std::regex(" +"), " ") + "\n";
    EXPECT_NE(receipt.find("\nTotal: 100.00\nPayment: 100.00\nBalance: 0.00\n"), std::string::npos)
        << receipt;

    // The check is listed and marked; its deletion is refused before anything is asked or changed.
    const std::string handedBack = value("SELECT OrderPaymentID FROM Refund WHERE OrderID='" + orderId + "'");
    std::vector<std::string> drawn;
    App_PaymentHistoryDialog history;
    driver.whenIdle([&] {
        history.clearFilters();
        ASSERT_EQ(history.grid.sourceGetRowCount(), 4);
        platform::DrawingContext::setDrawnLineListener(
            [&](const platform::DrawingContext::DrawnLine& line) { drawn.push_back(trimmed(line.text)); });
        history.repaint();
        driver.pump();
        platform::DrawingContext::setDrawnLineListener(nullptr);
        for (int64_t r = 0; r < history.grid.sourceGetRowCount(); ++r) {
            marlString uid;
            history.grid.getValueByColumnName(r, L"marluid", uid);
            EXPECT_EQ(std::count(drawn.begin(), drawn.end(), narrow(uid)), 0);
            if (narrow(uid) == handedBack)
                history.grid.setSelectedRow(r);
        }
        const size_t asked = driver.shownPrompts().size();
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        EXPECT_EQ(history.deletePayment(), 0);
        ASSERT_EQ(driver.shownPrompts().size(), asked + 1);
        EXPECT_EQ(driver.lastPrompt()->caption, L"Payment Handed Back");
        history.onCancel();
    });
    history.showModal(&frame);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "Payment Handed Back"), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM OrderPayment WHERE marluid='" + handedBack + "'"), "1");
    EXPECT_EQ(paymentsTotal(), "100.00");
    // The record refuses it too, whichever screen asks.
    EXPECT_EQ(OrderPaymentRecord::remove(marlString::fromUtf8(handedBack)), 0);
    EXPECT_EQ(paymentsTotal(), "100.00");
}

// Wholesale keeps no cashier shifts: with nobody's shift open, a stored payment is cleared and a
// paid order voided on the sale screen, each on the refund right alone, signed by the one who did it.
TEST_F(SalePaymentsTest, WithoutCashierShiftsMoneyGoesBackOnTheRefundRightAlone) {
    useEdition(L"ToviWholesale");
    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    std::string orderId;
    runSale(sale, [&] {
        ringUpCrate(sale);
        for (const wchar_t* cash : {L"20", L"10"}) {
            payCashOnSale(sale, cash);
        }
        orderId = narrow(sale.session.savedOrderUid());
        ASSERT_EQ(paymentRows(orderId).size(), 2u);

        const size_t boxes = driver.shownPrompts().size();
        whenPayments([&](App_OrderPaymentsDialog& payments) {
            payments.grid.setSelectedRow(rowOf(payments, L"Cash"));
            driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Confirm Payment Refund"
            driver.click(&payments.clearButton);
            driver.click(&payments.saveButton);
        });
        sale.pay();
        EXPECT_EQ(driver.shownPrompts().size(), boxes + 1);        // the question alone, no refusal
        EXPECT_EQ(sale.balanceValue.getCaption().str(), L"30.00"); // the newest payment went back

        driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Confirm Void"
        EXPECT_EQ(sale.voidSale(marlString::fromUtf8(orderId)), 1);
    });
    EXPECT_EQ(
        query("SELECT printf('%.2f', RefundAmount), EmployeeID FROM Refund WHERE OrderID='" + orderId + "'"),
        (std::vector<std::vector<std::string>>{{"10.00", "0"}}));
    EXPECT_EQ(
        value("SELECT OrderStatus || '|' || VoidedByID FROM OrderHeader WHERE marluid='" + orderId + "'"),
        "Voided|0");
    EXPECT_EQ(countRows("CashierShift"), 0);
    EXPECT_EQ(balanceRebuilt(), "0.00");
}

// A clearing whose save fails hands nothing back, and the sale screen and its payments show the
// payment the order still holds.
TEST_F(SalePaymentsTest, ARefusedHandBackLeavesTheScreenShowingWhatIsStored) {
    useEdition(L"ToviWholesale");
    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    std::string orderId;
    runSale(sale, [&] {
        ringUpCrate(sale);
        payCashOnSale(sale, L"20");
        orderId = narrow(sale.session.savedOrderUid());
        ASSERT_EQ(sale.balanceValue.getCaption().str(), L"30.00");

        execute(
            "CREATE TRIGGER refuse_refund BEFORE INSERT ON Refund BEGIN SELECT RAISE(ABORT, 'refused'); END");
        whenPayments([&](App_OrderPaymentsDialog& payments) {
            payments.grid.setSelectedRow(rowOf(payments, L"Cash"));
            driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Confirm Payment Refund"
            driver.click(&payments.clearButton);
            EXPECT_EQ(payments.remainingValue.getCaption().str(), L"50.00");
            driver.answerNextMessageBox(MessageBoxAnswer::Ok); // the refusal
            driver.click(&payments.saveButton);
        });
        sale.pay();
        ASSERT_NE(driver.lastPrompt(), nullptr);
        EXPECT_EQ(driver.lastPrompt()->caption, L"Error Saving the Cart");
        EXPECT_EQ(sale.balanceValue.getCaption().str(), L"30.00"); // the newest payment went back

        whenPayments([&](App_OrderPaymentsDialog& payments) {
            EXPECT_EQ(payments.totalPaidValue.getCaption().str(), L"20.00");
            EXPECT_EQ(payments.remainingValue.getCaption().str(), L"30.00");
            driver.click(&payments.cancelButton);
        });
        sale.pay();
        sale.session.discardChanges();
    });
    execute("DROP TRIGGER refuse_refund");
    EXPECT_EQ(paymentRows(orderId).size(), 1u);
    EXPECT_EQ(countRows("Refund"), 0);
    EXPECT_EQ(balance(), "30.00");
}

} // namespace
