/*
 * Gives each gas-station test a database with the tables it needs and a log in a temporary home,
 * plus helpers to read both back. SetUp builds on the base fixture's database and home, and
 * TearDown undoes the log setup before that base goes away. The row and count helpers read what an
 * import stored, while addFuelType writes through the record class.
 */
#include "GasTestFixture.h"

#include "CollectedTaxRecord.h"
#include "FuelPumpRecord.h"
#include "FuelPurchaseRecord.h"
#include "FuelSaleRecord.h"
#include "FuelTankRecord.h"
#include "FuelTypeRecord.h"
#include "GasStationPollingSettingsRecord.h"
#include "GasStationStorePurchaseRecord.h"
#include "GasStationStoreSaleRecord.h"
#include "ProductRecord.h"
#include "SupplierRecord.h"
#include "TenderInfoRecord.h"
#include "marlApplication.h"
#include "marlLog.h"

void GasDatabaseTest::SetUp() {
    RecordDatabaseTest::SetUp();
    ASSERT_TRUE(TempHome::makeFolders(m_home.dataFolder()));
    marlApplication::getInstance().initFoldersAndLog(marlString::fromUtf8(m_home.dataFolder()), marlString(),
                                                     marlString());
    for (auto define : {&FuelSaleRecord::defineTable, &GasStationStoreSaleRecord::defineTable,
                        &TenderInfoRecord::defineTable, &CollectedTaxRecord::defineTable,
                        &FuelTypeRecord::defineTable, &GasStationPollingSettingsRecord::defineTable,
                        &ProductRecord::defineTable, &FuelTankRecord::defineTable,
                        &FuelPumpRecord::defineTable, &GasStationStorePurchaseRecord::defineTable,
                        &FuelPurchaseRecord::defineTable, &SupplierRecord::defineTable})
        ASSERT_EQ(1, define(&db()));
}

void GasDatabaseTest::TearDown() {
    // Empty folder names replace the test's own before the base teardown, so the application
    // singleton does not keep pointing into this test's home.
    marlApplication::getInstance().initFoldersAndLog(marlString(), marlString(), marlString());
    RecordDatabaseTest::TearDown();
}

std::string GasDatabaseTest::fixture(const std::string& name) {
    return TempHome::readFile(std::string(TOVI_SOURCE_DIR) + "/tests/app/gas/fixtures/" + name);
}

std::string GasDatabaseTest::logText() const {
    return TempHome::readFile(getLogFilePath().toUtf8());
}

// Both strings go into the SQL as written, so a caller may pass expressions such as printf('%.2f',
// Amount) as columns.
std::vector<std::vector<std::string>> GasDatabaseTest::rows(const std::string& table,
                                                            const std::string& columns) const {
    return query("SELECT " + columns + " FROM " + table + " ORDER BY NativeID");
}

// Sums the four tables a journal import fills; fuel types are left out, so addFuelType does not
// change the result.
int GasDatabaseTest::countAll() const {
    return countRows("FuelSale") + countRows("GasStationStoreSale") + countRows("TenderInfo") +
           countRows("CollectedTax");
}

std::string GasDatabaseTest::addFuelType(const wchar_t* name, const wchar_t* grade) {
    FuelTypeRecord type;
    type.Name = name;
    type.MappedFuelGradeID = grade;
    marlString error;
    EXPECT_EQ(1, type.save(error)) << narrow(error);
    return narrow(type.marluid);
}

// Works on its own copy and returns it unchanged when the searched text is absent, so a caller can
// fill the same template repeatedly.
std::string replaceFirst(std::string text, const std::string& what, const std::string& with) {
    const size_t at = text.find(what);
    if (at != std::string::npos)
        text.replace(at, what.size(), with);
    return text;
}
