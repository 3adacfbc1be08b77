// The sale's rules without a window: the balance of lines, payments and change given back, what
// a locked order refuses, what the commands may do, a failed save that leaves nothing behind, a
// quote as a new sale, and the gift card and modifier rules.
#include "SaleSession.h"
#include "AppointmentRecord.h"
#include "GiftCertificateRecord.h"
#include "QuoteHeaderRecord.h"
#include "RefundRecord.h"
#include "SaleFixture.h"

namespace {

class SaleSessionTest : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        m_dryer = addProduct(L"3001", L"Dryer", 40.00, 1);
        m_comb = addProduct(L"3002", L"Comb", 10.00);
    }
    ProductRecord product(const std::string& uid) {
        ProductRecord record;
        EXPECT_TRUE(record.loadByUid(marlString::fromUtf8(uid)));
        return record;
    }
    SaleSession newSale() {
        SaleSession sale(SaleEditionRules::current(), marlString::fromUtf8(customerId));
        sale.beginOrder(L"Pickup", marlString(), marlString());
        return sale;
    }
    // The lines as the cart holds them: each main line followed by its add-ons.
    static std::vector<marlCartLine> cartOf(const std::vector<SaleLine>& lines) {
        std::vector<marlCartLine> cart;
        for (const SaleLine& line : lines) {
            cart.push_back(line.line);
            for (const SaleAddOn& addOn : line.addOns) {
                marlCartLine child;
                child.isChild = 1;
                child.quantity = 1;
                child.name = addOn.name;
                child.unitPrice = addOn.price;
                cart.push_back(child);
            }
        }
        return cart;
    }
    static void build(SaleSession& sale, const std::vector<marlCartLine>& cart, double surcharge = 0.0) {
        std::vector<const marlCartLine*> lines;
        for (const marlCartLine& line : cart)
            lines.push_back(&line);
        SaleCartValues values;
        values.surcharge = surcharge;
        sale.buildOrder(lines, values);
    }
    static OrderPaymentRecord cash(double amount) {
        OrderPaymentRecord payment;
        payment.PaymentType = L"Cash";
        payment.PaymentAmount = amount;
        return payment;
    }
    std::string m_dryer;
    std::string m_comb;
};

