// Fuel set-up, fuel purchases, store purchases and the journal import's settings: their checks,
// the stored number forms, the folder completion and the polling-interval rule.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CollectedTaxRecord.h"
#include "FuelPumpRecord.h"
#include "FuelPurchaseRecord.h"
#include "FuelSaleRecord.h"
#include "FuelTankRecord.h"
#include "FuelTypeRecord.h"
#include "GasStationPollingSettingsRecord.h"
#include "GasStationStorePurchaseRecord.h"
#include "GasStationStoreSaleRecord.h"
#include "RecordTestDatabase.h"
#include "TenderInfoRecord.h"

namespace {

// Defines the tables of all the records used here, so a test can save, load and query them with no
// further set-up.
class GasStationRecordsTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        // The base set-up comes first, because each define below is handed db().
        RecordDatabaseTest::SetUp();
        // The braced list needs one common function type, so a record joins it only if its
        // defineTable has the same signature as the others.
        for (auto define :
             {&FuelTypeRecord::defineTable, &FuelTankRecord::defineTable, &FuelPumpRecord::defineTable,
              &FuelSaleRecord::defineTable, &FuelPurchaseRecord::defineTable,
              &GasStationPollingSettingsRecord::defineTable, &GasStationStoreSaleRecord::defineTable,
              &GasStationStorePurchaseRecord::defineTable, &TenderInfoRecord::defineTable,
              &CollectedTaxRecord::defineTable})
            define(&db());
    }
    // Sums the set-up, settings and store purchase tables only. FuelPurchase, FuelSale and the
    // tender and tax tables are not counted, so a validation case for one of those needs its table
    // added here, or the zero check says nothing about it.
    int allRows() const {
        int n = 0;
        for (const char* table :
             {"FuelType", "FuelTank", "FuelPump", "GasStationPollingSettings", "GasStationStorePurchase"})
            n += countRows(table);
        return n;
    }
};

TEST_F(GasStationRecordsTest, ValidationMessagesComeInOrderAndWriteNothing) {
    struct Case {
        const char* what;
        std::function<int(marlString&)> save;
        const char* message;
    };
    // Builds a save to be run later. The pointers are captured by value because the returned
    // lambda outlives this call; they stay valid because the callers pass string literals.
    auto tank = [](const wchar_t* number, const wchar_t* fuelType) {
        return [=](marlString& e) {
            FuelTankRecord r;
            r.TankNo = number;
            r.FuelTypeID = fuelType;
            return r.save(e);
        };
    };
    // Works like tank, with the parameters in the order in which the save checks them.
    auto purchase = [](const wchar_t* supplier, const wchar_t* invoice, const wchar_t* date,
                       const wchar_t* code) {
        return [=](marlString& e) {
            GasStationStorePurchaseRecord r;
            r.SupplierID = supplier;
            r.InvoiceNo = invoice;
            r.InvoiceDate = date;
            r.POSCode = code;
            return r.save(e);
        };
    };
    // A save reports the first missing field only. Each purchase row fills one field more than the
    // row above, so the message moves on by one: with supplier and invoice set, the date is named
    // although the item code is missing too.
    const Case cases[] = {
        {"fuel type without name",
         [](marlString& e) {
             FuelTypeRecord r;
             r.Code = L"UNL";
             return r.save(e);
         },
         "Fuel type name is not set"},
        {"tank without number or fuel type", tank(L"", L""), "Tank Number is not set"},
        {"tank without fuel type", tank(L"1", L""), "Fuel Type is not set"},
        {"pump without number",
         [](marlString& e) {
             FuelPumpRecord r;
             r.Description = L"Front";
             return r.save(e);
         },
         "Pump number is not set"},
        {"purchase without anything", purchase(L"", L"", L"", L""), "Supplier ID is not set"},
        {"purchase without invoice", purchase(L"s", L"", L"", L""), "Invoice Number is not set"},
        {"purchase without date", purchase(L"s", L"i", L"", L""), "Invoice Date is not set"},
        {"purchase without item code", purchase(L"s", L"i", L"20240105", L""), "POSCode is not set"},
    };
    for (const Case& c : cases) {
        marlString error;
        EXPECT_EQ(0, c.save(error)) << c.what;
        EXPECT_EQ(c.message, narrow(error)) << c.what;
    }
    // Counted after all the cases, so a refused save that still wrote its row would show here.
    EXPECT_EQ(0, allRows());
    // Nothing is trimmed or refused as a duplicate.
    marlString error;
    // A single space counts as a tank number and as a fuel type, since only an empty value is
    // refused. The second, equal save must add its own row.
    EXPECT_EQ(1, tank(L" ", L" ")(error));
    EXPECT_EQ(1, tank(L" ", L" ")(error));
    // The date "d" passes as well: the purchase's save asks that a date is present, not that it is
    // one.
    EXPECT_EQ(1, purchase(L"s", L"i", L"d", L"c")(error));
    EXPECT_EQ(1, purchase(L"s", L"i", L"d", L"c")(error));
    EXPECT_EQ(2, countRows("FuelTank"));
    EXPECT_EQ(2, countRows("GasStationStorePurchase"));
}

