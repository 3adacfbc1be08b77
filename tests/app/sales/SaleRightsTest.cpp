// The sale screen's doors to money under the cashier's rights, on the real screen, headless: a
// void that hands payments back, a sale whose returns outweigh what it sells and a stored payment
// cleared ask for the refund right, a return priced above the regular price asks its question, a
// price lowered on a line asks for the discount right; the saves refuse what the screens would.
#include <functional>
#include <vector>

#include "App_OrderPaymentsDialog.h"
#include "App_OverPaymentAllocationDialog.h"
#include "App_PaymentDialog.h"
#include "EmployeePermissionsRecord.h"
#include "OrderPaymentRecord.h"
#include "SaleFixture.h"
#include "UserRights.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlIncrementalSearchDialog.h"
#include "marlTextDialogs.h"

namespace {

using platform::MessageBoxAnswer;
using Right = bool EmployeePermissionsRecord::*;

// Shared ground for the rights tests. A pass logs in as administrator to clear earlier rights and
// plant what it needs, logs in again with the rights under test, queues the answers to the windows
// that will open, and then triggers the action. The windows hold the calling code until they are
// answered, so an answer has to be queued before the key or click that needs it.
class SaleRightsTest : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        // The last argument makes the dryer a line without tax in these tests: one dryer totals
        // 40.00, so 50.00 in cash leaves 10.00 of change.
        m_product = addProduct(L"3001", L"Dryer", 40.00, 1);
    }
    // The fixture's employee logged in with only these rights (none: every right off).
    void logInWith(const std::vector<Right>& rights) {
        // Rights are switched on here and none is switched off, so a row left by an earlier login
        // would keep its rights. Each caller therefore goes through logInAsAdministrator first,
        // which empties the table. The result of the load is not looked at, and the employee's id
        // is set either way, so an employee without a row gets one.
        EmployeePermissionsRecord permissions;
        permissions.loadByEmployeeId(marlString::fromUtf8(employeeId));
        permissions.EmployeeID = marlString::fromUtf8(employeeId);
        for (Right right : rights)
            permissions.*right = true;
        marlString error;
        ASSERT_EQ(permissions.save(error), 1) << narrow(error);
        marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(employeeId), L"grace");
        // Comes after the row is saved and the user is set, so that the next question about a
        // right is answered for this login and not for the one before.
        invalidateUserRights();
    }
    // Deletes the rights of all employees, not just one. User 0 needs no row of its own: the
    // administrator's case of the price test passes with the table empty.
    void logInAsAdministrator() {
        execute("DELETE FROM EmployeePermissions");
        marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
        invalidateUserRights();
    }
    // Any type but Cash gets the method name Visa. The order and customer ids stay unset: a sale
    // takes the payment as it is, but a caller that saves the record directly must fill both in
    // first.
    static OrderPaymentRecord payment(const wchar_t* type, double amount) {
        OrderPaymentRecord paid;
        paid.PaymentType = type;
        paid.PaymentMethodName = marlString(type) == L"Cash" ? L"Cash" : L"Visa";
        paid.PaymentAmount = amount;
        return paid;
    }
    // A stored order of one 40.00 exempt line with these payments, settled or held.
    std::string storedOrder(const std::vector<OrderPaymentRecord>& payments, bool settle) {
        // Goes through the sale dialog's own methods without opening the screen. Who is logged in
        // matters, since the save asks for rights too, so callers store as administrator and log
        // in with the tested rights afterwards. The checks are EXPECT because ASSERT cannot be
        // used in a function that returns a value; after a failure the uid may therefore be empty.
        App_SaleDialog sale{marlString()};
        sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
        ProductRecord dryer;
        EXPECT_TRUE(dryer.loadByUid(marlString::fromUtf8(m_product)));
        EXPECT_EQ(sale.addProduct(dryer, marlString(), 1), 1);
        sale.session.takePayments(payments);
        EXPECT_EQ(sale.saveSale(settle ? 1 : 0), 1);
        return narrow(sale.session.savedOrderUid());
    }
    // A double click on the line, right of its boxes, where its price is drawn.
    void doubleClickPrice(App_SaleDialog& sale, int index) {
        // The line's rectangles are read below, so the cart is drawn afresh first; otherwise they
        // could belong to an earlier state of the cart.
        sale.cart.repaint();
        driver.pump();
        const auto* line = sale.cart.lineAt(index);
        ASSERT_NE(line, nullptr);
        const marlRect& row = line->rowRect;
        const int y = row.getY() + row.getHeight() / 2;
        // Walks left along the middle of the row from two pixels inside its right edge and takes
        // the first point outside the boxes. A row at x 0 with width 300 is tried from 298 down to
        // 1.
        for (int x = row.getX() + row.getWidth() - 2; x > row.getX(); --x) {
            bool onBox = false;
            for (const marlRect* box :
                 {&line->seatRect, &line->minusRect, &line->plusRect, &line->quantityRect, &line->deleteRect})
                onBox = onBox || (box->getWidth() > 0 && box->contains(x, y));
            if (!onBox) {
                // The double click opens the price dialog, so the caller must have queued its
                // answer before calling this method.
                platform::headless::doubleClick(WindowTestDriver::handleOf(&sale.cart), x, y);
                driver.pump();
                return;
            }
        }
        // Reached when the boxes cover every point that was tried; a click that was sent has
        // already returned above.
        ADD_FAILURE() << "no free spot on the line";
    }
    std::string status(const std::string& uid) {
        return value("SELECT OrderStatus FROM OrderHeader WHERE marluid='" + uid + "'");
    }
    std::string activePayments(const std::string& uid) {
        // A comparison with NULL is not true in SQL, so a payment whose isactive was never set
        // would drop out of the count without the IS NULL test.
        return value("SELECT COUNT(*) FROM OrderPayment WHERE OrderID='" + uid +
                     "' AND (isactive IS NULL OR isactive<>'N')");
    }

    // Answers the price dialog that opens next with the typed text.
    void whenPriceAsked(const wchar_t* typed, marlString* title = nullptr) {
        // This only queues the answer and returns before the dialog opens, so the pointers are
        // captured by value. What title points to must live until the dialog has been answered. A
        // failed ASSERT in here leaves the handler, not the test.
        driver.whenIdle([this, typed, title] {
            auto* ask = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
            ASSERT_NE(ask, nullptr);
            if (title)
                ask->getTitle(*title);
            ask->field.setText(typed);
            driver.click(&ask->getOkButton());
        });
    }
    // Return Item on the command key: the product chosen in the picker, its price from the receipt.
    void returnOnScreen(App_SaleDialog& sale, const std::string& productId, const wchar_t* receiptPrice) {
        // The picker opens first and the price dialog after it, so their answers are queued in
        // that order, and the command key comes last. Capturing by reference is fine here because
        // the picker is answered while pressCommand is still running.
        driver.whenIdle([&] {
            auto* picker = dynamic_cast<marlIncrementalSearchDialog*>(driver.activeWindow());
            ASSERT_NE(picker, nullptr);
            driver.click(&picker->showAllButton);
            // The row is found by the product's uid, not by its position, so other products in the
            // list do not matter.
            for (int64_t row = 0; row < picker->grid.sourceGetRowCount(); ++row) {
                marlString uid;
                picker->grid.getValueByColumnName(row, L"marluid", uid);
                if (narrow(uid) == productId)
                    picker->grid.setSelectedRow(row);
            }
            driver.click(&picker->selectButton);
        });
        whenPriceAsked(receiptPrice);
        pressCommand(sale, App_SaleDialog::kReturnItem);
    }
    // A cash payment typed on the cash row of the open "Payments" dialog.
    void payCash(App_OrderPaymentsDialog& payments, const wchar_t* amount) {
        // Stays -1 when the grid has no cash row, which the ASSERT below turns into a failure.
        // With several cash rows the last one is used.
        int64_t row = -1;
        for (int64_t r = 0; r < payments.grid.sourceGetRowCount(); ++r) {
            marlString type;
            payments.grid.getValueByColumnName(r, L"paymentmethodtype", type);
            if (type.equalsIgnoreCaseChars(L"Cash"))
                row = r;
        }
        ASSERT_GE(row, 0);
        // Queued before enterPayment, which opens the entry window and returns once it is closed.
        // The field is clicked first so that the typed text goes into it.
        driver.whenIdle([this, amount] {
            auto* entry = dynamic_cast<App_PaymentDialog*>(driver.findWindow(L"Payment"));
            ASSERT_NE(entry, nullptr);
            driver.click(&entry->amountField);
            driver.typeText(amount);
            driver.click(&entry->saveButton);
        });
        payments.grid.setSelectedRow(row);
        EXPECT_EQ(payments.enterPayment(row), 1);
    }
    // The over-payment split as proposed, accepted; the change box and the receipt question answered.
    void acceptChange(std::wstring& proposed) {
        // Like whenPriceAsked this only queues, so the string behind proposed must outlive the
        // call. The refund is read before OK closes the window, and the two message box answers
        // are queued before that click because the click brings the boxes up.
        driver.whenIdle([this, &proposed] {
            auto* allocation =
                dynamic_cast<App_OverPaymentAllocationDialog*>(driver.findWindow(L"Overpayment Allocation"));
            ASSERT_NE(allocation, nullptr);
            proposed = allocation->refundField.getText().str();
            driver.answerNextMessageBox(MessageBoxAnswer::Ok); // "Change amount = ..."
            driver.answerNextMessageBox(MessageBoxAnswer::No); // "Print receipt now?"
            driver.click(&allocation->okButton);
        });
    }
    std::string count(const std::string& table) { return value("SELECT COUNT(*) FROM " + table); }

    std::string m_product;
    std::vector<Right> m_rights; // the rights a road logs in with again
};

