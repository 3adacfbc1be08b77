#include <filesystem>

#include "App_CustomerHistoryPanel.h"
#include "BusinessQueries.h"
#include "CatalogQueries.h"
#include "CategoryRecord.h"
#include "DepartmentRecord.h"
#include "ImportFixture.h"
#include "StockAndBalance.h"
#include "TestProcess.h"
#include "marlDatabase.h"
#include "marlDatabaseCache.h"
#include "marlDates.h"
#include "marlLog.h"
#include "marlUtf16.h"

namespace {

using platform::MessageBoxAnswer;

class ImportSaveTest : public ImportTest {
protected:
    // Reads the file afresh on each call, so the text covers everything logged so far, not just
    // the latest import.
    std::string log() const { return TempHome::readFile(getLogFilePath().toUtf8()); }
    // Flattens a result to one string so that a whole table is compared at once: each cell is
    // followed by "|" and each row by a line break. Cells "Bob" and "" become "Bob||" plus the
    // break, and a result without rows becomes the empty string. Queries that return several rows
    // need an ORDER BY to compare reliably.
    std::string rows(const std::string& sql) const {
        std::string text;
        for (const auto& row : query(sql)) {
            for (const std::string& value : row)
                text += value + "|";
            text += "\n";
        }
        return text;
    }
    // Returns the new record's key, the value that Product rows are later expected to hold in
    // CategoryID.
    static marlString addCategory(const wchar_t* name) {
        CategoryRecord category;
        category.Name = name;
        marlString error;
        // EXPECT and not ASSERT, because ASSERT returns without a value and so compiles only in
        // void functions. A failed save is therefore reported and the key is returned all the
        // same.
        EXPECT_EQ(category.save(error), 1) << narrow(error);
        return category.marluid;
    }
    // Does for DepartmentID what addCategory does for CategoryID.
    static marlString addDepartment(const wchar_t* name) {
        DepartmentRecord department;
        department.Name = name;
        marlString error;
        EXPECT_EQ(department.save(error), 1) << narrow(error);
        return department.marluid;
    }
};

// Field name to column number. CUSTOMER NOTE and NOTE both end in the one Note column, which lets
// the test see which of them wins.
const std::map<std::wstring, Mapping> kCustomerMapping = {
    {L"FIRST NAME", {1}},
    {L"LAST NAME", {2}},
    {L"ADDRESS LINE 1", {3}},
    {L"ADDRESS LINE 2", {4}},
    {L"INITIAL BALANCE", {5}},
    {L"DATE OF BIRTH", {6}},
    {L"INCLUDE IN MARKETING BALANCE", {7}},
    {L"CUSTOMER NOTE", {8}},
    {L"NOTE", {9}},
    {L"CUSTOMER SINCE", {10}},
};

// Covers how customer values are converted, how refused rows are counted and named, and that
// importing the same file again adds nothing.
TEST_F(ImportSaveTest, CustomersCountTheSavedRowsAndRefuseTheSecondRun) {
    // The rows mix input forms on purpose: two spellings of the same birth date, "TRUE" against
    // "1" for the marketing flag, one or two notes, and a middle row without a first name that
    // must not stop the row after it.
    const std::string path =
        writeCsv("customers.csv",
                 {{"first", "last", "a1", "a2", "bal", "born", "mkt", "note1", "note2", "since"},
                  {"Ann", "Lee", "1 Elm", "Town", "12.5", "12/31/1990", "TRUE", "old", "new", "20200102"},
                  {"", "Nofirst", "2 Elm", "Town", "", "", "", "", "", ""},
                  {"Bob", "Ray", "3 Elm", "Town", "", "1990-12-31", "1", "only", "", ""}});
    std::wstring status;
    EXPECT_EQ(importFile(L"CUSTOMERS", path, 10, kCustomerMapping, &status),
              L"Import completed\nImported 2 of 3 records; line 3: First name is not set");
    EXPECT_EQ(status, L"Import Completed");
    // Both date spellings become 19901231, and an empty balance becomes 0. "TRUE" gives Y but "1"
    // gives N. NOTE wins over CUSTOMER NOTE even when it is empty: Ann's "old" gives way to "new",
    // and Bob's "only" leaves an empty note.
    EXPECT_EQ(
        rows(
            "SELECT FirstName, Balance, DateOfBirth, IncludeInMarketing, Note, EstablishedDate FROM Customer "
            "ORDER BY FirstName"),
        "Ann|12.5|19901231|Y|new|20200102|\nBob|0|19901231|N|||\n");
    EXPECT_NE(log().find("Import: line 3 not saved: First name is not set"), std::string::npos) << log();
    // The refused row's last name serves as the marker: the log may name the line and the reason,
    // but not what the row held.
    EXPECT_EQ(log().find("Nofirst"), std::string::npos); // no values in the log

    // Drops the first run's prompts, so that whatever is shown from here on belongs to the second
    // run.
    platform::headless::clearShownPrompts();
    EXPECT_EQ(
        importFile(L"CUSTOMERS", path, 10, kCustomerMapping),
        L"Import completed\nImported 0 of 3 records; line 2: Record Already Exists; line 3: First name is "
        L"not set; line 4: Record Already Exists");
    EXPECT_EQ(countRows("Customer"), 2);
    EXPECT_NE(log().find("Import: line 2 not saved: Record Already Exists"), std::string::npos);
    EXPECT_NE(log().find("Import: line 4 not saved: Record Already Exists"), std::string::npos);
}

// An import must not hand out rights: whatever the administrator column says, the employee is
// stored as N and gets no permission rows.
TEST_F(ImportSaveTest, EmployeesWorkAtTheCurrentLocationAndAreNeverAdministrators) {
    // "Y" and "TRUE" both ask for administrator rights, so either one getting through would show.
    // The genders cover two readable words in different letter case and one that cannot be read.
    const std::string path = writeCsv("staff.csv", {{"f", "l", "a1", "a2", "g", "admin", "user"},
                                                    {"Cy", "Day", "1 Oak", "Town", "female", "Y", "cy"},
                                                    {"Di", "Eve", "2 Oak", "Town", "MALE", "TRUE", "di"},
                                                    {"Ed", "Fox", "3 Oak", "Town", "x", "N", "ed"}});
    std::wstring status;
    EXPECT_EQ(importFile(L"EMPLOYEES", path, 7,
                         {{L"FIRST NAME", {1}},
                          {L"LAST NAME", {2}},
                          {L"ADDRESS LINE 1", {3}},
                          {L"ADDRESS LINE 2", {4}},
                          {L"GENDER", {5}},
                          {L"IS ADMINISTRATOR", {6}},
                          {L"USERNAME", {7}}},
                         &status),
              L"Import completed\nImported 3 of 3 records");
    // The status text for employees ends in a full stop, and the one for customers does not.
    EXPECT_EQ(status, L"Import Completed.");
    // The file has no location column, so the expected number is taken from the open database. An
    // empty one would let a missing location pass the comparison below, hence the ASSERT.
    const std::string location = narrow(db().getLocationId());
    ASSERT_FALSE(location.empty());
    // "female" is stored as F and "MALE" as M. The unreadable "x" leaves the gender empty but does
    // not refuse the row.
    EXPECT_EQ(
        rows("SELECT FirstName, Gender, IsAdministrator, LocationNumber, UserName FROM Employee ORDER BY "
             "FirstName"),
        "Cy|F|N|" + location + "|cy|\nDi|M|N|" + location + "|di|\nEd||N|" + location + "|ed|\n");
    for (const auto& row : query("SELECT Password FROM Employee"))
        EXPECT_TRUE(row[0] == "<null>" || row[0] == cipherOf(L"")) << row[0];
    EXPECT_EQ(countRows("EmployeePermissions"), 0);
}

// The three imports build on each other: product rows name a category and a department, and part
// rows name a product by the id it had in the file.
TEST_F(ImportSaveTest, SuppliersProductsAndTheirUnits) {
    const std::string suppliers =
        writeCsv("suppliers.csv", {{"n", "a1", "a2"}, {"Acme", "1 Way", "City"}, {"", "2 Way", "City"}});
    EXPECT_EQ(importFile(L"SUPPLIERS", suppliers, 3,
                         {{L"SUPPLIER NAME", {1}}, {L"ADDRESS LINE 1", {2}}, {L"ADDRESS LINE 2", {3}}}),
              L"Import completed\nImported 1 of 2 records; line 3: Supplier name is not set");
    EXPECT_EQ(rows("SELECT Name, AddressLine1 FROM Supplier"), "Acme|1 Way|\n");

    // Saved before the import because the product file gives only the names; the keys are kept to
    // check that the names were turned into them.
    const std::string category = narrow(addCategory(L"Mugs"));
    const std::string department = narrow(addDepartment(L"Kitchen"));
    // P1 has no sku and P3 repeats the sku of P2, so the file covers both a generated sku and a
    // clash between two rows of one import.
    const std::string products =
        writeCsv("products.csv", {{"id", "sku", "cat", "dept", "name", "cost", "max", "len", "serial"},
                                  {"P1", "", "Mugs", "", "Tea Pot #2", "3.25", "40", "7", "Y"},
                                  {"P2", "MUG-1", "Mugs", "Kitchen", "Mug", "1", "", "", "yes"},
                                  {"P3", "MUG-1", "Mugs", "Kitchen", "Other Mug", "1", "", "", ""}});
    platform::headless::clearShownPrompts();
    EXPECT_EQ(importFile(L"PRODUCTS", products, 9,
                         {{L"PRODUCT ID", {1}},
                          {L"SKU", {2}},
                          {L"CATEGORY ID", {3}},
                          {L"DEPARTMENT ID", {4}},
                          {L"PRODUCT NAME", {5}},
                          {L"PRODDUCT COST", {6}},
                          {L"MAXIMUM INVENTORY", {7}},
                          {L"RENTAL DURATION LENGTH", {8}},
                          {L"IS SERIALIZED", {9}}}),
              L"Import completed\nImported 2 of 3 records; line 4: This sku is already assigned to another "
              L"product");
    // The missing sku is built from the name without its space and "#": "Tea Pot #2" becomes
    // TeaPot2. A department left out is stored as "--", and empty whole numbers as 0. "Y" sets the
    // serialized flag, but "yes" does not.
    EXPECT_EQ(rows("SELECT ImportedProductID, Sku, CategoryID, DepartmentID, ProductCost, MaximumInventory, "
                   "RentalDurationLength, IsSerialized FROM Product ORDER BY ImportedProductID"),
              "P1|TeaPot2|" + category + "|--|3.25|40|7|Y|\nP2|MUG-1|" + category + "|" + department +
                  "|1|0|0|N|\n");
    EXPECT_NE(log().find("Import: line 4 not saved: This sku is already assigned to another product"),
              std::string::npos);

    // P1 and P2 come from the product import above, and P9 is in no file. P2 is known but its row
    // has no serial number, so the two refusals have different causes.
    const std::string parts = writeCsv(
        "parts.csv", {{"pid", "serial", "avail"}, {"P1", "SN-1", "N"}, {"P9", "SN-2", "Y"}, {"P2", "", ""}});
    platform::headless::clearShownPrompts();
    EXPECT_EQ(importFile(L"PRODUCTPARTS", parts, 3,
                         {{L"PRODUCT ID", {1}}, {L"SERIAL NUMBER", {2}}, {L"AVAILABLE", {3}}}),
              L"Import completed\nImported 1 of 3 records; line 3: No product with this product id; line 4: "
              L"SerialNumber is not set");
    // The join runs over the product's key, so a row appears only if the file's "P1" was
    // translated to that key and not stored as it stands.
    EXPECT_EQ(
        rows("SELECT p.ImportedProductID, u.SerialNumber, u.IsInStock FROM ProductPart u JOIN Product p ON "
             "p.marluid = u.ProductID"),
        "P1|SN-1|N|\n");
}

// What a shop brings in arrives usable: a quantity is stock on hand by a receipt that the stock
// rebuild counts, an opening balance an entry that the account counts, and a product without a
// category is refused by its line, as a bad price is.
TEST_F(ImportSaveTest, QuantitiesAndOpeningBalancesArriveInTheBooks) {
    const std::string mugs = narrow(addCategory(L"Mugs"));
    const std::string products = writeCsv("products.csv", {{"sku", "cat", "name", "cost", "qty", "serial"},
                                                           {"M1", "Mugs", "Mug", "1.25", "12", ""},
                                                           {"M2", "Mugs", "Jug", "", "2.5", ""},
                                                           {"M3", "", "Cup", "", "4", ""},
                                                           {"M4", "Mugs", "Plate", "", "", ""},
                                                           {"M5", "Mugs", "Phone", "", "3", "Y"},
                                                           {"M6", "Mugs", "Bowl", "", "-1", ""}});
    EXPECT_EQ(
        importFile(L"PRODUCTS", products, 6,
                   {{L"SKU", {1}},
                    {L"CATEGORY ID", {2}},
                    {L"PRODUCT NAME", {3}},
                    {L"PRODDUCT COST", {4}},
                    {L"QUANTITY", {5}},
                    {L"IS SERIALIZED", {6}}}),
        L"Import completed\nImported 3 of 6 records; line 4: Category is not set; line 6: Quantity can be "
        L"given only for goods counted in stock, not for a serialized, rental or service product; line 7: "
        L"Quantity cannot be negative");
    marlString today;
    getTodayDate(today);
    // A receipt carries the product's cost, or 0 where none was given, and the day of the import.
    // M4 is absent because a product without a quantity gets no receipt.
    EXPECT_EQ(
        rows("SELECT p.Sku, i.Quantity, i.Cost, i.ShipmentDate FROM ProductInventory i JOIN Product p ON "
             "p.marluid = i.ProductID ORDER BY p.Sku"),
        "M1|12|1.25|" + narrow(today) + "|\nM2|2.5|0|" + narrow(today) + "|\n");
    // These values have exact binary forms, so plain equality is enough below. M4 is included to
    // show that a product without a receipt reads as 0 and not as an error.
    const struct {
        const char* sku;
        double stock;
    } goods[] = {{"M1", 12.0}, {"M2", 2.5}, {"M4", 0.0}};
    for (const auto& g : goods) {
        SCOPED_TRACE(g.sku);
        const marlString id = marlString::fromUtf8(
            queryValue(std::string("SELECT marluid FROM Product WHERE Sku='") + g.sku + "'"));
        // Both start at -1, which no product here has, so a call that reports success without
        // setting its result is caught.
        double onHand = -1.0;
        double rebuilt = -1.0;
        EXPECT_TRUE(readProductOnHand(id, onHand));
        EXPECT_EQ(onHand, g.stock);
        EXPECT_TRUE(readProductCurrentInventory(id, rebuilt)); // the stock rebuild's own query
        EXPECT_EQ(rebuilt, g.stock);
        // Recounts the stored stock from its sources. If the import had written the count without
        // a receipt behind it, the 12 of M1 would be lost here and the next read would show it.
        rebuildInventoryCounts(id); // what Recalculate runs
        EXPECT_TRUE(readProductOnHand(id, onHand));
        EXPECT_EQ(onHand, g.stock);
    }

    // One customer who owes, one in credit and one with no opening balance: the three signs the
    // account figures have to handle.
    const std::string customers = writeCsv("customers.csv", {{"f", "l", "a1", "a2", "bal"},
                                                             {"Ann", "Lee", "1 Elm", "Town", "247.00"},
                                                             {"Bob", "Ray", "2 Elm", "Town", "-50"},
                                                             {"Cy", "Day", "3 Elm", "Town", ""}});
    platform::headless::clearShownPrompts();
    EXPECT_EQ(importFile(L"CUSTOMERS", customers, 5,
                         {{L"FIRST NAME", {1}},
                          {L"LAST NAME", {2}},
                          {L"ADDRESS LINE 1", {3}},
                          {L"ADDRESS LINE 2", {4}},
                          {L"INITIAL BALANCE", {5}}}),
              L"Import completed\nImported 3 of 3 records");
    // A positive opening balance counts as a purchase and a negative one as a payment. Bob's -50
    // thus shows as purchases 0.00 and payments 50.00, and 0 - 50 gives the balance of -50.
    const struct {
        const char* firstName;
        double balance;
        std::vector<std::string> summary; // the history screen's Purchases, Payments, Refunds, BALANCE
    } people[] = {{"Ann", 247.0, {"247.00", "0.00", "0.00", "247.00"}},
                  {"Bob", -50.0, {"0.00", "50.00", "0.00", "-50.00"}},
                  {"Cy", 0.0, {"0.00", "0.00", "0.00", "0.00"}}};
    for (const auto& person : people) {
        SCOPED_TRACE(person.firstName);
        const marlString id = marlString::fromUtf8(queryValue(
            std::string("SELECT marluid FROM Customer WHERE FirstName='") + person.firstName + "'"));
        CustomerAccountFigures account;
        ASSERT_TRUE(readCustomerAccount(id, account));
        EXPECT_DOUBLE_EQ(account.balance, person.balance);
        // Adds the balance up again from its parts, so an opening amount booked under the wrong
        // heading fails even if the total is right.
        EXPECT_DOUBLE_EQ(account.sales - account.returns - account.payments + account.refunds,
                         person.balance);
        // Starts at 1, which no customer here has; a start of 0 would hide a result left unset for
        // Cy.
        double balance = 1.0;
        EXPECT_TRUE(readCustomerBalance(id, balance)); // the customer form's
        EXPECT_DOUBLE_EQ(balance, person.balance);
        // The stored balance is read after the rebuild, so it must follow from entries in the
        // account. An amount written only to the Balance column would not survive this step.
        EXPECT_EQ(rebuildCustomerBalances(id), 1);
        EXPECT_EQ(std::stod(queryValue("SELECT Balance FROM Customer WHERE marluid='" + narrow(id) + "'")),
                  person.balance);
        // Checks the figures as the user sees them, in the grid the panel fills.
        App_CustomerHistoryPanel panel;
        panel.loadCustomer(id);
        std::vector<std::string> shown;
        for (const auto& section : panel.multiGrid().getSections())
            for (const auto& row : section.rows)
                if (row.tableId == panel.gridId(App_CustomerHistoryPanel::Summary) && row.isData())
                    shown.push_back(row.values.size() > 1 ? narrow(row.values[1]) : "<none>");
        EXPECT_EQ(shown, person.summary);
        // A period holds the entry on the day of the import only.
        const auto periodBalance = [&](const marlString& from, const marlString& to) {
            // Wraps the account query in an outer SELECT to pick out its Balance. at() throws when
            // there is no row, so the query has to return one even for a period without entries.
            return std::stod(
                query(narrow(buildCustomerAccountSql(id, from, to)).insert(0, "SELECT Balance FROM (") + ")")
                    .at(0)
                    .at(0));
        };
        // The first period is the import day alone and holds the full balance; the second, in
        // January 2000, must come to 0.
        EXPECT_DOUBLE_EQ(periodBalance(today, today), person.balance);
        EXPECT_DOUBLE_EQ(periodBalance(L"20000101", L"20000131"), 0.0);
    }
}

// A row whose number or category cannot be read is refused by its file line; a category or
// department is found by its key or by its name in any letter case; quoted line breaks stay in
// their field and count as lines.
TEST_F(ImportSaveTest, RowsThatCannotBeReadAreRefusedByTheirLine) {
    // The keys are needed before the file is written, because row P6 gives them in place of the
    // names.
    const std::string desserts = narrow(addCategory(L"Desserts"));
    const std::string bakery = narrow(addDepartment(L"Bakery"));
    const std::string path =
        writeCsv("products.csv", {{"id", "sku", "cat", "dept", "name", "price", "len", "min"},
                                  {"P1", "S1", "Desserts", "", "Tart", "4.50", "", ""},
                                  {"P2", "S2", "desserts", "BAKERY", "Pie", "1", "3", "12"},
                                  {"P3", "S3", "Desserts", "", "Cake", "abc", "", ""},
                                  {"P4", "S4", "Desserts", "", "Flan", "-3", "", ""},
                                  {"P5", "S5", "Soups", "", "Broth", "2", "", ""},
                                  {"P6", "S6", desserts, bakery, "Two-line\nname", "2", "", ""},
                                  {"P7", "S7", "", "Nowhere", "Bun", "2", "", ""},
                                  {"P8", "S8", "", "", "Roll", "1,5", "", ""},
                                  {"P9", "S9", "", "", "Loaf", "2", "1.5", ""},
                                  {"P10", "S10", "", "", "Scone", "", "2147483648", ""},
                                  {"P11", "S11", "", "", "Bagel", "2", "", "12.50"}});
    // 2147483648 is one more than the largest 32-bit signed integer, so it is refused with the
    // limit in the message and not wrapped round. "1,5" gets the hint about the decimal point,
    // which "abc" does not.
    EXPECT_EQ(
        importFile(L"PRODUCTS", path, 7,
                   {{L"PRODUCT ID", {1}},
                    {L"SKU", {2}},
                    {L"CATEGORY ID", {3}},
                    {L"DEPARTMENT ID", {4}},
                    {L"PRODUCT NAME", {5}},
                    {L"PRICE", {6}},
                    {L"RENTAL DURATION LENGTH", {7}},
                    {L"MINIMUM INVENTORY", {8}}}),
        L"Import completed\nImported 3 of 11 records; line 4: Price must be a number; line 5: Price cannot "
        L"be negative; line 6: No category is named \"Soups\"; line 9: No department is named "
        L"\"Nowhere\"; line 10: Price must be a number (use a point for decimals); line 11: Rental duration "
        L"length must be a whole "
        L"number; line 12: Rental duration length cannot be more than 2147483647; line 13: Minimum inventory "
        L"must be a whole number");
    // P2 found its records through "desserts" and "BAKERY", P6 through the keys, and both hold the
    // same two keys. The line break in P6's name is stored unchanged.
    EXPECT_EQ(rows("SELECT ImportedProductID, CategoryID, DepartmentID, Name, Price, RentalDurationLength, "
                   "MinimumInventory FROM Product ORDER BY NativeID"),
              "P1|" + desserts + "|--|Tart|4.5|0|0|\nP2|" + desserts + "|" + bakery + "|Pie|1|3|12|\nP6|" +
                  desserts + "|" + bakery + "|Two-line\nname|2|0|0|\n");
    EXPECT_NE(log().find("Import: line 4 not saved: Price must be a number"), std::string::npos);

    // As a spreadsheet program writes its cells: a line break and quotes inside a cell, LF line ends.
    const std::string workbook = writeXls("customers.xls", {{"f", "l", "a1", "a2"},
                                                            {"Ann", "Lee", "2 Elm St\nBack door", "Town"},
                                                            {"Bob", "Ray \"Jr\"", "3 Elm", "Town"}});
    const std::string csv = m_home.path("customers.csv");
    // Needs Gnumeric's ssconvert on the machine. It writes "|" as the separator, the one the
    // import is given here.
    ASSERT_EQ(testsupport::runProgram({"ssconvert", "-O", "separator=| format=raw",
                                       "--export-type=Gnumeric_stf:stf_assistant", workbook, csv},
                                      "", m_home.path("ssconvert.log"), m_home.path("ssconvert.err")),
              0);
    // Makes sure the converted file really has a quoted line break; without it the import below
    // would pass without testing one.
    ASSERT_NE(TempHome::readFile(csv).find("\"2 Elm St\nBack door\""), std::string::npos);
    // Written by hand: a quote that never closes and a NUL byte, each refused on its own line.
    const std::string hand = m_home.path("hand.csv");
    // The \0 ends before the x, which is no octal digit, so the field holds F, a NUL byte and x.
    const char handBytes[] =
        "f|l|a1|a2\nCy|\"Day|1 Oak|Town\nDi|Eve|2 Oak|Town\nEd|F\0x|3 Oak|Town\nFay|Gee|4 Oak|Town\n";
    // The length is passed because a string built from the pointer alone would end at the NUL
    // inside the third data row. The 1 taken off is the terminator that the compiler adds.
    ASSERT_TRUE(TempHome::writeFile(hand, std::string(handBytes, sizeof handBytes - 1)));
    const std::map<std::wstring, Mapping> people = {
        {L"FIRST NAME", {1}}, {L"LAST NAME", {2}}, {L"ADDRESS LINE 1", {3}}, {L"ADDRESS LINE 2", {4}}};
    platform::headless::clearShownPrompts();
    EXPECT_EQ(importFile(L"CUSTOMERS", csv, 4, people), L"Import completed\nImported 2 of 2 records");
    platform::headless::clearShownPrompts();
    EXPECT_EQ(importFile(L"CUSTOMERS", hand, 4, people),
              L"Import completed\nImported 2 of 4 records; line 2: A quoted field is not closed; line 4: The "
              L"line holds a NUL byte");
    EXPECT_EQ(rows("SELECT FirstName, LastName, AddressLine1 FROM Customer ORDER BY NativeID"),
              "Ann|Lee|2 Elm St\nBack door|\nBob|Ray \"Jr\"|3 Elm|\nDi|Eve|2 Oak|\nFay|Gee|4 Oak|\n");
}

// Covers the other kind of failure: a row that passes the import's checks but is turned down by
// the database takes the rows before it along.
TEST_F(ImportSaveTest, ARowTheDatabaseRefusesUndoesTheWholeImport) {
    // Stands in for a database error at a chosen row. It fires after Ann has been inserted, so
    // there is something to undo.
    execute(
        "CREATE TRIGGER refuse AFTER INSERT ON Customer WHEN NEW.FirstName = 'Bad' BEGIN SELECT RAISE(ABORT, "
        "'customer refused by rule'); END");
    const std::string path = writeCsv("customers.csv", {{"f", "l", "a1", "a2"},
                                                        {"Ann", "Lee", "1 Elm", "Town"},
                                                        {"Bad", "Row", "2 Elm", "Town"},
                                                        {"Bob", "Ray", "3 Elm", "Town"}});
    DataImportDialog dialog;
    run(dialog, [&] {
        chooseType(dialog, L"CUSTOMERS");
        chooseFile(dialog, path);
        dialog.fieldCount.setText(L"4");
        driver.click(&dialog.excludeHeader);
        map(dialog,
            {{L"FIRST NAME", {1}}, {L"LAST NAME", {2}}, {L"ADDRESS LINE 1", {3}}, {L"ADDRESS LINE 2", {4}}});
        driver.click(&dialog.previewButton);
        // The answers are queued before the click because both boxes open while it is being
        // handled: Yes for the confirmation, then Ok for the error.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.importButton);
        // A failed import leaves the dialog open, so the test has to close it itself.
        EXPECT_FALSE(dialog.isClosed());
        dialog.closeWindow();
    });
    const auto boxes = boxTexts();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], L"Confirm Import\nAre you sure you want to import this data?");
    // A box text is the title, a line break and the message. rfind from position 0 looks at the
    // very start only, so this says that the error box has an empty title.
    EXPECT_EQ(boxes[1].rfind(L"\n", 0), 0u);
    EXPECT_NE(boxes[1].find(L"customer refused by rule"), std::wstring::npos);
    // Ann came before the refused row, so a count of 0 shows that her insert was taken back.
    EXPECT_EQ(countRows("Customer"), 0);
}