TEST_F(SaleSessionTest, TheBalanceIsTheLinesLessPaymentsWithChangeGivenBackDueAgain) {
    SaleSession sale = newSale();
    std::vector<SaleLine> lines(3);
    SaleLineChoice two;
    two.quantity = 2;
    two.seatOrCheckNo = L"3";
    two.addOns = {{L"Diffuser", 2.50}};
    ASSERT_TRUE(sale.productLine(product(m_dryer), two, lines[0]).ok());
    ASSERT_TRUE(sale.productLine(product(m_comb), SaleLineChoice(), lines[1]).ok());
    lines[1].line.promotionId = L"promotion-7";
    lines[2] = sale.returnLine(product(m_comb), 1);
    build(sale, cartOf(lines), 1.25);
    // 2 x (40.00 + 2.50) exempt, a comb sold and one returned (their taxes cancel), 1.25 surcharge.
    const OrderTotals totals = sale.totals();
    ASSERT_TRUE(totals.counted);
    EXPECT_NEAR(totals.total, 86.25, 1e-9);
    sale.takePayments({cash(50.00), cash(20.00)});
    EXPECT_NEAR(sale.balanceOf(totals.total), 16.25, 1e-9);

    // Stored and read back, every line comes back as it went, with the change given back.
    sale.takePayments({cash(90.00)});
    ASSERT_TRUE(sale.save(true, 3.75).ok());
    SaleSession stored;
    std::vector<SaleLine> loaded;
    ASSERT_TRUE(stored.load(sale.savedOrderUid(), loaded).ok());
    EXPECT_NEAR(stored.refundedTotal(), 3.75, 1e-9);
    EXPECT_NEAR(stored.balanceOf(stored.totals().total), 0.0, 1e-9);
    // Change given back earlier is due again on the payments screen.
    EXPECT_NEAR(stored.paymentsDue(stored.totals().total), 90.00, 1e-9);
    EXPECT_FALSE(stored.isEditable());
    EXPECT_FALSE(stored.isPayable()); // 90.00 paid less 3.75 back covers 86.25
    ASSERT_EQ(loaded.size(), 3u);
    // In the order they were added: the dryer, the comb sold, the comb returned.
    EXPECT_EQ(loaded[0].line.sku.str(), L"3001");
    EXPECT_TRUE(loaded[2].line.isReturn());
    const SaleLine* dryer = nullptr;
    const SaleLine* soldComb = nullptr;
    for (const SaleLine& line : loaded) {
        if (line.line.sku == marlString(L"3001"))
            dryer = &line;
        else if (line.line.sku == marlString(L"3002") && !line.line.isReturn())
            soldComb = &line;
    }
    ASSERT_NE(dryer, nullptr);
    // A line's promotion comes back with it, so saving the order again keeps it.
    ASSERT_NE(soldComb, nullptr);
    EXPECT_EQ(soldComb->line.promotionId.str(), L"promotion-7");
    EXPECT_EQ(dryer->line.quantity, 2);
    EXPECT_EQ(dryer->line.seatOrCheckNo.str(), L"3");
    EXPECT_FALSE(dryer->line.detailKey.isEmpty());
    ASSERT_EQ(dryer->addOns.size(), 1u);
    EXPECT_EQ(dryer->addOns[0].name.str(), L"Diffuser");
    EXPECT_NEAR(dryer->addOns[0].price, 2.50, 1e-9);
}

TEST_F(SaleSessionTest, TheSaleChangesOnlyThroughItsOperations) {
    // A line made is not yet a change; the cart's change and the payments are, until saved.
    SaleSession sale = newSale();
    SaleLine line;
    ASSERT_TRUE(sale.productLine(product(m_dryer), SaleLineChoice(), line).ok());
    EXPECT_FALSE(sale.isChanged());
    sale.cartChanged();
    EXPECT_TRUE(sale.hasUnsavedChanges());
    sale.discardChanges();
    EXPECT_FALSE(sale.isChanged());
    build(sale, cartOf({line}));
    sale.takePayments({cash(40.00)});
    EXPECT_TRUE(sale.isChanged());
    ASSERT_TRUE(sale.save(true, 0.0).ok());
    EXPECT_FALSE(sale.isChanged());

    // Loaded settled and paid, the order is locked: its lines take no change and it takes no line.
    SaleSession stored;
    std::vector<SaleLine> lines;
    ASSERT_TRUE(stored.load(sale.savedOrderUid(), lines).ok());
    EXPECT_FALSE(stored.isEditable());
    EXPECT_FALSE(stored.isPayable());
    EXPECT_TRUE(stored.isReadOnly());
    stored.cartChanged();
    EXPECT_FALSE(stored.isChanged());
    EXPECT_FALSE(stored.hasUnsavedChanges());
    // A new sale after it is open again: the state goes with the order it stands for.
    stored.reset();
    EXPECT_TRUE(stored.isEditable());
    EXPECT_TRUE(stored.isPayable());
    EXPECT_TRUE(stored.productLine(product(m_comb), SaleLineChoice(), line).ok());

    // The lines chosen take the category shown, never the System one.
    ProductRecord giftCard;
    ASSERT_TRUE(sale.giftCardProduct(giftCard).ok());
    const marlString stock = marlString::fromUtf8(categoryId);
    EXPECT_TRUE(sale.selectCategory(stock));
    EXPECT_FALSE(sale.selectCategory(sale.systemCategoryId()));
    EXPECT_FALSE(sale.selectCategory(marlString()));
    EXPECT_EQ(sale.selectedCategoryId().str(), stock.str());
    sale.reset();
    ASSERT_TRUE(sale.productLine(product(m_comb), SaleLineChoice(), line).ok());
    EXPECT_EQ(line.line.categoryId.str(), stock.str());
    sale.clearCategory();
    EXPECT_TRUE(sale.selectedCategoryId().isEmpty());

    // A customer whose record cannot be read stays the sale's, without its texts.
    const SaleOutcome missing = sale.loadCustomer(L"no such customer");
    EXPECT_EQ(missing.result, SaleResult::Failed);
    EXPECT_EQ(sale.customerId().str(), L"no such customer");
    EXPECT_TRUE(sale.customerName().isEmpty());
}

