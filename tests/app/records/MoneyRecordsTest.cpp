// The money records beside a sale: what each save refuses (with its own text, writing nothing),
// and what layaways, refunds, expenses, cash tips and promotions keep.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CashTipRecord.h"
#include "CustomerRecord.h"
#include "ExpenseRecord.h"
#include "GiftCertificateRecord.h"
#include "LayawayRecord.h"
#include "OrderPaymentRecord.h"
#include "PaymentGatewayRecord.h"
#include "PaymentMethodRecord.h"
#include "ProductRecord.h"
#include "PromotionRecord.h"
#include "RecordTestDatabase.h"
#include "RefundRecord.h"
#include "marlApplication.h"
#include "marlLineTax.h"

namespace {

// Runs the record classes that surround a sale against a test database and compares what they
// return, what text they give and what they store. The fixture creates the tables and logs in a
// clerk; the small factory functions below hand out records that pass all checks, so a test
// changes just the field it is about. One table-driven test goes through the refusals by way of
// saving(), and the other tests save a record, read it back by SQL or by a load, and compare. The
// logged-in user is held by the application singleton, and some saves store its id.
class MoneyRecordsTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        // The defineTable functions share one signature, so a list of plain function pointers is
        // enough. A record class that a new test saves or counts needs its function in this list,
        // or its table does not exist.
        for (int (*define)(IDatabase*) :
             {&CustomerRecord::defineTable, &PaymentGatewayRecord::defineTable,
              &PaymentMethodRecord::defineTable, &OrderPaymentRecord::defineTable, &RefundRecord::defineTable,
              &LayawayRecord::defineTable, &GiftCertificateRecord::defineTable, &ExpenseRecord::defineTable,
              &CashTipRecord::defineTable, &PromotionRecord::defineTable, &ProductRecord::defineTable})
            define(&db());
        // This id ends up in stored rows: a layaway saved without an employee and a cash tip both
        // take emp-1 from here.
        marlApplication::getInstance().setLoggedInUser(L"emp-1", L"clerk");
    }
    void TearDown() override {
        // The application object outlives the fixture, so the login is cleared; otherwise the next
        // test would start with this user, or with the manager that the cash tip test logs in.
        marlApplication::getInstance().setLoggedInUser(L"", L"");
        RecordDatabaseTest::TearDown();
    }
};

// Records that pass every check; each case spoils one thing.
PaymentGatewayRecord gateway() {
    PaymentGatewayRecord r;
    r.Code = L"Authorize.Net";
    return r;
}
PaymentMethodRecord method() {
    PaymentMethodRecord r;
    r.Name = L"Cash";
    r.PaymentType = L"Cash";
    return r;
}
// The amount of 0.01 is the smallest one accepted: the table of refusals shows 0.009 turned down
// as zero. The date has the eight-digit form, since the dashed form is refused.
OrderPaymentRecord payment() {
    OrderPaymentRecord r;
    r.CustomerID = L"c";
    r.PaymentType = L"Cash";
    r.PaymentDate = L"20240305";
    r.PaymentAmount = 0.01;
    return r;
}
// Sits on the same limit as payment(): one cent passes, 0.009 does not.
RefundRecord refund() {
    RefundRecord r;
    r.CustomerID = L"c";
    r.RefundDate = L"20240305";
    r.RefundAmount = 0.01;
    return r;
}
// Leaves the price and the rates alone, because the checks on a layaway concern its Sku, product
// and quantity. Tests of totals set the money fields themselves.
LayawayRecord layaway() {
    LayawayRecord r;
    r.Sku = L"SKU";
    r.ProductID = L"p";
    r.OrderQuantity = 1;
    return r;
}
GiftCertificateRecord certificate() {
    GiftCertificateRecord r;
    r.CertificateNumber = L"GC-1";
    r.CustomerID = L"c";
    r.IssuedToName = L"Ann";
    r.PurchaseValue = 10;
    return r;
}
// The payment type is one blank on purpose. The check refuses an empty type but lets a blank one
// through, unlike the certificate number and the promotion number and name, where blanks alone are
// refused.
ExpenseRecord expense() {
    ExpenseRecord r;
    r.PaymentType = L" ";
    r.PaymentAmount = 0.5;
    return r;
}
CashTipRecord cashTip() {
    CashTipRecord r;
    r.TippedEmployeeID = L"emp-2";
    r.Amount = 1;
    return r;
}
// A rate of 0.01 is accepted and 0.009 is refused, so this record sits right on the limit.
PromotionRecord promotion() {
    PromotionRecord r;
    r.PromotionNumber = L"P1";
    r.PromotionName = L"Spring";
    r.DiscountRate = 0.01;
    return r;
}

