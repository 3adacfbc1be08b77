// Purchase orders saved whole, received against, re-saved without losing what came in, and
// deleted with their lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PurchaseOrderHeaderRecord.h"
#include "RecordTestDatabase.h"
#include "RecordTransaction.h"
#include "marlApplication.h"
#include "marlDates.h"

namespace {

// Builds small orders and reads them back two ways: storedLines asks the database by SQL, lines
// reads the record in memory. Both give the same text, so one expected string can check what was
// written and what was loaded.
class PurchaseOrderRecordsTest : public RecordDatabaseTest {
protected:
    // The base set-up runs first because defineTables works on the database that db() returns.
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        PurchaseOrderHeaderRecord::defineTables(&db());
    }

    // Received quantities of the stored lines of the order, in the order they were written, as
    // "ordered/received".
    std::string storedLines(const marlString& orderUid) const {
        // A line ordered 5 with 4 received reads "A:5.00/4.00 ". The space after each line is part
        // of the text, so expected strings end in one too.
        std::string text;
        for (const auto& row : query("SELECT Sku, printf('%.2f', OrderQuantity), printf('%.2f', "
                                     "ReceivedQuantity) FROM PurchaseOrderDetail WHERE OrderID='" +
                                     narrow(orderUid) + "' ORDER BY NativeID"))
            text += row[0] + ":" + row[1] + "/" + row[2] + " ";
        return text;
    }
    // Keeps the order of the details vector and does not sort, so a load that returned the lines
    // in another order would show here.
    static std::string lines(const PurchaseOrderHeaderRecord& order) {
        std::string text;
        for (const PurchaseOrderDetailRecord& line : order.details)
            text += narrow(line.Sku) + ":" + narrow(marlString::fromDouble(line.OrderQuantity, 2)) + "/" +
                    narrow(marlString::fromDouble(line.ReceivedQuantity, 2)) + " ";
        return text;
    }
    // The product text also serves as the SKU, and a product may be given twice to get two lines
    // of it. The supplier is filled in because save refuses an order without one.
    static PurchaseOrderHeaderRecord order(const std::vector<std::pair<const wchar_t*, double>>& items) {
        PurchaseOrderHeaderRecord po;
        po.SupplierID = L"sup-1";
        for (const auto& [product, quantity] : items)
            po.addDetail(product, product, L"S-" + marlString(product), L"Item", quantity, 1.25);
        return po;
    }
    // The ordered quantity is part of the search because one order can hold two lines of the same
    // SKU, such as A for 5 and A for 3.
    marlString lineUid(const marlString& orderUid, const char* sku, double ordered) const {
        return marlString::fromUtf8(queryValue("SELECT marluid FROM PurchaseOrderDetail WHERE OrderID='" +
                                               narrow(orderUid) + "' AND Sku='" + sku +
                                               "' AND OrderQuantity=" + std::to_string(ordered)));
    }
};