TEST_F(SaleSessionTest, AnOverpaymentIsOfferedBackExceptAtTheWholesaleCounter) {
    const struct {
        const char* name;
        SaleEditionRules rules;
        double paid;
        double offered;
        bool settlesOnPay;
    } cases[] = {{"retail, 5.00 over", {}, 45.00, 5.00, true},
                 {"retail, paid exactly", {}, 40.00, 0.0, true},
                 {"restaurant, 0.50 over", {.restaurant = true}, 40.50, 0.50, true},
                 {"wholesale, 5.00 over", {.wholesale = true}, 45.00, 0.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaleSession sale(c.rules, marlString::fromUtf8(customerId));
        sale.beginOrder(L"Delivery", marlString(), marlString());
        SaleLine line;
        ASSERT_TRUE(sale.productLine(product(m_dryer), SaleLineChoice(), line).ok());
        build(sale, cartOf({line}));
        sale.takePayments({cash(c.paid)});
        EXPECT_NEAR(sale.overpayment(sale.totals()), c.offered, 1e-9);
        EXPECT_EQ(sale.rules().paySettles(), c.settlesOnPay);
        EXPECT_FALSE(sale.rules().asksSeat(sale.orderType())); // a delivery has no seats
    }

    // Kept as a tip, part of it joins a 10 % gratuity as an amount, and less is left over.
    SaleSession sale = newSale();
    SaleLine line;
    ASSERT_TRUE(sale.productLine(product(m_dryer), SaleLineChoice(), line).ok());
    const std::vector<marlCartLine> cart = cartOf({line});
    const std::vector<const marlCartLine*> lines = {&cart[0]};
    SaleCartValues values;
    values.gratuityValue = 10.0;
    values.gratuityIsPercent = true;
    values.gratuityAmount = 4.00;
    sale.buildOrder(lines, values);
    sale.takePayments({cash(50.00)});
    EXPECT_NEAR(sale.overpayment(sale.totals()), 6.00, 1e-9);
    EXPECT_FALSE(SaleSession::addTip(values, 0.004, L"E7"));
    EXPECT_TRUE(values.gratuityIsPercent);
    ASSERT_TRUE(SaleSession::addTip(values, 2.00, L"E7"));
    sale.buildOrder(lines, values);
    EXPECT_NEAR(sale.order().GratuityAmount, 6.00, 1e-9);
    EXPECT_NEAR(sale.order().GratuityPercent, 0.0, 1e-9);
    EXPECT_EQ(sale.order().GratuityPaidToEmployeeNo.str(), L"E7");
    EXPECT_NEAR(sale.overpayment(sale.totals()), 4.00, 1e-9);
}

TEST_F(SaleSessionTest, ALockedOrderRefusesLinesAndSaves) {
    struct Case {
        const char* name;
        bool voided;
        double paid;
        bool payable;
    };
    const Case cases[] = {{"settled and paid", false, 40.00, false},
                          {"settled with 5.00 due", false, 35.00, true},
                          {"voided", true, 40.00, false}};
    startShiftOf(L"0"); // the administrator's, where the void hands the money back
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaleSession sale = newSale();
        SaleLine line;
        ASSERT_TRUE(sale.productLine(product(m_dryer), SaleLineChoice(), line).ok());
        build(sale, cartOf({line}));
        sale.takePayments({cash(c.paid)});
        // A settle short of the total is refused before anything is stored.
        if (c.paid < 40.00) {
            const SaleOutcome shortPaid = sale.save(true, 0.0);
            EXPECT_EQ(shortPaid.result, SaleResult::Refused);
            EXPECT_EQ(shortPaid.message.str(),
                      L"You must pay the balance of 5.00 before you may settle this order");
            EXPECT_EQ(countRows("OrderHeader"), 0);
            sale.takePayments({cash(40.00)});
        }
        ASSERT_TRUE(sale.save(true, 0.0).ok());
        const std::string uid = narrow(sale.savedOrderUid());
        if (c.voided) {
            ASSERT_TRUE(sale.voidSale(sale.savedOrderUid()).ok());
        }
        if (c.paid < 40.00)
            execute("UPDATE OrderPayment SET PaymentAmount=" + std::to_string(c.paid) + " WHERE OrderID='" +
                    uid + "'");

        SaleSession stored;
        std::vector<SaleLine> lines;
        ASSERT_TRUE(stored.load(marlString::fromUtf8(uid), lines).ok());
        EXPECT_FALSE(stored.isEditable());
        EXPECT_EQ(stored.isPayable(), c.payable);
        SaleLine refused;
        EXPECT_EQ(stored.productLine(product(m_comb), SaleLineChoice(), refused).result, SaleResult::Refused);
        const SaleOutcome save = stored.checkSavable(1);
        EXPECT_EQ(save.ok(), c.payable);
        if (!c.payable) {
            EXPECT_TRUE(save.warning);
            EXPECT_EQ(save.title.str(), L"Cannot modify an existing sale");
        }
        // Locked, it prints; while a balance is due it still takes payments and settles.
        EXPECT_TRUE(stored.mayPrint());
        EXPECT_EQ(stored.maySettle(), c.payable);
        const SaleOutcome pay = stored.checkPay();
        EXPECT_EQ(pay.ok(), c.payable);
        EXPECT_TRUE(pay.message.isEmpty());
        EXPECT_EQ(stored.owes(stored.totals().total), c.payable);
        // The locked lines take no change; payments are worth saving while it is payable.
        stored.cartChanged();
        EXPECT_FALSE(stored.isChanged());
        stored.takePayments(stored.payments());
        EXPECT_EQ(stored.hasUnsavedChanges(), c.payable);
        execute("DELETE FROM OrderPayment");
        execute("DELETE FROM OrderDetail");
        execute("DELETE FROM OrderHeader");
    }
}

