// The invoice desks' list of one day's invoices, over planted purchase rows of two days and two
// store locations.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "FuelPurchaseRecord.h"
#include "GasInvoiceQueries.h"
#include "GasStationStorePurchaseRecord.h"
#include "RecordTestDatabase.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

class GasInvoiceQueriesTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        FuelPurchaseRecord::defineTable(&db());
        GasStationStorePurchaseRecord::defineTable(&db());
    }
    static Pairs sorted(const std::vector<GasInvoiceKey>& invoices) {
        Pairs pairs;
        for (const GasInvoiceKey& invoice : invoices)
            pairs.emplace_back(narrow(invoice.supplierId), narrow(invoice.invoiceNo));
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }
};

TEST_F(GasInvoiceQueriesTest, ADaysInvoicesAreItsDistinctVendorAndNumberPairsAtThisLocation) {
    // Two lines of one invoice, an inactive line, a number with "_" in it; another day, another
    // location and the other purchase table must not show.
    execute("INSERT INTO FuelPurchase(marluid, locationid, isactive, InvoiceDate, SupplierID, InvoiceNo, "
            "FuelTypeID) VALUES ('a', '1', 'Y', '20250301', 's1', 'A-1', 'f1'), "
            "('b', '1', 'Y', '20250301', 's1', 'A-1', 'f2'), ('c', '1', 'N', '20250301', 's2', 'B_7', 'f1'), "
            "('d', '1', 'Y', '20250302', 's1', 'A-2', 'f1'), ('e', '2', 'Y', '20250301', 's3', 'C-1', 'f1')");
    execute("INSERT INTO GasStationStorePurchase(marluid, locationid, isactive, InvoiceDate, SupplierID, "
            "InvoiceNo) VALUES ('f', '1', 'Y', '20250301', 's4', 'D-1')");

    EXPECT_EQ((Pairs{{"s1", "A-1"}, {"s2", "B_7"}}),
              sorted(loadDayInvoices(FuelPurchaseRecord::tableName(), L"20250301", 100)));
    EXPECT_EQ((Pairs{{"s4", "D-1"}}),
              sorted(loadDayInvoices(GasStationStorePurchaseRecord::tableName(), L"20250301", 100)));
    EXPECT_TRUE(loadDayInvoices(FuelPurchaseRecord::tableName(), L"20250303", 100).empty());
    EXPECT_EQ(1u, loadDayInvoices(FuelPurchaseRecord::tableName(), L"20250301", 1).size());

    db().setLocationId(L"2");
    EXPECT_EQ((Pairs{{"s3", "C-1"}}),
              sorted(loadDayInvoices(FuelPurchaseRecord::tableName(), L"20250301", 100)));
}

} // namespace