TEST_F(GasStationRecordsTest, AFuelTypeWithoutCodeTakesItsName) {
    FuelTypeRecord r;
    r.Name = L"Unleaded";
    // Three decimals go in, and two are expected back: 33.333 is stored as 33.33.
    r.Blend1Percent = 33.333;
    marlString error;
    ASSERT_EQ(1, r.save(error));
    // The save fills the code in on the record itself, not just in the row, so the caller sees it
    // without loading again.
    EXPECT_EQ("Unleaded", narrow(r.Code));
    EXPECT_EQ((std::vector<std::string>{"Unleaded", "N", "33.33"}),
              query("SELECT Code, IsBlended, CAST(Blend1Percent AS TEXT) FROM FuelType")[0]);
    // A lower-case "y" must read as 1, and the name is looked up in another letter case than it
    // was stored in.
    execute("UPDATE FuelType SET IsBlended='y'");
    FuelTypeRecord back;
    ASSERT_EQ(1, back.loadByName(L"UNLEADED"));
    EXPECT_EQ(1, back.IsBlended);
    ASSERT_EQ(1, FuelTypeRecord::deactivate(back.marluid));
    // Once deactivated, the fuel type can no longer be found by its name.
    EXPECT_EQ(0, back.loadByName(L"Unleaded"));
}

// Decimal columns have numeric affinity on SQLite: the values read back are what counts.
TEST_F(GasStationRecordsTest, SixDecimalColumnsKeepTheirValueAndAmountsTakeTwoDecimals) {
    FuelTankRecord tank;
    tank.TankNo = L"1";
    tank.FuelTypeID = L"ft";
    // Six decimals, so a save that rounded to fewer would change the value read back.
    tank.InitialInventory = 1234.567891;
    marlString error;
    ASSERT_EQ(1, tank.save(error));
    FuelTankRecord tankBack;
    ASSERT_EQ(1, tankBack.loadByTankNo(L"1"));
    EXPECT_DOUBLE_EQ(1234.567891, tankBack.InitialInventory);

    GasStationStorePurchaseRecord purchase;
    purchase.SupplierID = L"s";
    purchase.InvoiceNo = L"i";
    purchase.InvoiceDate = L"20240105";
    purchase.POSCode = L"012345";
    purchase.Quantity = 2.5;
    // A store purchase keeps all six decimals of its amount, unlike the fuel sale below, whose
    // amount is rounded to two.
    purchase.Amount = 10.123456;
    ASSERT_EQ(1, purchase.save(error));
    GasStationStorePurchaseRecord purchaseBack;
    ASSERT_EQ(1, purchaseBack.loadByUid(purchase.marluid));
    EXPECT_DOUBLE_EQ(2.5, purchaseBack.Quantity);
    EXPECT_DOUBLE_EQ(10.123456, purchaseBack.Amount);

    FuelSaleRecord sale;
    sale.FuelTypeID = L"ft";
    sale.EntryDate = L"20240105";
    // Gallons and amount are both rounded to two decimals on save: 11.198 becomes 11.20 and 3.456
    // becomes 3.46.
    sale.Gallons = 11.198;
    sale.Amount = 3.456;
    int existed = -1;
    ASSERT_EQ(1, sale.save(error, existed));
    FuelSaleRecord saleBack;
    ASSERT_EQ(1, saleBack.loadByUid(sale.marluid));
    EXPECT_DOUBLE_EQ(11.2, saleBack.Gallons);
    EXPECT_DOUBLE_EQ(3.46, saleBack.Amount);
    // The column's numeric affinity drops the trailing zero, so the text is "11.2" and not
    // "11.20".
    EXPECT_EQ("11.2", queryValue("SELECT Gallons FROM FuelSale"));
    // With -1 for the decimals, fromDouble writes six of them, trailing zeros included.
    marlString unrounded = marlString::fromDouble(1234.5, -1);
    EXPECT_EQ("1234.500000", narrow(unrounded));
}