TEST_F(SaleSessionTest, AFailedSaveLeavesTheDatabaseAndTheOrderAsTheyWere) {
    SaleSession sale = newSale();
    SaleLine line;
    ASSERT_TRUE(sale.productLine(product(m_dryer), SaleLineChoice(), line).ok());
    build(sale, cartOf({line}));
    sale.takePayments({cash(45.00)});
    // The change is the last row written: the order, its line and its payment go back with it.
    execute("CREATE TRIGGER refuse_change BEFORE INSERT ON Refund BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const SaleOutcome failed = sale.save(true, 5.00);
    EXPECT_EQ(failed.result, SaleResult::Failed);
    EXPECT_FALSE(failed.message.isEmpty());
    EXPECT_EQ(failed.title.str(), L"Error Saving the Cart");
    for (const char* table : {"OrderHeader", "OrderDetail", "OrderPayment", "Refund"})
        EXPECT_EQ(countRows(table), 0) << table;
    EXPECT_TRUE(sale.order().marluid.isEmpty());
    EXPECT_TRUE(sale.order().NativeID.isEmpty());
    EXPECT_EQ(sale.order().OrderStatus.str(), L"New");
    EXPECT_TRUE(sale.savedOrderUid().isEmpty());

    // The same sale, retried once the database takes it, is stored once.
    execute("DROP TRIGGER refuse_change");
    ASSERT_TRUE(sale.save(true, 5.00).ok());
    EXPECT_EQ(countRows("OrderHeader"), 1);
    EXPECT_EQ(value("SELECT OrderStatus FROM OrderHeader"), "Settled");
    EXPECT_EQ(value("SELECT RefundAmount FROM Refund"), "5");
}

// What was paid on a stored sale and what was given back decide what it owes and what its next
// save keeps: a sale whose payments or change cannot be read is not opened as if it had none.
TEST_F(SaleSessionTest, ASaleWhosePaymentsOrChangeCannotBeReadIsNotOpened) {
    SaleSession sale = newSale();
    SaleLine line;
    ASSERT_TRUE(sale.productLine(product(m_dryer), SaleLineChoice(), line).ok());
    build(sale, cartOf({line}));
    sale.takePayments({cash(25.00)});
    ASSERT_TRUE(sale.save(false, 0.0).ok());
    const std::string uid = narrow(sale.savedOrderUid());
    RefundRecord change;
    change.CustomerID = marlString::fromUtf8(customerId);
    change.OrderID = sale.savedOrderUid();
    change.PaymentType = L"Cash";
    change.RefundAmount = 5.00;
    marlString error;
    ASSERT_EQ(change.save(error), 1) << narrow(error);

    for (const char* table : {"OrderPayment", "Refund"}) {
        SCOPED_TRACE(table);
        failReadsOf(table, uid);
        SaleSession stored;
        std::vector<SaleLine> lines;
        const SaleOutcome loaded = stored.load(marlString::fromUtf8(uid), lines);
        letReadsRun();
        EXPECT_EQ(loaded.result, SaleResult::Failed);
        EXPECT_EQ(loaded.message.str(), L"interrupted");
        EXPECT_EQ(narrow(loaded.title), "Unable to retrieve sale number " + uid);
        EXPECT_FALSE(stored.isStored());
        EXPECT_TRUE(lines.empty());
        EXPECT_TRUE(stored.payments().empty());
    }
    SaleSession stored;
    std::vector<SaleLine> lines;
    ASSERT_TRUE(stored.load(marlString::fromUtf8(uid), lines).ok());
    ASSERT_EQ(stored.payments().size(), 1u);
    EXPECT_NEAR(stored.paymentsDue(40.00), 45.00, 1e-9);
}

// A voided checkout books its chain of appointments again unless another sale of the chain
// stands; when that cannot be read, the void is refused with the database's reason.
TEST_F(SaleSessionTest, AVoidThatCannotTellWhetherTheChainIsHeldElsewhereSaysWhy) {
    execute("INSERT INTO Appointment(marluid, locationid, isactive, CustomerID, AppointmentDate, "
            "AppointmentTime, AppointmentLengthInMinutes, AppointmentStatus, LinkedToAppointmentID, "
            "IsCheckedOut) VALUES('head', '1', 'Y', '" +
            customerId + "', '20240305', '0900', 30, 'CHECKEDOUT', '', 'Y')");
    std::vector<std::string> sales;
    for (int i = 0; i < 2; ++i) {
        SaleSession sale(SaleEditionRules::current(), marlString::fromUtf8(customerId));
        sale.beginOrder(L"Pickup", L"head", kAppointmentReference);
        SaleLine line;
        ASSERT_TRUE(sale.productLine(product(m_comb), SaleLineChoice(), line).ok());
        build(sale, cartOf({line}));
        ASSERT_TRUE(sale.save(false, 0.0).ok());
        sales.push_back(narrow(sale.savedOrderUid()));
    }
    // The sales' statuses and references, then the chain's.
    const std::string state =
        "SELECT (SELECT group_concat(OrderStatus || ReferenceID, ' ') FROM OrderHeader) || "
        "(SELECT AppointmentStatus || IsCheckedOut FROM Appointment)";
    ASSERT_EQ(value(state), "Newhead NewheadCHECKEDOUTY");

    SaleSession sale = newSale();
    failReadsOf("OrderHeader", "head");
    const SaleOutcome voided = sale.voidSale(marlString::fromUtf8(sales[0]));
    letReadsRun();
    EXPECT_EQ(voided.result, SaleResult::Failed);
    EXPECT_EQ(voided.message.str(), L"interrupted");
    EXPECT_EQ(voided.title.str(), L"Error Voiding the Sale");
    EXPECT_EQ(value(state), "Newhead NewheadCHECKEDOUTY");

    ASSERT_TRUE(sale.voidSale(marlString::fromUtf8(sales[0])).ok());
    EXPECT_EQ(value(state), "Voided NewheadCHECKEDOUTY");
}

TEST_F(SaleSessionTest, AQuoteBecomesThePickupOrderOfItsWholeLines) {
    QuoteHeaderRecord quote;
    quote.QuoteDate = L"20260101";
    quote.CustomerID = marlString::fromUtf8(customerId);
    quote.SurchargeAmount = 2.00;
    quote.addDetail({.productId = marlString::fromUtf8(m_comb),
                     .sku = L"3002",
                     .name = L"Comb",
                     .quoteQuantity = 3,
                     .unitPrice = 9.00});
    quote.addDetail({.productId = marlString::fromUtf8(m_dryer),
                     .sku = L"3001",
                     .name = L"Dryer",
                     .quoteQuantity = 1,
                     .unitPrice = 38.00});
    marlString error;
    ASSERT_EQ(quote.save(error), 1) << narrow(error);

    QuoteHeaderRecord read;
    EXPECT_EQ(SaleSession::readQuote(L"no such quote", read).result, SaleResult::NotFound);
    ASSERT_TRUE(SaleSession::readQuote(quote.NativeID, read).ok());
    SaleSession sale;
    sale.beginOrder(L"Pickup", marlString(), marlString());
    std::vector<SaleLine> lines;
    sale.takeQuote(read, lines);
    EXPECT_EQ(narrow(sale.customerId()), customerId);
    EXPECT_EQ(sale.orderType().str(), L"Pickup");
    EXPECT_TRUE(sale.isChanged());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].line.name.str(), L"Comb"); // in the order they were quoted
    EXPECT_EQ(lines[0].line.quantity, 3);
    EXPECT_NEAR(lines[0].line.tax1Rate, 8.25, 1e-9);
    build(sale, cartOf(lines), sale.order().SurchargeAmount);
    // 3 x 9.00 taxed at 8.25 % (2.23), 38.00 exempt, 2.00 surcharge.
    EXPECT_NEAR(sale.totals().total, 69.23, 1e-9);

    // A fractional quantity would be charged short: the quote is refused as it stands.
    execute("UPDATE QuoteDetail SET QuoteQuantity=1.5 WHERE Name='Comb'");
    const SaleOutcome fractional = SaleSession::readQuote(quote.NativeID, read);
    EXPECT_EQ(fractional.result, SaleResult::Refused);
    EXPECT_TRUE(fractional.warning);
    EXPECT_EQ(fractional.message.str(),
              L"The quantity of Comb is not a whole number; orders are sold in whole units");
}

