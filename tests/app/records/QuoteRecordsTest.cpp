// Quotes: totals in cents that the printed lines add up to, whole saves of header, lines and
// add-ons, loading with each add-on under its line, and deleting a quote with its rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuoteHeaderRecord.h"
#include "RecordTestDatabase.h"
#include "marlApplication.h"

namespace {

// Saves quotes through the records and inspects the tables by SQL. A known user is logged in for
// each test because save uses that user for lines without an employee.
class QuoteRecordsTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        QuoteHeaderRecord::defineTables(&db());
        marlApplication::getInstance().setLoggedInUser(L"emp-7", L"clerk");
    }
    // The application object is shared by the whole process, so the user is cleared here;
    // otherwise it would still be logged in for tests that run later.
    void TearDown() override {
        marlApplication::getInstance().setLoggedInUser(L"", L"");
        RecordDatabaseTest::TearDown();
    }

    // The date has the 8 characters that save accepts, so only the customer decides whether the
    // quote is valid. An empty customer gives a quote that save refuses.
    static QuoteHeaderRecord quoteFor(const wchar_t* customer) {
        QuoteHeaderRecord quote;
        quote.CustomerID = customer;
        quote.QuoteDate = L"20240305";
        return quote;
    }
    static QuoteDetailAddOnRecord addOn(const wchar_t* description, double price) {
        QuoteDetailAddOnRecord a;
        a.Description = description;
        a.Price = price;
        return a;
    }
    // Every row of the three tables, to compare states.
    std::vector<std::vector<std::string>> dump() const {
        // Each row starts with its marluid. Two dumps are therefore equal only if the rows
        // themselves stayed, not if they were deleted and written again with the same content.
        std::vector<std::vector<std::string>> rows;
        for (const char* sql :
             {"SELECT marluid, CustomerID, QuoteNote, DiscountAmount, QuoteTotal FROM QuoteHeader ORDER BY "
              "NativeID",
              "SELECT marluid, QuoteID, Sku, QuoteQuantity FROM QuoteDetail ORDER BY NativeID",
              "SELECT marluid, OrderID, OrderDetailID, Description FROM QuoteDetailAddOn ORDER BY "
              "NativeID"}) {
            for (const auto& row : query(sql))
                rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(QuoteRecordsTest, PrintedLineTotalsAddUpToTheQuoteTotal) {
    // The add-on price counts per unit: 2 at 50 with 5 of add-ons makes 2 * 55 = 110.
    struct Line {
        double quantity;
        double unitPrice;
        double addOnsPerUnit;
    };
    // The money texts are compared with the stored columns; printed holds one total per line,
    // after discount and without the surcharge.
    struct Case {
        const char* what;
        std::vector<Line> lines;
        double percent;
        double surcharge;
        double subtotal;
        const char* discount; // stored DiscountAmount
        const char* total;    // stored QuoteTotal
        std::vector<double> printed;
    };
    // Discounts are rounded line by line. Three lines of 1.25 at 10% give 0.125 each, rounded to
    // 0.13, so 0.39 in all and 3.36 to pay, which is 3 * 1.12. Rounding once on 3.75 would give
    // 0.38 and 3.37, a cent more than the printed lines add up to.
    const Case cases[] = {
        {"add-ons and a surcharge", {{2, 50, 5}}, 10, 3, 110, "11.00", "102.00", {99}},
        {"a rate below 0.01 is none", {{2, 50, 5}}, 0.005, 0, 110, "0.00", "110.00", {110}},
        {"the whole quantity is discounted", {{1.5, 10, 0}}, 10, 0, 15, "1.50", "13.50", {13.5}},
        {"each line's discount in cents",
         {{1, 1.25, 0}, {1, 1.25, 0}, {1, 1.25, 0}},
         10,
         0,
         3.75,
         "0.39",
         "3.36",
         {1.12, 1.12, 1.12}},
        {"a line without amount adds nothing",
         {{-1, 5, 0}, {0.5, 3.34, 0}},
         15,
         0.5,
         1.67,
         "0.25",
         "1.92",
         {0, 1.42}},
        {"a rate above 100 takes the whole line and no more", {{2, 10, 0}}, 150, 0, 20, "20.00", "0.00", {0}},
    };
    marlString error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuoteHeaderRecord quote = quoteFor(L"cust-1");
        for (const Line& l : c.lines) {
            // addDetail returns the position of the new line, which is used to set the add-on
            // price that it takes no argument for.
            const int i = quote.addDetail(L"p", L"SKU", L"cat", L"Item", l.quantity, l.unitPrice, L"");
            quote.details[static_cast<size_t>(i)].AddOnsPricePerUnit = l.addOnsPerUnit;
        }
        quote.DiscountPercent = c.percent;
        quote.SurchargeAmount = c.surcharge;
        ASSERT_EQ(1, quote.save(error)) << narrow(error);
        // Saving copies the quote's percentage to its lines as given. Even 150 stays 150 in
        // memory; the limit is applied when the discount is worked out.
        EXPECT_DOUBLE_EQ(c.percent, quote.details[0].DiscountRate);
        // The -1 values cannot be valid results here, so an output that is left unwritten would
        // fail the comparison.
        double subtotal = -1, discount = -1, surcharge = -1, total = -1;
        EXPECT_EQ(1, quote.computeTotals(subtotal, discount, surcharge, total));
        EXPECT_DOUBLE_EQ(c.subtotal, subtotal);
        EXPECT_DOUBLE_EQ(c.surcharge, surcharge);
        EXPECT_DOUBLE_EQ(total, quote.QuoteTotal);
        const std::string id = narrow(quote.marluid);
        EXPECT_EQ(c.discount, queryValue("SELECT printf('%.2f', DiscountAmount) FROM QuoteHeader WHERE "
                                         "marluid='" +
                                         id + "'"));
        EXPECT_EQ(c.total, queryValue("SELECT printf('%.2f', QuoteTotal) FROM QuoteHeader WHERE marluid='" +
                                      id + "'"));
        // The surcharge belongs to no line, so it is added once to the line totals. In the first
        // case 3 + 99 gives the stored 102.00.
        double printed = c.surcharge;
        for (int i = 0; i < quote.detailCount(); ++i) {
            EXPECT_DOUBLE_EQ(c.printed[static_cast<size_t>(i)], quote.lineTotal(i)) << i;
            printed += quote.lineTotal(i);
        }
        // Compared as text with two decimals, because adding doubles one after another can leave a
        // tiny remainder.
        EXPECT_EQ(c.total, narrow(marlString::fromDouble(printed, 2)));
    }
    QuoteHeaderRecord quote;
    // A position without a line totals 0, here on a quote that has no lines at all.
    EXPECT_DOUBLE_EQ(0.0, quote.lineTotal(0));
}

TEST_F(QuoteRecordsTest, TheLineDiscountTakesTheExactQuantityAndNoRateBelowACent) {
    QuoteDetailRecord line;
    line.QuoteQuantity = 1.5;
    line.UnitPrice = 10;
    line.AddOnsPricePerUnit = 2;
    double taxes[3] = {-1, -1, -1};
    double discount = -1;
    // 1.5 * (10 + 2) is 18, and 10% of that is 1.80. Cutting the quantity to 1 would give 1.20.
    EXPECT_DOUBLE_EQ(1.8, line.discountAmount(10));
    // The three taxes are written as 0, replacing the -1 they start with, and the discount agrees
    // with discountAmount.
    EXPECT_EQ(1, line.computeTaxes(10, &taxes[0], &taxes[1], &taxes[2], &discount));
    EXPECT_DOUBLE_EQ(1.8, discount);
    for (double tax : taxes)
        EXPECT_DOUBLE_EQ(0.0, tax);
    EXPECT_DOUBLE_EQ(0.0, line.discountAmount(0.005));
    // Tax outputs that are not wanted may be null. The discount still holds 1.8 from above, so the
    // 0 shows that it is written even when no rate applies.
    line.computeTaxes(0.005, nullptr, nullptr, nullptr, &discount);
    EXPECT_DOUBLE_EQ(0.0, discount);
    line.QuoteQuantity = 0.5;
    line.computeTaxes(10, nullptr, nullptr, nullptr, &discount);
    // 0.5 * 12 is 6, so the discount is 0.60 and the line total 5.40; a quantity below 1 is not
    // rounded away.
    EXPECT_DOUBLE_EQ(0.6, discount);
    EXPECT_DOUBLE_EQ(5.4, line.lineTotal(10));
}

TEST_F(QuoteRecordsTest, AnEmptyQuoteTotalsItsSurcharge) {
    QuoteHeaderRecord quote = quoteFor(L"cust-1");
    quote.addDetail(L"p", L"A", L"c", L"Item", 1, 20, L"");
    quote.DiscountPercent = 10;
    marlString error;
    ASSERT_EQ(1, quote.save(error));
    EXPECT_DOUBLE_EQ(18, quote.QuoteTotal);
    // Only the lines in memory go here; the stored one is deleted by the next save.
    quote.removeAllDetails();
    quote.SurchargeAmount = 2.5;
    double subtotal = 7, discount = 7, surcharge = 7, total = 7;
    // Without lines the result is 0, and subtotal and total keep what the caller had in them,
    // while the surcharge is still filled in. A caller must check the result before using the
    // totals.
    EXPECT_EQ(0, quote.computeTotals(subtotal, discount, surcharge, total));
    EXPECT_DOUBLE_EQ(7, subtotal);
    EXPECT_DOUBLE_EQ(7, total);
    EXPECT_DOUBLE_EQ(2.5, surcharge);
    // The save does not take that 0 for a failure: it stores no discount and the surcharge of 2.50
    // as the total, replacing the earlier 18.
    ASSERT_EQ(1, quote.save(error));
    EXPECT_EQ("0.00|2.50",
              queryValue("SELECT printf('%.2f|%.2f', DiscountAmount, QuoteTotal) FROM QuoteHeader"));
    EXPECT_EQ(0, countRows("QuoteDetail"));
}

TEST_F(QuoteRecordsTest, SavingTwiceReplacesTheRowsAndALoadPutsEachAddOnUnderItsLine) {
    QuoteHeaderRecord quote = quoteFor(L"cust-1");
    // 4/3 has no exact decimal form. It is stored to six places as 1.333333, which is why the
    // loaded quantity is later compared within 1e-6.
    quote.addDetail(L"p1", L"SKU-1", L"cat-1", L"Shampoo", 4.0 / 3.0, 7.5, L"emp-2");
    quote.addDetail(L"p2", L"SKU-2", L"cat-2", L"Cut", 1, 30, L"");
    quote.details[0].addOns = {addOn(L"Gift wrap", 1), addOn(L"Ribbon", 0.5)};
    quote.details[1].addOns = {addOn(L"Wash", 5)};
    quote.QuoteNote = L"first";
    quote.setDiscountPercent(2.5);
    marlString error;
    ASSERT_EQ(1, quote.save(error)) << narrow(error);
    EXPECT_EQ("emp-7", narrow(quote.details[1].EmployeeID)); // an empty employee is the user
    EXPECT_EQ("emp-2", narrow(quote.details[0].EmployeeID));
    EXPECT_EQ(narrow(quote.marluid), narrow(quote.details[0].QuoteID));
    EXPECT_EQ("1.333333",
              queryValue("SELECT printf('%.6f', QuoteQuantity) FROM QuoteDetail WHERE Sku='SKU-1'"));
    // Kept to look up the old line and add-on identifiers after the second save.
    const auto first = dump();

    quote.QuoteNote = L"second";
    ASSERT_EQ(1, quote.save(error)) << narrow(error);
    EXPECT_EQ(1, countRows("QuoteHeader"));
    EXPECT_EQ(2, countRows("QuoteDetail"));
    EXPECT_EQ(3, countRows("QuoteDetailAddOn"));
    for (const auto& row : first) {
        // The header keeps its marluid from save to save and is skipped. Lines and add-ons are
        // written anew, so their old identifiers must be in neither table.
        if (row[0] != narrow(quote.marluid)) {
            EXPECT_EQ("0", queryValue("SELECT (SELECT count(*) FROM QuoteDetail WHERE marluid='" + row[0] +
                                      "') + (SELECT count(*) FROM QuoteDetailAddOn WHERE marluid='" + row[0] +
                                      "')"));
        }
    }

    QuoteHeaderRecord loaded;
    ASSERT_EQ(1, loaded.loadByNativeId(quote.NativeID));
    EXPECT_EQ("second", narrow(loaded.QuoteNote));
    EXPECT_DOUBLE_EQ(2.5, loaded.getDiscountPercent());
    ASSERT_EQ(2, loaded.detailCount());
    // The lines in the order they were added; each keeps its product's SKU and category and its
    // own add-ons.
    EXPECT_EQ("SKU-1|cat-1", narrow(loaded.details[0].Sku) + "|" + narrow(loaded.details[0].CategoryID));
    EXPECT_EQ("SKU-2|cat-2", narrow(loaded.details[1].Sku) + "|" + narrow(loaded.details[1].CategoryID));
    // Two add-ons on the first line and one on the second: if they were attached by quote and not
    // by line, these sizes would be wrong.
    ASSERT_EQ(2u, loaded.details[0].addOns.size());
    EXPECT_EQ("Gift wrap", narrow(loaded.details[0].addOns[0].Description));
    EXPECT_DOUBLE_EQ(0.5, loaded.details[0].addOns[1].Price);
    EXPECT_NEAR(4.0 / 3.0, loaded.details[0].QuoteQuantity, 1e-6);
    ASSERT_EQ(1u, loaded.details[1].addOns.size());
    EXPECT_EQ("Wash", narrow(loaded.details[1].addOns[0].Description));
    double subtotal = 0, discount = 0, surcharge = 0, total = 0;
    loaded.computeTotals(subtotal, discount, surcharge, total);
    // The loaded quantity is 1.333333 and not 4/3; rounding to cents has to absorb the difference.
    EXPECT_DOUBLE_EQ(quote.QuoteTotal, total); // a reload prices as the save did

    // Saving the loaded quote keeps its lines and add-ons.
    ASSERT_EQ(1, loaded.save(error));
    EXPECT_EQ(2, countRows("QuoteDetail"));
    EXPECT_EQ(3, countRows("QuoteDetailAddOn"));

    QuoteDetailRecord line;
    EXPECT_EQ(0, loaded.getDetail(-1, line));
    EXPECT_EQ(0, loaded.getDetail(loaded.detailCount(), line));
    EXPECT_EQ(1, loaded.getDetail(0, line));
    EXPECT_EQ("SKU-1", narrow(line.Sku));
    // A NativeID that is not found returns 0 and does not clear the quote that was loaded before.
    EXPECT_EQ(0, loaded.loadByNativeId(L"9999"));
    EXPECT_EQ("second", narrow(loaded.QuoteNote)); // left as it was

    // A stored rate outside 0..100 reads as the bound it was charged at.
    auto rateOf = [&](const wchar_t* sku) {
        for (const QuoteDetailRecord& l : loaded.details) {
            if (l.Sku == sku)
                return l.DiscountRate;
        }
        return -99.0;
    };
    // The rates are set directly in the table to get values outside the range: 120 must load as
    // 100 and, further down, -1 as 0. The stored 100 is the bound itself and stays.
    execute("UPDATE QuoteDetail SET DiscountRate=120 WHERE Sku='SKU-1'");
    execute("UPDATE QuoteDetail SET DiscountRate=100 WHERE Sku='SKU-2'");
    ASSERT_EQ(1, loaded.loadByUid(quote.marluid));
    EXPECT_DOUBLE_EQ(100, rateOf(L"SKU-1"));
    EXPECT_DOUBLE_EQ(100, rateOf(L"SKU-2"));
    execute("UPDATE QuoteDetail SET DiscountRate=-1 WHERE Sku='SKU-2'");
    ASSERT_EQ(1, loaded.loadByUid(quote.marluid));
    EXPECT_DOUBLE_EQ(0, rateOf(L"SKU-2"));
}

TEST_F(QuoteRecordsTest, AFailedSaveLeavesTheStoredQuoteWhole) {
    QuoteHeaderRecord quote = quoteFor(L"cust-1");
    marlString error;
    // With its dashes this date has 10 characters and is refused.
    quote.QuoteDate = L"2024-03-05";
    EXPECT_EQ(0, quote.save(error));
    EXPECT_EQ("Invalid Quote Date", narrow(error));
    quote = quoteFor(L"");
    EXPECT_EQ(0, quote.save(error));
    EXPECT_EQ("CustomerID not set", narrow(error));
    EXPECT_EQ(0, countRows("QuoteHeader"));

    quote = quoteFor(L"cust-1");
    quote.addDetail(L"p", L"A", L"c", L"Item", 1, 10, L"");
    quote.details[0].addOns = {addOn(L"Wrap", 1)};
    ASSERT_EQ(1, quote.save(error));
    const auto stored = dump();

    // An add-on that cannot be written fails the whole save.
    execute("CREATE TRIGGER stop BEFORE INSERT ON QuoteDetailAddOn WHEN NEW.Description='Bad' "
            "BEGIN SELECT RAISE(ABORT, 'no such add-on'); END");
    // The bad add-on follows a good one on the same line, so the failure comes from a single row
    // of an otherwise valid quote.
    quote.details[0].addOns.push_back(addOn(L"Bad", 1));
    quote.QuoteNote = L"changed";
    error = L"";
    EXPECT_EQ(0, quote.save(error));
    EXPECT_NE(std::string::npos, narrow(error).find("no such add-on"));
    // The dump covers the note and the identifiers, so it shows that the header change and the
    // replacement of the rows were both undone.
    EXPECT_EQ(stored, dump());
    execute("DROP TRIGGER stop");

    // Add-ons whose table cannot be read are not skipped: the save fails.
    execute("ALTER TABLE QuoteDetailAddOn RENAME TO Elsewhere");
    // The trigger is gone by now, so this failure comes from the renamed table alone.
    EXPECT_EQ(0, quote.save(error));
    execute("ALTER TABLE Elsewhere RENAME TO QuoteDetailAddOn");
    EXPECT_EQ(stored, dump());
    QuoteHeaderRecord loaded;
    execute("ALTER TABLE QuoteDetail RENAME TO Elsewhere");
    // Lines that cannot be read make the load fail. Returning the header without them would let a
    // later save wipe the stored lines.
    EXPECT_EQ(0, loaded.loadByUid(quote.marluid));
    execute("ALTER TABLE Elsewhere RENAME TO QuoteDetail");

    // A stored quote whose header has gone writes nothing.
    execute("DELETE FROM QuoteHeader");
    // The quote still carries its marluid, so it is saved as an existing one. With no header row
    // to update, the save returns 0 and the old line stays as it was; no new header is created.
    EXPECT_EQ(0, quote.save(error));
    EXPECT_EQ(1, countRows("QuoteDetail"));
    EXPECT_EQ(0, countRows("QuoteHeader"));

    error = L"";
    // Add-ons need the uid of the quote they belong to; an empty one is refused with a message
    // that names the function.
    EXPECT_EQ(0, saveQuoteDetailAddOns(quote, L"", error));
    EXPECT_EQ("saveQuoteDetailAddOns: Order ID not set", narrow(error));
}

TEST_F(QuoteRecordsTest, RemovingAQuoteTakesItsRowsAndNothingOfOthers) {
    marlString error;
    std::vector<QuoteHeaderRecord> quotes;
    for (const wchar_t* customer : {L"c1", L"c2"}) {
        QuoteHeaderRecord quote = quoteFor(customer);
        quote.addDetail(L"p", L"A", L"c", L"Item", 1, 10, L"");
        quote.addDetail(L"p", L"B", L"c", L"Item", 2, 10, L"");
        quote.details[0].addOns = {addOn(L"Wrap", 1)};
        ASSERT_EQ(1, quote.save(error));
        // The copy is taken after the save, so it holds the marluid needed for the removal below.
        quotes.push_back(quote);
    }
    // An empty uid is refused with 0, while a uid that matches no quote returns 1, as there was
    // simply nothing to delete.
    EXPECT_EQ(0, QuoteHeaderRecord::removeWithDetails(L""));
    EXPECT_EQ(1, QuoteHeaderRecord::removeWithDetails(L"x' OR '1'='1"));
    EXPECT_EQ(2, countRows("QuoteHeader"));

    execute("CREATE TRIGGER keep BEFORE DELETE ON QuoteDetail BEGIN SELECT RAISE(ABORT, 'kept'); END");
    // One refused line keeps the header too, so a failed removal cannot leave lines without their
    // quote.
    EXPECT_EQ(0, QuoteHeaderRecord::removeWithDetails(quotes[0].marluid));
    EXPECT_EQ(2, countRows("QuoteHeader"));
    execute("DROP TRIGGER keep");

    EXPECT_EQ(1, QuoteHeaderRecord::removeWithDetails(quotes[0].marluid));
    const std::string other = narrow(quotes[1].marluid);
    EXPECT_EQ(other, queryValue("SELECT group_concat(marluid) FROM QuoteHeader"));
    // The second quote has two lines, so its uid appears twice. The add-on table refers to the
    // quote in its OrderID column.
    EXPECT_EQ(other + "," + other, queryValue("SELECT group_concat(QuoteID) FROM QuoteDetail"));
    EXPECT_EQ(other, queryValue("SELECT group_concat(OrderID) FROM QuoteDetailAddOn"));
}

} // namespace