// Packs a record and the change that spoils it into one callable, which lets cases of different
// record types stand in one array. The type has to be written out, as in saving<G>(...), because a
// lambda is not a std::function and R cannot be deduced from it.
template <class R> std::function<int(marlString&)> saving(R record, std::function<void(R&)> spoil) {
    // The record is captured by value, so a case owns its copy; mutable is needed because the
    // spoiling changes that copy.
    return [record, spoil](marlString& error) mutable {
        spoil(record);
        return record.save(error);
    };
}

TEST_F(MoneyRecordsTest, EverySaveRefusesWhatItMustWithItsOwnTextAndWritesNothing) {
    // The table name serves twice: as the label of a failing case and as the table whose rows are
    // counted around the save.
    struct Case {
        const char* table;
        std::function<int(marlString&)> save;
        const char* message; // empty: accepted
    };
    using G = PaymentGatewayRecord;
    using M = PaymentMethodRecord;
    using P = OrderPaymentRecord;
    using F = RefundRecord;
    using L = LayawayRecord;
    using C = GiftCertificateRecord;
    using E = ExpenseRecord;
    using T = CashTipRecord;
    using O = PromotionRecord;
    // Where one row breaks two rules, the expected text fixes the order of the checks: a layaway
    // with neither Sku nor product must complain about the Sku. Amounts are tried just under a
    // cent and below zero, and both must give the same text. The accepted records stand last, one
    // for each table, and prove that the refusals come from the spoiled field and not from the
    // factory's record.
    const Case cases[] = {
        {"PaymentGateway", saving<G>(gateway(), [](G& r) { r.Code = L""; }),
         "Payment gateway code is not set"},
        {"PaymentMethod", saving<M>(method(), [](M& r) { r.Name = L""; }), "Payment method name is not set"},
        {"PaymentMethod", saving<M>(method(), [](M& r) { r.PaymentType = L""; }), "Payment type must be set"},
        {"OrderPayment", saving<P>(payment(), [](P& r) { r.PaymentDate = L"2024-03-05"; }),
         "Payment date is invalid"},
        {"OrderPayment", saving<P>(payment(), [](P& r) { r.PaymentAmount = 0.009; }),
         "Payment amount cannot be zero"},
        {"OrderPayment", saving<P>(payment(), [](P& r) { r.PaymentAmount = -5; }),
         "Payment amount cannot be zero"},
        {"OrderPayment", saving<P>(payment(), [](P& r) { r.PaymentType = L""; }), "Payment Type is not set"},
        {"OrderPayment", saving<P>(payment(), [](P& r) { r.PaymentReferenceNo = L"%B4111^A/B^2912?"; }),
         "Card track data cannot be stored"},
        {"Refund", saving<F>(refund(), [](F& r) { r.RefundDate = L"2024-03-05"; }), "Refund date is invalid"},
        {"Refund", saving<F>(refund(), [](F& r) { r.RefundAmount = 0.009; }), "Refund amount cannot be zero"},
        {"Refund", saving<F>(refund(), [](F& r) { r.RefundAmount = -1; }), "Refund amount cannot be zero"},
        {"Layaway", saving<L>(layaway(), [](L& r) { r.Sku = r.ProductID = L""; }), "Sku is invalid"},
        {"Layaway", saving<L>(layaway(), [](L& r) { r.ProductID = L""; }), "Product ID is ivalid"},
        {"Layaway", saving<L>(layaway(), [](L& r) { r.OrderQuantity = 0; }), "Quantity cannot be zero"},
        {"Layaway", saving<L>(layaway(), [](L& r) { r.OrderQuantity = -1; }), "Quantity cannot be zero"},
        {"GiftCertificate", saving<C>(certificate(), [](C& r) { r.CertificateNumber = L"   "; }),
         "Certificate Number cannot be null or blank"},
        {"GiftCertificate", saving<C>(certificate(), [](C& r) { r.CustomerID = L""; }),
         "Customer ID is not set"},
        {"GiftCertificate", saving<C>(certificate(), [](C& r) { r.IssuedToName = L""; }),
         "Issued-To Name is not set"},
        {"GiftCertificate", saving<C>(certificate(), [](C& r) { r.PurchaseValue = 0; }),
         "Purchase Value is not set"},
        {"Expense", saving<E>(expense(), [](E& r) { r.PaymentType = L""; }), "Payment type is not set"},
        {"Expense", saving<E>(expense(), [](E& r) { r.PaymentAmount = 0; }), "Payment amount is not set"},
        {"CashTip", saving<T>(cashTip(), [](T& r) { r.TippedEmployeeID = L""; }),
         "Tipped Employee ID is not set"},
        {"CashTip", saving<T>(cashTip(), [](T& r) { r.Amount = 0; }), "Amount is not set"},
        {"Promotion", saving<O>(promotion(), [](O& r) { r.PromotionNumber = L"  "; }),
         "Promotion number cannot be null or blank"},
        {"Promotion", saving<O>(promotion(), [](O& r) { r.PromotionName = L" "; }),
         "Promotion name cannot be null or blank"},
        {"Promotion", saving<O>(promotion(), [](O& r) { r.DiscountRate = 0.009; }),
         "Discount rate cannot be zero or less"},
        // What passes: a cent, a blank payment type of an expense, 0.01 as a rate.
        {"PaymentGateway", saving<G>(gateway(), [](G&) {}), ""},
        {"PaymentMethod", saving<M>(method(), [](M&) {}), ""},
        {"OrderPayment", saving<P>(payment(), [](P&) {}), ""},
        {"Refund", saving<F>(refund(), [](F&) {}), ""},
        {"Layaway", saving<L>(layaway(), [](L&) {}), ""},
        {"GiftCertificate", saving<C>(certificate(), [](C&) {}), ""},
        {"Expense", saving<E>(expense(), [](E&) {}), ""},
        {"CashTip", saving<T>(cashTip(), [](T&) {}), ""},
        {"Promotion", saving<O>(promotion(), [](O&) {}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + ": " + c.message);
        // Counted right before the save, so the check holds whatever rows are in the table by
        // then.
        const int before = countRows(c.table);
        // The text is filled beforehand to tell two things apart: a refused save must replace it,
        // an accepted one must leave it untouched.
        marlString error = L"earlier";
        const bool accepted = *c.message == 0;
        EXPECT_EQ(accepted ? 1 : 0, c.save(error));
        EXPECT_EQ(accepted ? "earlier" : c.message, narrow(error));
        EXPECT_EQ(before + (accepted ? 1 : 0), countRows(c.table));
    }
}

// A layaway line is charged to the cent as the same line of an order: the discount rounded before
// it is taken off.
TEST_F(MoneyRecordsTest, ALayawayLineTotalsWhatTheSameOrderLineTotals) {
    // The first row shows why the order of rounding matters. Rounded first, the discount is 0.15,
    // leaving 1.30 plus 0.13 tax, or 1.43. Unrounded, 1.305 plus 0.1305 would come to 1.4355 and
    // be charged as 1.44. The last row gives the goods away, so no tax is left either.
    const struct {
        double quantity, price, discount, tax;
        double total;
    } cases[] = {
        {1, 1.45, 10, 10, 1.43},    // 1.45 - 0.15 (0.145) + 0.13
        {3, 0.35, 15, 8.875, 0.97}, // 1.05 - 0.16 (0.1575) + 0.08 (0.0790)
        {1, 12.5, 100, 8, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        LayawayRecord item = layaway();
        item.OrderQuantity = c.quantity;
        item.UnitPrice = c.price;
        item.DiscountRate = c.discount;
        item.Tax1Rate = c.tax;
        // Has to run before the save, which adds up the tax amounts as they stand on the record.
        // The next test relies on that too: it sets the amounts by hand and gives no rate.
        item.computeTaxAmounts();
        marlString error;
        ASSERT_EQ(1, item.save(error)) << narrow(error);
        EXPECT_DOUBLE_EQ(c.total, item.ItemTotal);
        // Runs the order's own line computation on the same quantity, price, tax rate and discount
        // with its other inputs at 0. Should the two computations drift apart, this fails even if
        // the fixed total above still holds.
        const LineCents order = computeLineCents(c.quantity, c.price, 0, 0, 0, 0, c.tax, 0, 0, c.discount);
        EXPECT_DOUBLE_EQ(roundToDecimals(order.total(), 2), item.ItemTotal);
    }
}

// The total is 2 x 10.00 = 20.00, less 10 % = 18.00, plus the taxes of 1.00 and 0.50 = 19.50.
TEST_F(MoneyRecordsTest, ALayawayItemTotalsItsGoodsLessDiscountPlusItsTaxes) {
    LayawayRecord item = layaway();
    item.OrderQuantity = 2;
    item.UnitPrice = 10;
    item.Tax1Amount = 1;
    item.Tax2Amount = 0.5;
    item.DiscountRate = 10;
    item.VATAmountPerUnit = 3; // not part of the total
    marlString error;
    ASSERT_EQ(1, item.save(error));
    EXPECT_DOUBLE_EQ(19.5, item.ItemTotal);
    // The save fills in the employee for the stored row alone; the record in memory keeps its
    // empty field, as the query below shows the other side.
    EXPECT_TRUE(item.EmployeeID.isEmpty());
    EXPECT_EQ("emp-1|19.5", queryValue("SELECT EmployeeID || '|' || ItemTotal FROM Layaway"));
    // A payment stored since the item was read moved its total: a save of the item keeps it.
    execute("UPDATE Layaway SET PaymentsTotal=5");
    // An employee that is set goes into the row as given; the logged-in user stands in for an
    // empty one. The payments total of 2 on the next line is stale and must lose to the stored 5.
    item.EmployeeID = L"emp-9";
    item.PaymentsTotal = 2;
    ASSERT_EQ(1, item.save(error));
    execute("UPDATE Layaway SET DiscountRate=150");
    LayawayRecord loaded;
    ASSERT_EQ(1, loaded.loadByUid(item.marluid));
    EXPECT_EQ("emp-9", narrow(loaded.EmployeeID));
    EXPECT_DOUBLE_EQ(5, loaded.PaymentsTotal);
    EXPECT_DOUBLE_EQ(100, loaded.DiscountRate); // charged as 100 by the older file
    EXPECT_EQ(1, countRows("Layaway"));
    // A rate above 100 gives the goods away and leaves the taxes.
    loaded.DiscountRate = 150;
    // The discount stops at the value of the goods: 20.00 less 20.00 plus 1.50 of taxes. A rate of
    // 150 taken literally would give 20.00 - 30.00 + 1.50 = -8.50.
    ASSERT_EQ(1, loaded.save(error));
    EXPECT_DOUBLE_EQ(1.5, loaded.ItemTotal);
}

// On a second save an empty batch means "leave the stored one", while the amount is overwritten as
// usual. Code that wants to clear the batch cannot do so by saving an empty string.
TEST_F(MoneyRecordsTest, ARefundKeepsItsStoredBatchWhenGivenNone) {
    RefundRecord back = refund();
    back.ReturnsBatchID = L"batch-1";
    back.Note = L"Change Amount";
    marlString error;
    ASSERT_EQ(1, back.save(error));
    back.ReturnsBatchID = L"";
    back.RefundAmount = 2;
    ASSERT_EQ(1, back.save(error));
    RefundRecord loaded;
    ASSERT_EQ(1, loaded.loadByUid(back.marluid));
    EXPECT_EQ("batch-1", narrow(loaded.ReturnsBatchID));
    EXPECT_DOUBLE_EQ(2, loaded.RefundAmount);
    EXPECT_EQ("Change Amount", narrow(loaded.Note));
    // A new refund already carries a date of eight characters, the length of the form the save
    // accepts.
    RefundRecord fresh;
    EXPECT_EQ(8, fresh.RefundDate.length());
}

TEST_F(MoneyRecordsTest, ExpensesAndCashTipsAreStoredAndRemoved) {
    ExpenseRecord paid = expense();
    paid.PaidToName = L"Power Co";
    paid.InvoiceNo = L"INV-7";
    // Stored to the cent: 120.456 comes back as 120.46.
    paid.PaymentAmount = 120.456;
    marlString error;
    ASSERT_EQ(1, paid.save(error));
    ExpenseRecord loaded;
    ASSERT_EQ(1, loaded.loadByUid(paid.marluid));
    EXPECT_EQ("INV-7", narrow(loaded.InvoiceNo));
    EXPECT_DOUBLE_EQ(120.46, loaded.PaymentAmount);
    // An empty id removes nothing and reports 0; the expense is still there for the next line to
    // remove.
    EXPECT_EQ(0, ExpenseRecord::remove(L""));
    EXPECT_EQ(1, ExpenseRecord::remove(paid.marluid));
    EXPECT_EQ(0, countRows("Expense"));

    // The reporter is whoever is logged in at the save.
    CashTipRecord tip = cashTip();
    // The id set here is ignored. The save puts the logged-in user in its place, on the first save
    // and again when emp-3 saves the same tip, while the tipped employee stays emp-2.
    tip.ReportedByID = L"someone-else";
    ASSERT_EQ(1, tip.save(error));
    EXPECT_EQ("emp-1", queryValue("SELECT ReportedByID FROM CashTip"));
    marlApplication::getInstance().setLoggedInUser(L"emp-3", L"manager");
    ASSERT_EQ(1, tip.save(error));
    EXPECT_EQ("emp-3|emp-2", queryValue("SELECT ReportedByID || '|' || TippedEmployeeID FROM CashTip"));
    EXPECT_EQ(1, CashTipRecord::remove(tip.marluid));
    EXPECT_EQ(0, countRows("CashTip"));
}

// Trimming comes before the checks, so a record whose save is refused has still had its number
// changed in memory.
TEST_F(MoneyRecordsTest, APromotionNumberIsTrimmedAndNeverShared) {
    PromotionRecord fresh;
    EXPECT_EQ(1, fresh.DiscountRateIsPercentagePoint);
    EXPECT_DOUBLE_EQ(0, fresh.DiscountRate);

    PromotionRecord spoilt = promotion();
    spoilt.PromotionNumber = L"  P-1  ";
    spoilt.PromotionName = L"";
    marlString error;
    EXPECT_EQ(0, spoilt.save(error));
    EXPECT_EQ("P-1", narrow(spoilt.PromotionNumber)); // trimmed although the save failed

    PromotionRecord spring = promotion();
    spring.PromotionNumber = L" P-1 ";
    spring.PromotionName = L" Spring ";
    // The flag is an int in the record and Y or N in the table: 0 is stored as N and loads as 0
    // again.
    spring.DiscountRateIsPercentagePoint = 0;
    ASSERT_EQ(1, spring.save(error));
    EXPECT_EQ(
        "P-1|Spring|N",
        queryValue("SELECT PromotionNumber || '|' || PromotionName || '|' || DiscountRateIsPercentagePoint "
                   "FROM Promotion"));
    PromotionRecord loaded;
    // The lookup ignores case: p-1 finds the promotion stored as P-1.
    ASSERT_EQ(1, loaded.loadByPromotionNumber(L"p-1"));
    EXPECT_EQ(0, loaded.DiscountRateIsPercentagePoint);
    ASSERT_EQ(1, loaded.loadByNativeId(spring.NativeID));
    EXPECT_EQ("Spring", narrow(loaded.PromotionName));

    // Taken, whether the holder is inactive or of another location.
    execute("UPDATE Promotion SET isactive='N', locationid='2'");
    // The number is kept unique by the database and not by a check of the record, which is why the
    // text contains SQLite's UNIQUE and not a message of its own. The constraint covers rows that
    // the lookup by number does not return: the inactive holder at location 2 is not found, yet it
    // blocks the number until it is removed. The refused copy keeps an empty marluid and can
    // therefore be inserted later.
    PromotionRecord copy = promotion();
    copy.PromotionNumber = L"P-1";
    error = L"";
    EXPECT_EQ(0, copy.save(error));
    EXPECT_NE(std::string::npos, narrow(error).find("UNIQUE")) << narrow(error);
    EXPECT_TRUE(copy.marluid.isEmpty());
    EXPECT_EQ(0, loaded.loadByPromotionNumber(L"P-1"));
    EXPECT_EQ(1, PromotionRecord::remove(spring.marluid));
    EXPECT_EQ(1, copy.save(error));
}

} // namespace