TEST_F(SaleSessionTest, AnOpenSaleIsPaidWithACustomerToTheCentAndSettledOnceStored) {
    SaleSession sale = newSale();
    ASSERT_TRUE(sale.loadCustomer(marlString()).ok());
    const SaleOutcome anonymous = sale.checkPay();
    EXPECT_EQ(anonymous.result, SaleResult::Refused);
    EXPECT_EQ(anonymous.message.str(), L"You must select a customer first!");
    EXPECT_EQ(anonymous.title.str(), L"Nothing Saved");
    ASSERT_TRUE(sale.loadCustomer(marlString::fromUtf8(customerId)).ok());
    EXPECT_TRUE(sale.checkPay().ok());
    EXPECT_FALSE(sale.isStored());
    EXPECT_FALSE(sale.maySettle());
    EXPECT_FALSE(sale.mayPrint());

    SaleLine line;
    ASSERT_TRUE(sale.productLine(product(m_dryer), SaleLineChoice(), line).ok());
    build(sale, cartOf({line}));
    const double total = sale.totals().total;
    ASSERT_NEAR(total, 40.00, 1e-9);
    const struct {
        double paid;
        bool owes;
    } cases[] = {{0.0, true}, {39.99, true}, {39.996, false}, {40.00, false}, {45.00, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paid);
        sale.takePayments({cash(c.paid)});
        EXPECT_EQ(sale.owes(total), c.owes);
    }
    EXPECT_NEAR(sale.paymentsDue(total), 40.00, 1e-9);

    // Held, the stored order stays open: it settles, and prints only once locked.
    sale.takePayments({cash(10.00)});
    ASSERT_TRUE(sale.save(false, 0.0).ok());
    EXPECT_TRUE(sale.isStored());
    EXPECT_TRUE(sale.isEditable());
    EXPECT_TRUE(sale.maySettle());
    EXPECT_FALSE(sale.mayPrint());
}

