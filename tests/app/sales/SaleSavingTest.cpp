// Saving a sale: the five figures of a basket agree to the cent, and a settle that any of its
// tables refuses leaves the database as it was, voids the sale's new authorisation and can be
// retried.
#include <random>

#include "App_OverPaymentAllocationDialog.h"
#include "CardPaymentAuthorization.h"
#include "OrderHeaderRecord.h"
#include "SaleFixture.h"
#include "SaleReceipt.h"
#include "marlRestaurantSalesReceipt.h"

namespace {

using platform::MessageBoxAnswer;

// Drives the sale screen's save from the cart to the stored rows and back. Random baskets and one
// discounted line with known figures hold the cart's totals against the order header, the reloaded
// cart, the receipt or the tax stored with the line. The last test makes a trigger refuse one
// table at a time, compares the database before and after, and then settles the same goods without
// a trigger. Dialogs and message boxes open inside saveSale, so their answers are queued on the
// driver before the call.
class SaleSavingTest : public SaleTest {};

// Keeps the last of the six figures that getOrderTotals hands out by reference. The screen's cart
// and the printed receipt both go through here, so their totals are compared as the same figure.
double totalOf(marlRestaurantSalesReceipt& cart) {
    double s = 0, t = 0, d = 0, g = 0, c = 0, total = 0;
    cart.getOrderTotals(s, t, d, g, c, total);
    return total;
}

TEST_F(SaleSavingTest, SeededBasketsAgreeToTheCentFromCartToReceipt) {
    // A new seed each run gives new baskets each run. The trace prints it with any failure;
    // putting that number here in place of the random_device call repeats the failing draws.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Draws whole cents and divides once, so an amount has at most two decimals: money(1, 9999)
    // gives 0.01 to 99.99.
    auto money = [&](int lowCents, int highCents) {
        return std::uniform_int_distribution<int>(lowCents, highCents)(random) / 100.0;
    };
    auto chance = [&](int percent) { return std::uniform_int_distribution<int>(1, 100)(random) <= percent; };
    std::vector<std::string> products;
    for (int i = 0; i < 6; ++i)
        products.push_back(addProduct(L"P" + std::to_wstring(i), L"Item " + std::to_wstring(i),
                                      money(1, 9999), i % 3 == 0 ? 1 : 0));
    for (int basket = 0; basket < 25; ++basket) {
        SCOPED_TRACE("basket " + std::to_string(basket));
        App_SaleDialog sale{marlString()};
        sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
        const int lines = std::uniform_int_distribution<int>(1, 6)(random);
        for (int l = 0; l < lines; ++l) {
            ProductRecord product;
            ASSERT_TRUE(product.loadByUid(marlString::fromUtf8(products[random() % products.size()])));
            const int quantity = std::uniform_int_distribution<int>(1, 4)(random);
            // About one line in five is a return. It skips the rest of the loop body, so the tax
            // override and the add-on below are put on sold lines only, and a basket of returns
            // can total less than zero.
            if (chance(20)) {
                sale.addReturnItem(product, quantity);
                continue;
            }
            ASSERT_EQ(sale.addProduct(product, marlString(), quantity), 1);
            int count = 0;
            sale.cart.getItemCount(count);
            const int index = count - 1;
            if (chance(30)) // VAT included instead of rates
                sale.cart.setItemTaxInfo(index, 0, 1, money(1, 250), 0, 0, 0);
            if (chance(40)) // an add-on
                sale.cart.addChildItem(L"Extra", marlString::fromDouble(money(1, 500), 2),
                                       sale.cart.getItemId(index), 0, 0);
        }
        // The rate is drawn in hundredths of a percent, 0.00 to 33.33, so that discounts often
        // leave fractions of a cent to be rounded.
        if (chance(40))
            sale.cart.setDiscountRateOnAllItems(std::uniform_int_distribution<int>(0, 3333)(random) / 100.0);
        if (chance(40))
            sale.cart.setOrderValue(money(0, 999));
        // The amount's range and the flag after it are drawn separately, so either flag can meet a
        // small or a large amount.
        if (chance(50))
            sale.cart.setOrderGratuity(chance(50) ? money(1, 2000) : money(1, 999), chance(50) ? 1 : 0, L"");
        // Read before the save, because saveSale reloads the cart; a total taken afterwards could
        // not show that the reload changed it.
        const double cartTotal = totalOf(sale.cart);
        // A basket worth less than nothing is over-paid by nothing: the allocation asks, and is
        // left without tip or refund.
        if (cartTotal <= -0.01)
            driver.whenIdle([&] {
                auto* allocation = dynamic_cast<App_OverPaymentAllocationDialog*>(
                    driver.findWindow(L"Overpayment Allocation"));
                // Inside a lambda a failed ASSERT returns from the lambda alone, so the test
                // itself goes on to the check of saveSale.
                ASSERT_NE(allocation, nullptr);
                // The field holds the excess as a positive amount: a basket of -12.34 shows 12.34.
                EXPECT_EQ(allocation->refundField.getText().str(),
                          marlString::fromDouble(-cartTotal, 2).str());
                driver.click(&allocation->cancelButton);
            });
        ASSERT_EQ(sale.saveSale(0), 1);
        const std::string uid = narrow(sale.session.savedOrderUid());
        const std::string stored = value("SELECT OrderTotal FROM OrderHeader WHERE marluid='" + uid + "'");
        // The tolerance forgives floating-point noise only; a difference of one cent fails.
        EXPECT_NEAR(std::stod(stored), cartTotal, 1e-9);
        // Reloaded into the screen, the cart shows what is stored.
        EXPECT_NEAR(totalOf(sale.cart), cartTotal, 1e-9);
        marlRestaurantSalesReceipt receipt;
        // The receipt is filled from the saved order's id, not from the cart, so it checks the
        // stored lines as a separate path to the same total.
        ASSERT_EQ(fillSaleReceipt(nullptr, sale.session.savedOrderUid(), receipt), 1);
        EXPECT_NEAR(totalOf(receipt), cartTotal, 1e-9);
        // The balance shown is the figure to pay; paying it leaves nothing due.
        const double shown = sale.balanceValue.getCaption().toDouble(-1);
        EXPECT_NEAR(shown, cartTotal, 1e-9);
        OrderPaymentRecord cash;
        cash.PaymentType = L"Cash";
        cash.PaymentAmount = shown;
        // takePayments is given the whole list, so the payments already there are copied and the
        // cash is added to them.
        std::vector<OrderPaymentRecord> paid = sale.session.payments();
        paid.push_back(cash);
        sale.session.takePayments(paid);
        sale.refreshBalance();
        // With nothing left to pay, the label reads "Refund Amount" beside 0.00. Baskets worth a
        // cent or less are left out of this check.
        if (cartTotal > 0.01) {
            EXPECT_EQ(sale.balanceLabel.getCaption().str(), L"Refund Amount");
            EXPECT_EQ(sale.balanceValue.getCaption().str(), L"0.00");
        }
    }
}

// A line at 10 % off is taxed on the 11.25 the customer pays, in the cart and in the stored
// order alike.
TEST_F(SaleSavingTest, APercentOffLineIsTaxedOnWhatIsPaid) {
    const std::string shampoo = addProduct(L"1001", L"Shampoo", 12.50);
    ProductRecord product;
    ASSERT_TRUE(product.loadByUid(marlString::fromUtf8(shampoo)));
    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    ASSERT_EQ(sale.addProduct(product, marlString(), 1), 1);
    sale.cart.setItemDiscountRate(0, 10.0);
    double subtotal = 0, tax = 0, discount = 0, gratuity = 0, surcharge = 0, total = 0;
    sale.cart.getOrderTotals(subtotal, tax, discount, gratuity, surcharge, total);
    // 8.25 % of 11.25 = 0.928 -> 0.93, not 8.25 % of 12.50.
    EXPECT_DOUBLE_EQ(tax, 0.93);
    // 11.25 + 0.93. Tax on the full 12.50 would be 1.03 and the total 12.28, so the two ways of
    // taxing cannot be confused here.
    EXPECT_DOUBLE_EQ(total, 12.18);
    ASSERT_EQ(sale.saveSale(0), 1);
    const std::string uid = narrow(sale.session.savedOrderUid());
    EXPECT_EQ(value("SELECT printf('%.2f', Tax1Amount) || '|' || printf('%.2f', OrderTotal) FROM OrderDetail "
                    "JOIN OrderHeader ON OrderHeader.marluid=OrderDetail.OrderID WHERE OrderID='" +
                    uid + "'"),
              "0.93|12.18");
}

// Each table the settle writes refuses in turn: nothing stays, the box says why, the card's
// authorisation is voided, and a retry without the refusal stores the sale once.
TEST_F(SaleSavingTest, ARefusedTableRollsTheWholeSettleBack) {
    selectTestGateway();
    const std::string product = addProduct(L"2001", L"Brush", 30.00);
    // The first four tables gain rows in a settle; Product and Customer have their rows changed in
    // place, for stock and balance, so there the trigger is set on UPDATE.
    const struct {
        const char* table;
        const char* event;
    } refusals[] = {{"OrderHeader", "INSERT"}, {"OrderDetail", "INSERT"}, {"OrderPayment", "INSERT"},
                    {"Refund", "INSERT"},      {"Product", "UPDATE"},     {"Customer", "UPDATE"}};
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.table);
        const std::string trigger = std::string("refuse_") + refusal.table;
        // In SQLite, ABORT undoes the refused statement but leaves the transaction open. Rows
        // written earlier in the settle go away only if the save itself rolls back.
        execute("CREATE TRIGGER " + trigger + " BEFORE " + refusal.event + " ON " + refusal.table +
                " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
        // Stock and balance are included because a settle changes them in existing rows, which the
        // counts alone would not show.
        const std::string before =
            value("SELECT COUNT(*) FROM OrderHeader") + "|" + value("SELECT COUNT(*) FROM OrderPayment") +
            "|" + value("SELECT COUNT(*) FROM Refund") + "|" +
            value("SELECT CurrentInventory FROM Product WHERE marluid='" + product + "'") + "|" +
            value("SELECT Balance FROM Customer");
        App_SaleDialog sale{marlString()};
        sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
        runSale(sale, [&] {
            ProductRecord brush;
            ASSERT_TRUE(brush.loadByUid(marlString::fromUtf8(product)));
            ASSERT_EQ(sale.addProduct(brush, marlString(), 1), 1);
            OrderPaymentRecord card;
            card.PaymentType = L"CreditCard";
            card.PaymentReferenceNo = L"4111111111111111";
            card.CardExpirationDate = L"1230";
            card.PaymentAmount = 20.0;
            ASSERT_EQ(authorizeCardPayment(nullptr, card), 1);
            OrderPaymentRecord cash;
            cash.PaymentType = L"Cash";
            cash.PaymentAmount = 20.0;
            sale.session.takePayments({card, cash});
            // Forgets the authorisation's own request, so that the void is the only one counted
            // below.
            peer().clearRequests();
            // 30.00 + 2.48 tax against 40.00 paid: 7.52 change.
            driver.whenIdle([&] {
                auto* allocation = dynamic_cast<App_OverPaymentAllocationDialog*>(
                    driver.findWindow(L"Overpayment Allocation"));
                ASSERT_NE(allocation, nullptr);
                driver.click(&allocation->okButton);
            });
            driver.answerNextMessageBox(MessageBoxAnswer::Ok); // the error
            EXPECT_EQ(sale.saveSale(1), 0);
            // The session must forget the ids of the undone row, or the order would no longer look
            // like a new one.
            EXPECT_TRUE(sale.session.order().marluid.isEmpty());
            EXPECT_TRUE(sale.session.order().NativeID.isEmpty());
            ASSERT_NE(driver.lastPrompt(), nullptr);
            EXPECT_EQ(driver.lastPrompt()->caption, L"Error Saving the Cart");
            const auto voids = peer().requests();
            ASSERT_EQ(voids.size(), 1u);
            EXPECT_NE(voids[0].body.find("x_type=VOID"), std::string::npos);
            EXPECT_EQ(sale.session.payments().size(), 1u); // the voided card is gone, the cash stays
        });
        const std::string after =
            value("SELECT COUNT(*) FROM OrderHeader") + "|" + value("SELECT COUNT(*) FROM OrderPayment") +
            "|" + value("SELECT COUNT(*) FROM Refund") + "|" +
            value("SELECT CurrentInventory FROM Product WHERE marluid='" + product + "'") + "|" +
            value("SELECT Balance FROM Customer");
        EXPECT_EQ(after, before);
        // A trigger left in place would refuse the next round too, before or instead of the table
        // that round is about.
        execute("DROP TRIGGER " + trigger);
    }
    // The retry inserts anew, once.
    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    ProductRecord brush;
    ASSERT_TRUE(brush.loadByUid(marlString::fromUtf8(product)));
    ASSERT_EQ(sale.addProduct(brush, marlString(), 1), 1);
    OrderPaymentRecord cash;
    cash.PaymentType = L"Cash";
    // Exactly 30.00 + 2.48 tax, so no allocation dialog opens and none is queued.
    cash.PaymentAmount = 32.48;
    sale.session.takePayments({cash});
    ASSERT_EQ(sale.saveSale(1), 1);
    // One row in all: the six refused rounds added none.
    EXPECT_EQ(countRows("OrderHeader"), 1);
    EXPECT_EQ(value("SELECT OrderStatus FROM OrderHeader"), "Settled");
    // A second run on the same, now read-only, state stores nothing more.
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    EXPECT_EQ(sale.saveSale(1), 0);
    sale.pay();
    EXPECT_EQ(countRows("OrderHeader"), 1);
    EXPECT_EQ(countRows("OrderPayment"), 1);
}

} // namespace