// Four rights without EditRefunds. A refusal under these shows that none of them stands in for the
// refund right, which a login with no rights at all could not show.
const std::vector<Right> kAllButRefunds = {
    &EmployeePermissionsRecord::DiscountOrders, &EmployeePermissionsRecord::EditPayments,
    &EmployeePermissionsRecord::EditGiftCards, &EmployeePermissionsRecord::EditBusinessSettings};

// Opens a stored order on the real screen, presses Void and compares the prompt and the stored
// status. Exactly one box is expected in each case: the refusal takes the place of "Confirm Void"
// and does not follow it.
TEST_F(SaleRightsTest, AVoidOfAPaidOrderAsksForTheRefundRight) {
    const std::vector<Right> allButRefunds = {
        &EmployeePermissionsRecord::DiscountOrders, &EmployeePermissionsRecord::EditPayments,
        &EmployeePermissionsRecord::EditGiftCards, &EmployeePermissionsRecord::EditBusinessSettings};
    struct Case {
        const char* name;
        std::vector<OrderPaymentRecord> payments;
        bool settle;
        std::vector<Right> rights;
        bool paidAtAnotherTill; // after the screen opened the order
        bool voided;
    };
    // The third case opens an order without payments and gets one while the screen is up, so Void
    // must look at what is stored and not at what the screen loaded. The case without any payment
    // is voided with no rights, because no money goes back.
    const Case cases[] = {
        {"settled, paid by card, no rights", {payment(L"CreditCard", 40)}, true, {}, false, false},
        {"held, part paid in cash, no rights", {payment(L"Cash", 10)}, false, {}, false, false},
        {"held, paid at another till once open, no rights", {}, false, {}, true, false},
        {"settled, paid by card, every right but refunds",
         {payment(L"CreditCard", 40)},
         true,
         allButRefunds,
         false,
         false},
        {"held, no payment, no rights", {}, false, {}, false, true},
        {"settled, paid by card, the refund right",
         {payment(L"CreditCard", 40)},
         true,
         {&EmployeePermissionsRecord::EditRefunds},
         false,
         true},
    };
    // Her shift is open: what a void hands back lands there.
    startShiftOf(marlString::fromUtf8(employeeId));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logInAsAdministrator();
        const std::string uid = storedOrder(c.payments, c.settle);
        ASSERT_FALSE(uid.empty());
        const std::string statusBefore = status(uid);
        logInWith(c.rights);
        const size_t promptsBefore = driver.shownPrompts().size();
        App_SaleDialog stored{marlString()};
        // Queued before openOrder, which returns only after the screen has closed; the handler
        // does the work on the open screen and closes it at the end.
        driver.whenIdle([&] {
            if (c.paidAtAnotherTill) {
                // Saved straight to the database, past the open dialog, whose session therefore
                // still knows of no payment.
                OrderPaymentRecord elsewhere = payment(L"Cash", 40);
                elsewhere.OrderID = marlString::fromUtf8(uid);
                elsewhere.CustomerID = marlString::fromUtf8(customerId);
                marlString error;
                ASSERT_EQ(elsewhere.save(error), 1) << narrow(error);
            }
            driver.answerNextMessageBox(c.voided ? MessageBoxAnswer::Yes : MessageBoxAnswer::Ok);
            pressCommand(stored, App_SaleDialog::kVoid);
            // The count below leaves room for a single box, so the close must not add a question
            // about unsaved changes.
            stored.session.discardChanges();
            stored.closeCancelled();
        });
        stored.openOrder(&frame, marlString::fromUtf8(uid));
        const auto& prompts = driver.shownPrompts();
        ASSERT_EQ(prompts.size(), promptsBefore + 1);
        if (c.voided) {
            EXPECT_EQ(prompts.back().caption, L"Confirm Void");
            EXPECT_EQ(status(uid), "Voided");
        } else {
            EXPECT_EQ(prompts.back().caption, kUnauthorizedTitle);
            EXPECT_EQ(prompts.back().text, kUnauthorizedText);
            EXPECT_EQ(status(uid), statusBefore);
            // The case paid at another till has an empty payments list, so its one planted payment
            // is counted separately; elsewhere the number is that of the case.
            EXPECT_EQ(activePayments(uid), c.paidAtAnotherTill ? "1" : std::to_string(c.payments.size()));
        }
    }
}