TEST_F(PurchaseOrderRecordsTest, SavingAgainKeepsWhatWasReceived) {
    PurchaseOrderHeaderRecord po = order({{L"A", 5}, {L"B", 3}, {L"A", 3}});
    marlString error;
    // The first save writes the new identifiers back into the order and its lines; the checks
    // below compare the line's own with the stored row.
    ASSERT_EQ(1, po.save(error)) << narrow(error);
    ASSERT_FALSE(po.marluid.isEmpty());
    EXPECT_FALSE(po.NativeID.isEmpty());
    EXPECT_EQ("A:5.00/0.00 B:3.00/0.00 A:3.00/0.00 ", storedLines(po.marluid));
    EXPECT_EQ(narrow(po.details[0].marluid), narrow(lineUid(po.marluid, "A", 5)));

    const marlString firstA = lineUid(po.marluid, "A", 5);
    EXPECT_EQ(1, PurchaseOrderDetailRecord::addReceivedQuantity(firstA, 2.5));
    EXPECT_EQ(1, PurchaseOrderDetailRecord::addReceivedQuantity(firstA, 1.5)); // 2.50 + 1.5, exact
    // The product is matched without regard to case: "b" reaches the line of B. The 2.9 must
    // arrive as 2.90, not cut to a whole number.
    EXPECT_EQ(1, updateReceivedQuantities(po.marluid, L"b", 2.9));
    EXPECT_EQ("A:5.00/4.00 B:3.00/2.90 A:3.00/0.00 ", storedLines(po.marluid));
    // An unknown line is reported as 0, so a caller can tell that nothing was received.
    EXPECT_EQ(0, PurchaseOrderDetailRecord::addReceivedQuantity(L"no-such-line", 1));

    // The screen rebuilds the lines; what came in is spread over the new lines of each product.
    const std::vector<std::string> oldLines = {narrow(firstA), narrow(lineUid(po.marluid, "B", 3))};
    // The new lines carry no received quantities of their own. The save has to take them from the
    // stored rows it replaces, matched by product.
    po.removeAllDetails();
    po.addDetail(L"A", L"A", L"", L"Item", 3, 1);
    po.addDetail(L"B", L"B", L"", L"Item", 3, 1);
    po.addDetail(L"A", L"A", L"", L"Item", 5, 1);
    po.OrderNote = L"second";
    ASSERT_EQ(1, po.save(error)) << narrow(error);
    // A had 4.00 received in all. The first new A line is ordered 3 and takes 3.00, and the
    // remaining 1.00 goes to the A line ordered 5. B keeps its 2.90, which fits within 3.
    EXPECT_EQ("A:3.00/3.00 B:3.00/2.90 A:5.00/1.00 ", storedLines(po.marluid));
    EXPECT_EQ(3, countRows("PurchaseOrderDetail"));
    // The old identifiers must be gone: the save replaces line rows and does not update them, so a
    // line uid held from before a save no longer finds anything.
    for (const std::string& old : oldLines)
        EXPECT_EQ("0", queryValue("SELECT count(*) FROM PurchaseOrderDetail WHERE marluid='" + old + "'"));

    PurchaseOrderHeaderRecord loaded;
    ASSERT_EQ(1, loaded.loadByNativeId(po.NativeID));
    EXPECT_EQ(narrow(po.marluid), narrow(loaded.marluid));
    EXPECT_EQ("second", narrow(loaded.OrderNote));
    EXPECT_EQ("A:3.00/3.00 B:3.00/2.90 A:5.00/1.00 ", lines(loaded)); // in the order they were added
    // Loading leaves the NativeID of a line empty, so code that needs to point at a loaded line
    // has to use its marluid.
    EXPECT_TRUE(loaded.details[0].NativeID.isEmpty());
    EXPECT_EQ(narrow(po.marluid), narrow(loaded.details[0].OrderID));
    // Saving the loaded order as it is keeps its lines and what each of them received.
    ASSERT_EQ(1, loaded.save(error));
    EXPECT_EQ("A:3.00/3.00 B:3.00/2.90 A:5.00/1.00 ", storedLines(po.marluid));
    EXPECT_EQ("A:3.00/3.00 B:3.00/2.90 A:5.00/1.00 ", lines(loaded));

    PurchaseOrderDetailRecord line;
    // Valid positions run from 0 to detailCount() - 1. The values just outside both ends return 0.
    EXPECT_EQ(0, loaded.getDetail(-1, line));
    EXPECT_EQ(0, loaded.getDetail(loaded.detailCount(), line));
    EXPECT_EQ(1, loaded.getDetail(1, line));
    EXPECT_EQ("B", narrow(line.Sku));

    marlString uid = L"kept";
    // A failed lookup leaves the output argument alone, so the caller must test the result and not
    // the text.
    EXPECT_EQ(0, PurchaseOrderHeaderRecord::findUidByNativeId(L"999", uid));
    EXPECT_EQ("kept", narrow(uid));
    // A failed loadByUid does not keep the order loaded before: the record goes back to its
    // defaults, with today's date, payment term "None" and no lines.
    EXPECT_EQ(0, loaded.loadByUid(L"missing"));
    marlString today;
    getTodayDate(today);
    EXPECT_EQ(narrow(today), narrow(loaded.OrderDate));
    EXPECT_EQ("None", narrow(loaded.PaymentTerm));
    EXPECT_EQ(0, loaded.detailCount());
}

