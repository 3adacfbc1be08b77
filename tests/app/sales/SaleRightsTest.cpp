// The sale screen's doors to money under the cashier's rights, on the real screen, headless: a
// void that hands payments back asks for the refund right, a price lowered on a line asks for the
// discount right.
#include <functional>
#include <vector>

#include "EmployeePermissionsRecord.h"
#include "OrderPaymentRecord.h"
#include "SaleFixture.h"
#include "UserRights.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlTextDialogs.h"

namespace {

using platform::MessageBoxAnswer;
using Right = bool EmployeePermissionsRecord::*;

class SaleRightsTest : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        m_product = addProduct(L"3001", L"Dryer", 40.00, 1);
    }
    // The fixture's employee logged in with only these rights (none: every right off).
    void logInWith(const std::vector<Right>& rights) {
        EmployeePermissionsRecord permissions;
        permissions.loadByEmployeeId(marlString::fromUtf8(employeeId));
        permissions.EmployeeID = marlString::fromUtf8(employeeId);
        for (Right right : rights)
            permissions.*right = true;
        marlString error;
        ASSERT_EQ(permissions.save(error), 1) << narrow(error);
        marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(employeeId), L"grace");
        invalidateUserRights();
    }
    void logInAsAdministrator() {
        execute("DELETE FROM EmployeePermissions");
        marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
        invalidateUserRights();
    }
    static OrderPaymentRecord payment(const wchar_t* type, double amount) {
        OrderPaymentRecord paid;
        paid.PaymentType = type;
        paid.PaymentMethodName = marlString(type) == L"Cash" ? L"Cash" : L"Visa";
        paid.PaymentAmount = amount;
        return paid;
    }
    // A stored order of one 40.00 exempt line with these payments, settled or held.
    std::string storedOrder(const std::vector<OrderPaymentRecord>& payments, bool settle) {
        App_SaleDialog sale{marlString()};
        sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
        ProductRecord dryer;
        EXPECT_TRUE(dryer.loadByUid(marlString::fromUtf8(m_product)));
        EXPECT_EQ(sale.addProduct(dryer, marlString(), 1), 1);
        sale.session.takePayments(payments);
        EXPECT_EQ(sale.saveSale(settle ? 1 : 0), 1);
        return narrow(sale.session.savedOrderUid());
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
    // A double click on the line, right of its boxes, where its price is drawn.
    void doubleClickPrice(App_SaleDialog& sale, int index) {
        sale.cart.repaint();
        driver.pump();
        const auto* line = sale.cart.lineAt(index);
        ASSERT_NE(line, nullptr);
        const marlRect& row = line->rowRect;
        const int y = row.getY() + row.getHeight() / 2;
        for (int x = row.getX() + row.getWidth() - 2; x > row.getX(); --x) {
            bool onBox = false;
            for (const marlRect* box :
                 {&line->seatRect, &line->minusRect, &line->plusRect, &line->quantityRect, &line->deleteRect})
                onBox = onBox || (box->getWidth() > 0 && box->contains(x, y));
            if (!onBox) {
                platform::headless::doubleClick(WindowTestDriver::handleOf(&sale.cart), x, y);
                driver.pump();
                return;
            }
        }
        ADD_FAILURE() << "no free spot on the line";
    }
    std::string status(const std::string& uid) {
        return value("SELECT OrderStatus FROM OrderHeader WHERE marluid='" + uid + "'");
    }
    std::string activePayments(const std::string& uid) {
        return value("SELECT COUNT(*) FROM OrderPayment WHERE OrderID='" + uid +
                     "' AND (isactive IS NULL OR isactive<>'N')");
    }

    std::string m_product;
};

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
        driver.whenIdle([&] {
            if (c.paidAtAnotherTill) {
                OrderPaymentRecord elsewhere = payment(L"Cash", 40);
                elsewhere.OrderID = marlString::fromUtf8(uid);
                elsewhere.CustomerID = marlString::fromUtf8(customerId);
                marlString error;
                ASSERT_EQ(elsewhere.save(error), 1) << narrow(error);
            }
            driver.answerNextMessageBox(c.voided ? MessageBoxAnswer::Yes : MessageBoxAnswer::Ok);
            pressCommand(stored, App_SaleDialog::kVoid);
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
            EXPECT_EQ(activePayments(uid), c.paidAtAnotherTill ? "1" : std::to_string(c.payments.size()));
        }
    }
}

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
                if (c.refused)
                    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                driver.click(&ask->getOkButton());
            });
            doubleClickPrice(sale, 0);
            EXPECT_EQ(narrow(asked), "Item Price...");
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

} // namespace