// Double-clicks the price of a 12.50 line, types a new one and checks both the price left on the
// line and the number of prompts. A refusal must leave 12.50 in place, and a permitted change must
// show no box at all.
TEST_F(SaleRightsTest, APriceLoweredOnTheSaleScreenAsksForTheDiscountRight) {
    addProduct(L"1001", L"Shampoo", 12.50);
    struct Case {
        const char* name;
        bool administrator;
        std::vector<Right> rights;
        const wchar_t* typed;
        bool refused;
        double price;
    };
    // The edge lies at the line's own price: 12.49 is refused, while 12.50 and anything above it
    // pass without a right. The administrator may go down to zero.
    const Case cases[] = {
        {"lowered, no rights", false, {}, L"0.01", true, 12.50},
        {"lowered by a cent, no rights", false, {}, L"12.49", true, 12.50},
        {"lowered, every right but discounts",
         false,
         {&EmployeePermissionsRecord::EditRefunds, &EmployeePermissionsRecord::EditPayments},
         L"0.01",
         true,
         12.50},
        {"kept, no rights", false, {}, L"12.50", false, 12.50},
        {"raised, no rights", false, {}, L"15", false, 15.00},
        {"lowered, the discount right",
         false,
         {&EmployeePermissionsRecord::DiscountOrders},
         L"0.01",
         false,
         0.01},
        {"lowered, the administrator", true, {}, L"0", false, 0.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logInAsAdministrator();
        if (!c.administrator)
            logInWith(c.rights);
        App_SaleDialog sale{marlString()};
        sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
        runSale(sale, [&] {
            ASSERT_EQ(sale.addProductBySku(L"1001", marlString(), 1), 1);
            const size_t promptsBefore = driver.shownPrompts().size();
            marlString asked;
            driver.whenIdle([&] {
                auto* ask = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
                ASSERT_NE(ask, nullptr);
                ask->getTitle(asked);
                ask->field.setText(c.typed);
                // The refusal comes up during the click on OK, so its answer has to be waiting by
                // then. It is queued only when a refusal is expected, so that no answer is left
                // over for a later box.
                if (c.refused)
                    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                driver.click(&ask->getOkButton());
            });
            doubleClickPrice(sale, 0);
            // The title stays empty if the price dialog did not open, so this also proves that the
            // double click hit the price.
            EXPECT_EQ(narrow(asked), "Item Price...");
            // No case expects a negative price, so -1 makes the comparison fail if the cart does
            // not fill in a price.
            double price = -1;
            sale.cart.getItemPrice(0, price);
            EXPECT_NEAR(price, c.price, 1e-9);
            const auto& prompts = driver.shownPrompts();
            ASSERT_EQ(prompts.size(), promptsBefore + (c.refused ? 1 : 0));
            if (c.refused) {
                EXPECT_EQ(prompts.back().caption, kUnauthorizedTitle);
                EXPECT_EQ(prompts.back().text, kUnauthorizedText);
            }
        });
    }
}

// A return of a 12.00 mug raised to 99.00 on its line leaves a total of -107.17 (tax 8.25 %):
// money goes to the customer that he never paid. Pay and Finalize asks for the refund right
// before anything is saved; change on a cash payment larger than a positive total needs none.
TEST_F(SaleRightsTest, ASaleWhoseReturnsOutweighItsSalesAsksForTheRefundRight) {
    const std::string mug = addProduct(L"4001", L"Mug", 12.00);
    struct Case {
        const char* name;
        bool returnsMug; // else the dryer of 40.00, paid 50.00 in cash
        std::vector<Right> rights;
        bool refused;
        const wchar_t* change;
    };
    // The raised return comes to 99.00 plus tax of 8.1675, that is 107.17, and all of it is change
    // since nothing was paid. The dryer carries no tax: 50.00 less 40.00 gives 10.00, which needs
    // no right because the customer paid it in himself.
    const Case cases[] = {
        {"a return raised to 99.00, no rights", true, {}, true, L""},
        {"a return raised to 99.00, every right but refunds", true, kAllButRefunds, true, L""},
        {"a return raised to 99.00, the refund right",
         true,
         {&EmployeePermissionsRecord::EditRefunds},
         false,
         L"107.17"},
        {"cash beyond a positive total, no rights", false, {}, false, L"10.00"},
    };
    startShiftOf(marlString::fromUtf8(employeeId)); // hers, where the change given lands
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logInAsAdministrator();
        // Each case starts from empty tables, children before their headers, because the checks at
        // the end read Refund and OrderHeader without a filter and expect none or just one row.
        execute("DELETE FROM Refund");
        execute("DELETE FROM OrderPayment");
        execute("DELETE FROM OrderDetail");
        execute("DELETE FROM OrderHeader");
        logInWith(c.rights);
        App_SaleDialog sale{marlString()};
        sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
        std::wstring proposed;
        bool unsavedAfterPay = false;
        runSale(sale, [&] {
            if (c.returnsMug) {
                // 12.00 equals the regular price, so the return itself raises no question; the one
                // counted below comes from the change to 99.00.
                returnOnScreen(sale, mug, L"12.00");
                whenPriceAsked(L"99.00");
                const size_t asked = driver.shownPrompts().size();
                driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Confirm return price"
                doubleClickPrice(sale, 0);
                ASSERT_EQ(driver.shownPrompts().size(), asked + 1);
                EXPECT_EQ(driver.lastPrompt()->caption, L"Confirm return price");
            } else {
                ProductRecord dryer;
                ASSERT_TRUE(dryer.loadByUid(marlString::fromUtf8(m_product)));
                ASSERT_EQ(sale.addProduct(dryer, marlString(), 1), 1);
                // Waits until Pay opens the payments window further down. Within it the cash goes
                // in first, and the split is queued before Save because saving brings up the
                // allocation window.
                driver.whenIdle([&] {
                    auto* payments = dynamic_cast<App_OrderPaymentsDialog*>(driver.findWindow(L"Payments"));
                    ASSERT_NE(payments, nullptr);
                    payCash(*payments, L"50");
                    acceptChange(proposed);
                    driver.click(&payments->saveButton);
                });
            }
            const size_t promptsBefore = driver.shownPrompts().size();
            driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Settle order?"
            // Without rights the refusal directly follows "Settle order?". A permitted return goes
            // straight to the allocation window, as there is nothing to pay in. The cash sale has
            // queued its answers above, so neither branch applies to it.
            if (c.refused)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            else if (c.returnsMug)
                acceptChange(proposed);
            pressCommand(sale, App_SaleDialog::kPay);
            const auto& prompts = driver.shownPrompts();
            ASSERT_GE(prompts.size(), promptsBefore + 2);
            EXPECT_EQ(prompts[promptsBefore].caption, L"Settle order?");
            if (c.refused) {
                ASSERT_EQ(prompts.size(), promptsBefore + 2);
                EXPECT_EQ(prompts.back().caption, kUnauthorizedTitle);
                EXPECT_EQ(prompts.back().text, kUnauthorizedText);
                // Read while the sale screen is still running: a refusal must leave the screen
                // open with the sale unsaved, and after runSale that could no longer be told.
                unsavedAfterPay = !sale.isClosed() && sale.session.hasUnsavedChanges();
            } else {
                // The change box is the last but one, since the question about the receipt follows
                // it.
                EXPECT_EQ(prompts[prompts.size() - 2].text, L"Change amount = " + std::wstring(c.change));
            }
        });
        if (c.refused) {
            EXPECT_TRUE(unsavedAfterPay);
            EXPECT_EQ(count("OrderHeader"), "0");
            EXPECT_EQ(count("Refund"), "0");
        } else {
            EXPECT_EQ(proposed, c.change);
            EXPECT_EQ(value("SELECT OrderStatus FROM OrderHeader"), "Settled");
            // Exactly one refund row is expected. Its amount is positive although the total of the
            // return is below zero, and it is booked to the logged-in employee.
            EXPECT_EQ(query("SELECT printf('%.2f', RefundAmount), Note, EmployeeID FROM Refund"),
                      (std::vector<std::vector<std::string>>{
                          {narrow(marlString(c.change)), "Change Amount", employeeId}}));
        }
    }
}