TEST_F(PurchaseOrderRecordsTest, ReceivedQuantitiesSpreadOverTheLinesOfTheProductExactly) {
    // One row of the table: ordered and received run in parallel, one entry per line of product P,
    // and a negative spread takes quantity back.
    struct Case {
        const char* what;
        std::vector<double> ordered;  // in reading order, the order they were added
        std::vector<double> received; // before
        double spread;
        const char* after; // received, in reading order
    };
    // Lines are filled up to their ordered quantity in reading order. For 10 over 1/5 and 0/3, the
    // first takes 4, the second 3, and the last 3 are dropped. Taking 4 back from 2 and 3 empties
    // the first and leaves 1 on the second.
    const Case cases[] = {
        {"fills the first line, then the next", {5, 3}, {0, 0}, 7, "5.00 2.00 "},
        {"what no line can take is dropped", {5, 3}, {1, 0}, 10, "5.00 3.00 "},
        {"taking back empties down to 0", {4}, {3}, -5, "0.00 "},
        {"taking back in reading order", {5, 3}, {2, 3}, -4, "0.00 1.00 "},
        {"a fraction moves whole", {5}, {0}, 2.9, "2.90 "},
        {"a fraction taken back", {5}, {3}, -0.5, "2.50 "},
        {"nothing to take back", {5}, {0}, -0.5, "0.00 "},
        {"a full line is passed over", {2, 4}, {2, 1}, 1.25, "2.00 2.25 "},
        {"no change at all", {5}, {1}, 0.001, "1.00 "},
    };
    marlString error;
    // The cases share one database, but each saves its own order and reads back by that order's
    // uid, so earlier rows do not interfere.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PurchaseOrderHeaderRecord po;
        po.SupplierID = L"sup";
        // This line comes first, so the P lines start at details[1]; hence the i + 1 and the loop
        // from 1 below.
        po.addDetail(L"Q", L"Q", L"", L"Other", 9, 1); // another product on the same order
        for (double ordered : c.ordered)
            po.addDetail(L"P", L"P", L"", L"Item", ordered, 1);
        ASSERT_EQ(1, po.save(error));
        PurchaseOrderHeaderRecord loaded;
        ASSERT_EQ(1, loaded.loadByUid(po.marluid));
        // The starting quantities are written straight into the rows, so a case can begin from a
        // state without relying on the spread it is testing.
        for (size_t i = 0; i < c.ordered.size(); ++i)
            execute("UPDATE PurchaseOrderDetail SET ReceivedQuantity=" + std::to_string(c.received[i]) +
                    " WHERE marluid='" + narrow(loaded.details[i + 1].marluid) + "'");
        // The result is 1 even when part of the quantity is dropped or there is nothing to take
        // back; 0 is kept for failures.
        EXPECT_EQ(1, updateReceivedQuantities(po.marluid, L"P", c.spread));
        ASSERT_EQ(1, loaded.loadByUid(po.marluid));
        std::string after;
        for (size_t i = 1; i < loaded.details.size(); ++i)
            after += narrow(marlString::fromDouble(loaded.details[i].ReceivedQuantity, 2)) + " ";
        EXPECT_EQ(c.after, after);
        // The Q line had room for 9, yet must receive nothing, even when P cannot take the whole
        // spread.
        EXPECT_DOUBLE_EQ(0, loaded.details[0].ReceivedQuantity);
    }
}

TEST_F(PurchaseOrderRecordsTest, AFailedSpreadOrSaveLeavesEveryQuantityAsItWas) {
    PurchaseOrderHeaderRecord po = order({{L"P", 3}, {L"P", 5}});
    marlString error;
    ASSERT_EQ(1, po.save(error));
    // With 1 already received on the line ordered 3, a spread of 7 needs both lines: 2 go to this
    // one and 5 to the other.
    execute("UPDATE PurchaseOrderDetail SET ReceivedQuantity=1 WHERE OrderQuantity=3");
    // The second write is refused: the first is rolled back with it.
    execute("CREATE TRIGGER stop BEFORE UPDATE ON PurchaseOrderDetail WHEN NEW.OrderQuantity=3 "
            "BEGIN SELECT RAISE(ABORT, 'line locked'); END");
    EXPECT_EQ(0, updateReceivedQuantities(po.marluid, L"P", 7));
    EXPECT_EQ("P:3.00/1.00 P:5.00/0.00 ", storedLines(po.marluid));
    // The trigger must go before the next part, which creates another one under the same name.
    execute("DROP TRIGGER stop");

    // A line that cannot be written fails the save; the stored order stays whole.
    execute("CREATE TRIGGER stop BEFORE INSERT ON PurchaseOrderDetail WHEN NEW.Sku='BAD' "
            "BEGIN SELECT RAISE(ABORT, 'no such item'); END");
    const marlString uid = po.marluid;
    po.addDetail(L"X", L"BAD", L"", L"Item", 1, 1);
    po.OrderNote = L"changed";
    error = L"";
    // Saving replaces the stored lines, so a refused insert must also bring back the old lines,
    // their received quantities and the old header note.
    EXPECT_EQ(0, po.save(error));
    // The database's own message has to reach the caller through error.
    EXPECT_NE(std::string::npos, narrow(error).find("no such item"));
    EXPECT_EQ(narrow(uid), narrow(po.marluid));
    EXPECT_EQ("P:3.00/1.00 P:5.00/0.00 ", storedLines(po.marluid));
    // COALESCE lets the check hold whether the untouched note is stored as NULL or as empty text.
    EXPECT_EQ("", queryValue("SELECT COALESCE(OrderNote, '') FROM PurchaseOrderHeader"));

    PurchaseOrderHeaderRecord fresh = order({{L"BAD", 1}});
    EXPECT_EQ(0, fresh.save(error));
    // A first save that fails must not leave identifiers behind, or the order would look stored
    // although its header was rolled back.
    EXPECT_TRUE(fresh.marluid.isEmpty());
    EXPECT_TRUE(fresh.NativeID.isEmpty());
    EXPECT_EQ(1, countRows("PurchaseOrderHeader"));

    // Inside the received-inventory save's transaction the spread goes back with it.
    {
        // The transaction is never committed, so leaving the block undoes the spread. Inside it
        // the 2 is already visible: the first line goes from 1.00 to 3.00.
        RecordTransaction receipt(&db());
        EXPECT_EQ(1, updateReceivedQuantities(uid, L"P", 2));
        PurchaseOrderHeaderRecord seen; // through the same connection
        ASSERT_EQ(1, seen.loadByUid(uid));
        EXPECT_EQ("P:3.00/3.00 P:5.00/0.00 ", lines(seen));
    }
    EXPECT_EQ("P:3.00/1.00 P:5.00/0.00 ", storedLines(uid));

    // No transaction, no spread.
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
    m_database->close();
    // The application gets the same database object back, now closed, so the update has a database
    // to ask but cannot work on it and returns 0.
    marlApplication::getInstance().setDatabase(m_database.get(), nullptr);
    EXPECT_EQ(0, updateReceivedQuantities(uid, L"P", 1));
}