TEST_F(GasStationRecordsTest, SettingsOfALocationAreCreatedOnceWithTheirDefaults) {
    // The defaults belong to the new object; nothing has been read or created yet.
    GasStationPollingSettingsRecord settings;
    EXPECT_EQ("GilbarcoFTP", narrow(settings.FtpUserName));
    EXPECT_EQ("C:\\Passport\\XMLGateway", narrow(settings.InputFolderPath));
    EXPECT_EQ(30, settings.PollingIntervalInSeconds);
    // One sum checks three flags: as long as each is 0 or 1, a total of 0 means that all are off.
    EXPECT_EQ(0, settings.UseFileMonitor + settings.MoveFilesAfterProcessing + settings.IsFtp);
    ASSERT_EQ(1, settings.loadOrCreate());
    // The error and success folders were never set here. Creating the row completed them from the
    // default input folder.
    EXPECT_EQ(
        (std::vector<std::string>{"C:\\Passport\\XMLGateway\\Error", "C:\\Passport\\XMLGateway\\Success",
                                  "30", "N"}),
        query("SELECT ErrorFolderPath, SuccessFolderPath, PollingIntervalInSeconds, UseFileMonitor FROM "
              "GasStationPollingSettings")[0]);
    // The second call must find the row of the first: the same uid and still one row.
    const marlString first = settings.marluid;
    ASSERT_EQ(1, settings.loadOrCreate());
    EXPECT_EQ(narrow(first), narrow(settings.marluid));
    EXPECT_EQ(1, countRows("GasStationPollingSettings"));

    // The password is kept in cipher form only.
    settings.FtpPassword = L"s3cret'pw";
    marlString error;
    ASSERT_EQ(1, settings.save(error));
    EXPECT_EQ(cipherOf(L"s3cret'pw"), queryValue("SELECT FtpPassword FROM GasStationPollingSettings"));
    GasStationPollingSettingsRecord back;
    ASSERT_EQ(1, back.loadOrCreate());
    EXPECT_EQ("s3cret'pw", narrow(back.FtpPassword));

    // Settings belong to a location. Location 2 has no row yet, so it gets one of its own with the
    // defaults and without the password of location 1.
    db().setLocationId(L"2");
    GasStationPollingSettingsRecord second;
    ASSERT_EQ(1, second.loadOrCreate());
    EXPECT_NE(narrow(first), narrow(second.marluid));
    EXPECT_TRUE(second.FtpPassword.isEmpty());
    EXPECT_EQ(2, countRows("GasStationPollingSettings"));
}