// The search index is kept apart from the Customer table, so the test compares it with a plain
// scan after an import that works, after one that fails and after a single insert.
TEST_F(ImportSaveTest, ImportedRowsAreInTheSearchIndexAndAFailedImportLeavesItAsItWas) {
    // The customers whose searched fields contain the text: by the index and by a plain scan.
    const auto byIndex = [this](const std::string& text) {
        return rows("SELECT FirstName FROM Customer WHERE NativeID IN (SELECT rowid FROM Customer_search "
                    "WHERE Customer_search MATCH '\"" +
                    text + "\"') ORDER BY FirstName");
    };
    // Joins one LIKE for each column with OR. A column that was never set gives NULL, which does
    // not hide a match in another column.
    const auto byScan = [this](const std::string& text) {
        std::string where;
        for (const char* column : {"Name", "FirstName", "LastName", "AddressLine1", "Telephone", "Email"})
            where += std::string(where.empty() ? "" : " OR ") + column + " LIKE '%" + text + "%'";
        return rows("SELECT FirstName FROM Customer WHERE " + where + " ORDER BY FirstName");
    };
    // Keeps the triggers with their full SQL, so one that comes back altered is noticed as well as
    // one that is missing. The list is taken before the refusing trigger exists, which is why that
    // trigger is dropped before the comparison.
    const std::string triggers = "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' ORDER BY name";
    const std::string triggersBefore = rows(triggers);
    // This row exists before the import and contains "elm" only inside "Elmer". It shows that
    // earlier rows stay in the index and that parts of words are found.
    execute("INSERT INTO Customer(marluid, FirstName, LastName, AddressLine1) VALUES('c0', 'Old', 'Elmer', "
            "'9 Oak')");
    const std::map<std::wstring, Mapping> people = {
        {L"FIRST NAME", {1}}, {L"LAST NAME", {2}}, {L"ADDRESS LINE 1", {3}}, {L"ADDRESS LINE 2", {4}}};
    const std::string good = writeCsv("good.csv", {{"f", "l", "a1", "a2"},
                                                   {"Ann", "Lee", "1 Elm", "Town"},
                                                   {"Bob", "Ray", "3 Oak", "Town"},
                                                   {"Cy", "Elmore", "5 Elm", "Town"}});
    EXPECT_EQ(importFile(L"CUSTOMERS", good, 4, people), L"Import completed\nImported 3 of 3 records");
    EXPECT_EQ(byIndex("elm"), "Ann|\nCy|\nOld|\n");
    for (const char* text : {"elm", "oak", "lee", "ray"})
        EXPECT_EQ(byIndex(text), byScan(text)) << text;

    execute("CREATE TRIGGER refuse AFTER INSERT ON Customer WHEN NEW.FirstName = 'Bad' BEGIN SELECT "
            "RAISE(ABORT, 'customer refused by rule'); END");
    // Di comes before the refused row and contains "elm", so a leftover index entry could come
    // from her.
    const std::string bad = writeCsv("bad.csv", {{"f", "l", "a1", "a2"},
                                                 {"Di", "Elmo", "7 Elm", "Town"},
                                                 {"Bad", "Row", "8 Elm", "Town"},
                                                 {"Ed", "Fox", "9 Elm", "Town"}});
    platform::headless::clearShownPrompts();
    EXPECT_NE(importFile(L"CUSTOMERS", bad, 4, people).find(L"customer refused by rule"), std::wstring::npos);
    execute("DROP TRIGGER refuse");
    // The old customer and the three from the good file; nothing from the bad one.
    EXPECT_EQ(countRows("Customer"), 4);
    EXPECT_EQ(rows(triggers), triggersBefore);
    EXPECT_EQ(byIndex("elm"), "Ann|\nCy|\nOld|\n");
    // A command of SQLite's full-text search, not a real row: the statement fails if the index is
    // found to be inconsistent.
    execute("INSERT INTO Customer_search(Customer_search) VALUES('integrity-check')");
    // The index follows single rows again.
    execute("INSERT INTO Customer(marluid, FirstName, AddressLine1) VALUES('c9', 'Fay', '2 Elm')");
    EXPECT_EQ(byIndex("elm"), byScan("elm"));
}