TEST_F(PurchaseOrderRecordsTest, RemovingAnOrderTakesItsLinesAndNothingElse) {
    PurchaseOrderHeaderRecord first = order({{L"A", 1}, {L"B", 2}});
    PurchaseOrderHeaderRecord second = order({{L"C", 3}});
    marlString error;
    ASSERT_EQ(1, first.save(error));
    ASSERT_EQ(1, second.save(error));

    // The quotes in this uid must be taken as plain text. It then matches no order, and removing
    // nothing still counts as success.
    EXPECT_EQ(1, PurchaseOrderHeaderRecord::removeWithDetails(L"x' OR '1'='1"));
    EXPECT_EQ(2, countRows("PurchaseOrderHeader"));
    EXPECT_EQ(3, countRows("PurchaseOrderDetail"));

    execute(
        "CREATE TRIGGER keep BEFORE DELETE ON PurchaseOrderDetail BEGIN SELECT RAISE(ABORT, 'kept'); END");
    // The lines cannot be deleted, so the header has to stay as well; an order is removed whole or
    // not at all.
    EXPECT_EQ(0, PurchaseOrderHeaderRecord::removeWithDetails(first.marluid));
    EXPECT_EQ(2, countRows("PurchaseOrderHeader"));
    execute("DROP TRIGGER keep");

    EXPECT_EQ(1, PurchaseOrderHeaderRecord::removeWithDetails(first.marluid));
    EXPECT_EQ(narrow(second.marluid), queryValue("SELECT marluid FROM PurchaseOrderHeader"));
    EXPECT_EQ("C", queryValue("SELECT group_concat(Sku) FROM PurchaseOrderDetail"));
}

TEST_F(PurchaseOrderRecordsTest, AnOrderNeedsADateAndASupplier) {
    PurchaseOrderHeaderRecord po = order({{L"A", 1}});
    marlString error;
    // One date has 7 characters and the other 9, on either side of the accepted length of 8.
    for (const wchar_t* date : {L"2024035", L"202403051"}) {
        po.OrderDate = date;
        EXPECT_EQ(0, po.save(error));
        EXPECT_EQ("Invalid Order Date", narrow(error));
    }
    // This has 8 characters and passes the date check, so the error that follows can only come
    // from the supplier.
    po.OrderDate = L"2024-3-5";
    po.SupplierID = L"";
    EXPECT_EQ(0, po.save(error));
    EXPECT_EQ("SupplierID not set", narrow(error));
    EXPECT_EQ(0, countRows("PurchaseOrderHeader"));
    po.SupplierID = L" ";
    EXPECT_EQ(1, po.save(error)); // any 8 characters, any supplier text
}

} // namespace