TEST_F(GasStationRecordsTest, EmptyFoldersBecomeSubFoldersOfTheInputFolder) {
    struct Case {
        const wchar_t* input;
        const wchar_t* errorFolder; // as set before the save
        const char* error;
        const char* success;
    };
    // A separator at the end of the input folder is not doubled, and a path that holds both kinds
    // is continued with "/". A folder already set is kept while the other is still completed.
    // Without an input folder both stay empty, so no path starting at the root is made up.
    const Case cases[] = {
        {L"/srv/journal", L"", "/srv/journal/Error", "/srv/journal/Success"},
        {L"/srv/journal/", L"", "/srv/journal/Error", "/srv/journal/Success"},
        {L"D:\\x\\", L"", "D:\\x\\Error", "D:\\x\\Success"},
        {L"D:\\x", L"", "D:\\x\\Error", "D:\\x\\Success"},
        {L"D:\\x/y", L"", "D:\\x/y/Error", "D:\\x/y/Success"},
        {L"/srv/journal", L"/var/failed", "/var/failed", "/srv/journal/Success"},
        {L"", L"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(marlString(c.input)));
        // The queries below take row 0, so the row of the case before has to go first.
        execute("DELETE FROM GasStationPollingSettings");
        GasStationPollingSettingsRecord r;
        r.InputFolderPath = c.input;
        r.ErrorFolderPath = c.errorFolder;
        marlString error;
        ASSERT_EQ(1, r.save(error));
        // The completed paths must be in the record as well as in the row, because the caller goes
        // on using the record after the save.
        EXPECT_EQ(c.error, narrow(r.ErrorFolderPath));
        EXPECT_EQ(c.success, narrow(r.SuccessFolderPath));
        EXPECT_EQ((std::vector<std::string>{c.error, c.success}),
                  query("SELECT ErrorFolderPath, SuccessFolderPath FROM GasStationPollingSettings")[0]);
    }
    // A row written without its folders reads back completed, and stays as it was.
    execute("UPDATE GasStationPollingSettings SET InputFolderPath='/in', ErrorFolderPath='', "
            "SuccessFolderPath=NULL");
    // An empty text and a NULL both count as not set when the row is loaded.
    GasStationPollingSettingsRecord read;
    ASSERT_EQ(1, read.loadOrCreate());
    EXPECT_EQ("/in/Error", narrow(read.ErrorFolderPath));
    EXPECT_EQ("/in/Success", narrow(read.SuccessFolderPath));
    EXPECT_EQ("", queryValue("SELECT ErrorFolderPath FROM GasStationPollingSettings"));
}

TEST_F(GasStationRecordsTest, APolledFolderGetsAnIntervalOfAtLeastFiveSecondsOnSave) {
    struct Case {
        int interval;
        int monitor;
        const wchar_t* input;
        int saved;
    };
    // The rule applies only when the file monitor is off and an input folder is set. Then 0
    // becomes the default of 30, and other values below 5 become 5, so -7 is saved as 5. With the
    // monitor on, or without a folder, the number is stored as given, even -7.
    const Case cases[] = {
        {0, 0, L"/srv/journal", 30},
        {3, 0, L"/srv/journal", 5},
        {-7, 0, L"/srv/journal", 5},
        {5, 0, L"/srv/journal", 5},
        {60, 0, L"/srv/journal", 60},
        {0, 1, L"/srv/journal", 0},
        {3, 1, L"/srv/journal", 3},
        {-7, 1, L"/srv/journal", -7},
        {0, 0, L"", 0},
        {-7, 0, L"", -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        SCOPED_TRACE(c.monitor);
        execute("DELETE FROM GasStationPollingSettings");
        GasStationPollingSettingsRecord r;
        r.InputFolderPath = c.input;
        r.UseFileMonitor = c.monitor;
        r.PollingIntervalInSeconds = c.interval;
        marlString error;
        ASSERT_EQ(1, r.save(error));
        EXPECT_EQ(c.saved, r.PollingIntervalInSeconds);
        EXPECT_EQ(std::to_string(c.saved),
                  queryValue("SELECT PollingIntervalInSeconds FROM GasStationPollingSettings"));
    }
    // The rule is the save's: a stored interval of 2 reads back as 2.
    execute("UPDATE GasStationPollingSettings SET PollingIntervalInSeconds='2', InputFolderPath='/in'");
    // The last case left the monitor off and the update has set a folder, so a save of this row
    // would raise 2 to 5. Reading 2 shows that loading leaves the interval alone.
    GasStationPollingSettingsRecord read;
    ASSERT_EQ(1, read.loadOrCreate());
    EXPECT_EQ(2, read.PollingIntervalInSeconds);
}

} // namespace