// A return line's price changed above the product's regular price (12.00) asks the question
// Return Item asks; No keeps the price the line had.
TEST_F(SaleRightsTest, AReturnPricedAboveTheRegularPriceAsksTheReturnsQuestion) {
    const std::string mugId = addProduct(L"4001", L"Mug", 12.00);
    struct Case {
        const char* name;
        bool administrator;
        const wchar_t* typed;
        MessageBoxAnswer answer; // Ok: no question is expected
        double price;
    };
    // Typing 12.00 raises the line from 8.00 without a question, so the limit is the product's
    // price and not the line's. One cent more asks, even the administrator, because this is a
    // confirmation and not a matter of rights.
    const Case cases[] = {
        {"above the regular price, Yes", false, L"99.00", MessageBoxAnswer::Yes, 99.00},
        {"above the regular price, No", false, L"99.00", MessageBoxAnswer::No, 8.00},
        {"a cent above, No, the administrator", true, L"12.01", MessageBoxAnswer::No, 8.00},
        {"up to the regular price", false, L"12.00", MessageBoxAnswer::Ok, 12.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logInAsAdministrator();
        if (!c.administrator)
            logInWith({});
        App_SaleDialog sale{marlString()};
        sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
        runSale(sale, [&] {
            ProductRecord mug;
            ASSERT_TRUE(mug.loadByUid(marlString::fromUtf8(mugId)));
            // Changes the record in memory only. The stored product stays at 12.00, and that is
            // the price the question measures against.
            mug.Price = 8.00; // as typed from the receipt
            ASSERT_EQ(sale.addReturnItem(mug, 1), 1);
            const size_t promptsBefore = driver.shownPrompts().size();
            const bool asks = c.answer != MessageBoxAnswer::Ok;
            marlString title;
            whenPriceAsked(c.typed, &title);
            if (asks)
                driver.answerNextMessageBox(c.answer);
            doubleClickPrice(sale, 0);
            EXPECT_EQ(narrow(title), "Item Price...");
            const auto& prompts = driver.shownPrompts();
            ASSERT_EQ(prompts.size(), promptsBefore + (asks ? 1 : 0));
            if (asks) {
                EXPECT_EQ(prompts.back().caption, L"Confirm return price");
                EXPECT_EQ(prompts.back().text,
                          L"The return price you specified is larger than the current regular price of the "
                          L"returned product, are you sure you want to use the price you have entered?");
                EXPECT_EQ(prompts.back().buttons, platform::MessageBoxButtons::YesNo);
            }
            double price = -1;
            sale.cart.getItemPrice(0, price);
            EXPECT_NEAR(price, c.price, 1e-9);
        });
    }
}

// Clear Payment on a payment the order holds hands it back: the refund right is asked before
// the question, and without it the payment stays on its row.
TEST_F(SaleRightsTest, ClearingAStoredPaymentAsksForTheRefundRightBeforeItsQuestion) {
    struct Case {
        const char* name;
        std::vector<Right> rights;
        bool cleared;
    };
    const Case cases[] = {
        {"no rights", {}, false},
        {"every right but refunds", kAllButRefunds, false},
        {"the refund right", {&EmployeePermissionsRecord::EditRefunds}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logInAsAdministrator();
        const std::string uid = storedOrder({payment(L"Cash", 20)}, false);
        ASSERT_FALSE(uid.empty());
        logInWith(c.rights);
        App_SaleDialog stored{marlString()};
        std::vector<platform::headless::ShownPrompt> asked;
        std::wstring left;
        // Two levels of waiting: the outer handler runs on the open sale screen and presses Pay,
        // the inner one runs on the payments window which that key opens. The inner one must be
        // queued before the key is pressed.
        driver.whenIdle([&] {
            driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Settle order?"
            driver.whenIdle([&] {
                auto* payments = dynamic_cast<App_OrderPaymentsDialog*>(driver.findWindow(L"Payments"));
                ASSERT_NE(payments, nullptr);
                for (int64_t r = 0; r < payments->grid.sourceGetRowCount(); ++r) {
                    marlString type;
                    payments->grid.getValueByColumnName(r, L"paymentmethodtype", type);
                    if (type.equalsIgnoreCaseChars(L"Cash"))
                        payments->grid.setSelectedRow(r);
                }
                // Taken after "Settle order?" has been answered, so that asked holds just what the
                // click on Clear Payment brought up.
                const size_t before = driver.shownPrompts().size();
                driver.answerNextMessageBox(c.cleared ? MessageBoxAnswer::Yes : MessageBoxAnswer::Ok);
                driver.click(&payments->clearButton);
                const auto& prompts = driver.shownPrompts();
                asked.assign(prompts.begin() + static_cast<std::ptrdiff_t>(before), prompts.end());
                // Read before Cancel closes the window: 0.00 when the payment was cleared, 20.00
                // when it stayed.
                left = payments->totalPaidValue.getCaption().str();
                driver.click(&payments->cancelButton);
            });
            pressCommand(stored, App_SaleDialog::kPay);
            stored.session.discardChanges();
            stored.closeCancelled();
        });
        stored.openOrder(&frame, marlString::fromUtf8(uid));
        ASSERT_EQ(asked.size(), 1u);
        if (c.cleared) {
            EXPECT_EQ(asked[0].caption, L"Confirm Payment Refund");
            // Only the beginning is compared, since what follows "received on" depends on the day
            // of the run.
            EXPECT_EQ(asked[0].text.rfind(L"This payment of 20.00 was received on ", 0), 0u);
            EXPECT_EQ(left, L"0.00");
        } else {
            EXPECT_EQ(asked[0].caption, kUnauthorizedTitle);
            EXPECT_EQ(asked[0].text, kUnauthorizedText);
            EXPECT_EQ(left, L"20.00");
        }
        // Holds in all three cases: clearing takes effect in the window, and with Cancel and the
        // discarded changes nothing is stored, so the payment stays active and no refund is
        // booked.
        EXPECT_EQ(activePayments(uid), "1");
        EXPECT_EQ(value("SELECT COUNT(*) FROM Refund WHERE OrderID='" + uid + "'"), "0");
    }
}

// The saves that book a hand-back refuse it without the refund right, whatever screen (or none)
// led there: a stored payment handed back, a paid sale voided, change on a total below zero, and a
// total below zero settled by the order's own save. With the right each is stored.
TEST_F(SaleRightsTest, TheSavesThatBookAHandBackRefuseItWithoutTheRefundRight) {
    const std::string mugId = addProduct(L"4001", L"Mug", 12.00, 1);
    auto returnOfMug = [&](App_SaleDialog& sale) {
        sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
        ProductRecord mug;
        EXPECT_TRUE(mug.loadByUid(marlString::fromUtf8(mugId)));
        EXPECT_EQ(sale.addReturnItem(mug, 1), 1);
        // The saves below work on the session's order, not on the cart, so the returned mug has to
        // be carried over first. It has no tax here and makes a total of -12.00.
        sale.buildOrderFromCart();
    };
    struct Road {
        const char* name;
        int planted; // orders the road stores before the save that hands money back
        // A road that is refused must also fill in error, because the loop compares it with the
        // unauthorized text.
        std::function<bool(marlString& error)> run; // true when that save stored
    };
    const Road roads[] = {
        {"a stored payment handed back by the sale", 1,
         [&](marlString& error) {
             logInAsAdministrator();
             const std::string uid = storedOrder({payment(L"Cash", 20)}, false);
             logInWith(m_rights);
             App_SaleDialog sale{marlString()};
             EXPECT_EQ(sale.loadOrder(marlString::fromUtf8(uid)), 1);
             const std::vector<OrderPaymentRecord> held = sale.session.payments();
             // An empty list of new payments and the held one as the payment to hand back. It must
             // be read from the session first, as it has to be the stored payment itself.
             sale.session.takePayments({}, held);
             sale.buildOrderFromCart();
             const SaleOutcome saved = sale.session.save(false, 0.0);
             error = saved.message;
             return saved.ok();
         }},
        {"a paid sale voided by its status change", 1,
         [&](marlString& error) {
             logInAsAdministrator();
             const std::string uid = storedOrder({payment(L"Cash", 20)}, false);
             logInWith(m_rights);
             return voidOrder(marlString::fromUtf8(uid), error) == 1;
         }},
        {"change given on a held return", 0,
         [&](marlString& error) {
             App_SaleDialog sale{marlString()};
             returnOfMug(sale);
             // Held, not settled: the 12.00 of change alone is what hands money out, and it needs
             // the right even though the order stays open.
             const SaleOutcome saved = sale.session.save(false, 12.00);
             error = saved.message;
             return saved.ok();
         }},
        {"a return settled by the sale", 0,
         [&](marlString& error) {
             App_SaleDialog sale{marlString()};
             returnOfMug(sale);
             const SaleOutcome saved = sale.session.save(true, 0.0);
             error = saved.message;
             return saved.ok();
         }},
        {"a return settled by the order's own save", 0,
         [&](marlString& error) {
             App_SaleDialog sale{marlString()};
             returnOfMug(sale);
             // A copy of the order is saved directly, past the session and its checks, so the date
             // and the status are set by hand.
             OrderHeaderRecord order = sale.session.order();
             order.OrderDate = L"20260105";
             order.OrderStatus = L"Settled";
             return order.save({}, 1, error) == 1;
         }},
        {"a held return settled by a change of its status", 1,
         [&](marlString& error) {
             App_SaleDialog sale{marlString()};
             returnOfMug(sale);
             // Storing the return as held with no change needs no right, since no money moves yet;
             // that is the one planted order. If this save failed, error would stay empty and the
             // comparison of the text would report it.
             if (!sale.session.save(false, 0.0).ok())
                 return false;
             return changeOrderStatus(sale.session.savedOrderUid(), L"Settled", error) == 1;
         }},
    };
    startShiftOf(marlString::fromUtf8(employeeId)); // hers, where what the roads hand back lands
    for (const bool refunds : {false, true}) {
        for (const Road& road : roads) {
            SCOPED_TRACE(std::string(road.name) + (refunds ? ", the refund right" : ", no rights"));
            // Set before the login because the roads that plant an order as administrator log in
            // with these rights again themselves.
            m_rights = refunds ? std::vector<Right>{&EmployeePermissionsRecord::EditRefunds} : kAllButRefunds;
            logInAsAdministrator();
            logInWith(m_rights);
            const std::string refundsBefore = count("Refund");
            const std::string settledBefore =
                value("SELECT COUNT(*) FROM OrderHeader WHERE OrderStatus='Settled'");
            const std::string ordersBefore = count("OrderHeader");
            const std::string voidedBefore =
                value("SELECT COUNT(*) FROM OrderHeader WHERE OrderStatus='Voided'");
            marlString error;
            const bool stored = road.run(error);
            EXPECT_EQ(stored, refunds) << narrow(error);
            // With the right it is enough that the save succeeded; the checks below describe a
            // refusal.
            if (refunds)
                continue;
            EXPECT_EQ(narrow(error), narrow(marlString(kUnauthorizedText)));
            // Nothing of the refused save is there: no refund, no new or settled order.
            EXPECT_EQ(count("Refund"), refundsBefore);
            EXPECT_EQ(value("SELECT COUNT(*) FROM OrderHeader WHERE OrderStatus='Settled'"), settledBefore);
            EXPECT_EQ(value("SELECT COUNT(*) FROM OrderHeader WHERE OrderStatus='Voided'"), voidedBefore);
            // The counts come back as text, hence stoi. A road that planted one order ends at one
            // more than before; a refused return that planted none leaves the number unchanged.
            EXPECT_EQ(std::stoi(count("OrderHeader")), std::stoi(ordersBefore) + road.planted);
        }
    }
}

} // namespace