// Follows a card number through the preview, the scratch files, the database and the log, looking
// for its plain digits at each stop.
TEST_F(ImportSaveTest, CardNumbersRestOnlyInCipherForm) {
    const std::wstring card = L"4111111111111111";
    const std::string path =
        writeCsv("cards.csv", {{"f", "l", "a1", "a2", "card", "exp"},
                               {"Ann", "Lee", "1 Elm", "Town", narrow(marlString(card)), "1230"}});
    DataImportDialog dialog;
    std::wstring shownCard;
    // Starts at the opposite of what is expected. A failed ASSERT leaves only the lambda, and the
    // check after it then fails too instead of passing on a value never read.
    int editable = 1;
    int type = 0;
    run(dialog, [&] {
        chooseType(dialog, L"CUSTOMERS");
        chooseFile(dialog, path);
        dialog.fieldCount.setText(L"6");
        driver.click(&dialog.excludeHeader);
        map(dialog, {{L"FIRST NAME", {1}},
                     {L"LAST NAME", {2}},
                     {L"ADDRESS LINE 1", {3}},
                     {L"ADDRESS LINE 2", {4}},
                     {L"CREDIT CARD#", {5}},
                     {L"CC EXPIRATION DATE", {6}}});
        driver.click(&dialog.previewButton);
        const int column = dialog.previewGrid.findColumn(L"CreditCardNumber");
        ASSERT_GE(column, 0);
        editable = dialog.previewGrid.getColumn(column).editable;
        type = dialog.previewGrid.getColumn(column).type;
        marlString held;
        // Row 0 is Ann, as the header row is excluded.
        dialog.previewGrid.getValueByColumnName(0, L"CreditCardNumber", held);
        shownCard = held.str();
        // The scratch file while the preview rows are in it.
        const std::string folder = marlDatabaseCache::shared().getTemporaryFolder().toUtf8();
        const std::string utf8 = narrow(marlString(card));
        // Text can also be stored two bytes to a character, where a search for the one-byte digits
        // finds nothing. The 16 digits become 32 bytes in the machine's own byte order.
        std::u16string wide(card.begin(), card.end());
        const std::string utf16(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
        // Has to run between preview and import, while the rows are still held there. It looks at
        // the entries directly in the folder, not in folders below it.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string bytes = TempHome::readFile(entry.path().string());
            EXPECT_EQ(bytes.find(utf8), std::string::npos) << entry.path();
            EXPECT_EQ(bytes.find(utf16), std::string::npos) << entry.path();
        }
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.importButton);
    });
    EXPECT_EQ(editable, 0);
    EXPECT_EQ(type, kGridConcealed);
    EXPECT_NE(shownCard, card);
    // Comparing with cipherOf works only as long as the same input gives the same cipher text each
    // time.
    EXPECT_EQ(queryValue("SELECT CreditCardNumber FROM Customer"), cipherOf(card.c_str()));
    EXPECT_EQ(queryValue("SELECT CreditCardExpiration FROM Customer"), cipherOf(L"1230"));
    // Reads the database file as raw bytes and not through SQL, so a plain copy in another table
    // or in an unused page would be found as well.
    const std::string file = TempHome::readFile(databasePath());
    EXPECT_EQ(file.find(narrow(marlString(card))), std::string::npos);
    EXPECT_EQ(log().find(narrow(marlString(card))), std::string::npos);
}

} // namespace