TEST_F(SaleSessionTest, TheGiftCardSellsAtItsCertificatesValueAndModifiersGoUnderAMainLine) {
    SaleSession sale = newSale();
    ProductRecord giftCard;
    ASSERT_TRUE(sale.giftCardProduct(giftCard).ok());
    EXPECT_TRUE(sale.isSystemProduct(giftCard));
    EXPECT_FALSE(sale.isSystemProduct(product(m_comb)));
    // Another sale finds the category the first one made.
    SaleSession next = newSale();
    EXPECT_FALSE(next.isSystemProduct(giftCard));
    next.findSystemCategory();
    EXPECT_TRUE(next.isSystemProduct(giftCard));

    GiftCertificateRecord certificate;
    certificate.CertificateNumber = L"GC-100";
    certificate.CustomerID = marlString::fromUtf8(customerId);
    certificate.IssuedToName = L"Ada";
    certificate.ExpirationDate = L"20991231";
    certificate.IssuedDate = L"20260101";
    certificate.IssuedByEmployeeID = marlString::fromUtf8(employeeId);
    certificate.PurchaseValue = 25.00;
    marlString error;
    ASSERT_EQ(certificate.save(error), 1) << narrow(error);
    marlString certificateId;
    const SaleOutcome unknown = SaleSession::priceGiftCard(L"GC-999", giftCard, certificateId);
    EXPECT_EQ(unknown.result, SaleResult::NotFound);
    EXPECT_EQ(unknown.message.str(), L"Unable to retrieve the gift certificate info");
    ASSERT_TRUE(SaleSession::priceGiftCard(L"GC-100", giftCard, certificateId).ok());
    EXPECT_NEAR(giftCard.Price, 25.00, 1e-9);
    EXPECT_EQ(certificateId.str(), certificate.marluid.str());

    const struct {
        int selected;
        bool isModifier;
        const wchar_t* message;
    } targets[] = {{-1, false, L"Please select an item first!"},
                   {2, true, L"Please select a non-modifier item in order to add a modifier to it"},
                   {2, false, L""}};
    for (const auto& t : targets) {
        SCOPED_TRACE(narrow(marlString(t.message)));
        const SaleOutcome outcome = SaleSession::checkModifierTarget(t.selected, t.isModifier);
        EXPECT_EQ(outcome.ok(), t.message[0] == L'\0');
        EXPECT_EQ(outcome.message.str(), t.message);
    }
}

} // namespace
