#include <filesystem>

#include "ImportFixture.h"
#include "marlDatabase.h"
#include "marlDatabaseCache.h"
#include "marlLog.h"
#include "marlUtf16.h"

namespace {

using platform::MessageBoxAnswer;

class ImportSaveTest : public ImportTest {
protected:
    std::string log() const { return TempHome::readFile(getLogFilePath().toUtf8()); }
    std::string rows(const std::string& sql) const {
        std::string text;
        for (const auto& row : query(sql)) {
            for (const std::string& value : row)
                text += value + "|";
            text += "\n";
        }
        return text;
    }
};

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

TEST_F(ImportSaveTest, CustomersCountTheSavedRowsAndRefuseTheSecondRun) {
    const std::string path =
        writeCsv("customers.csv",
                 {{"first", "last", "a1", "a2", "bal", "born", "mkt", "note1", "note2", "since"},
                  {"Ann", "Lee", "1 Elm", "Town", "12.5", "12/31/1990", "TRUE", "old", "new", "20200102"},
                  {"", "Nofirst", "2 Elm", "Town", "", "", "", "", "", ""},
                  {"Bob", "Ray", "3 Elm", "Town", "", "1990-12-31", "1", "only", "", ""}});
    std::wstring status;
    EXPECT_EQ(importFile(L"CUSTOMERS", path, 10, kCustomerMapping, &status),
              L"Import completed\nImported 2 Records.");
    EXPECT_EQ(status, L"Import Completed");
    EXPECT_EQ(
        rows(
            "SELECT FirstName, Balance, DateOfBirth, IncludeInMarketing, Note, EstablishedDate FROM Customer "
            "ORDER BY FirstName"),
        "Ann|12.5|19901231|Y|new|20200102|\nBob|0|19901231|N|||\n");
    EXPECT_NE(log().find("Import: row 2 not saved: First name is not set"), std::string::npos) << log();
    EXPECT_EQ(log().find("Nofirst"), std::string::npos); // no values in the log

    platform::headless::clearShownPrompts();
    EXPECT_EQ(importFile(L"CUSTOMERS", path, 10, kCustomerMapping), L"Import completed\nImported 0 Records.");
    EXPECT_EQ(countRows("Customer"), 2);
    EXPECT_NE(log().find("Import: row 1 not saved: Record Already Exists"), std::string::npos);
    EXPECT_NE(log().find("Import: row 3 not saved: Record Already Exists"), std::string::npos);
}

TEST_F(ImportSaveTest, EmployeesWorkAtTheCurrentLocationAndAreNeverAdministrators) {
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
              L"Import completed\nImported 3 Records.");
    EXPECT_EQ(status, L"Import Completed.");
    const std::string location = narrow(db().getLocationId());
    ASSERT_FALSE(location.empty());
    EXPECT_EQ(
        rows("SELECT FirstName, Gender, IsAdministrator, LocationNumber, UserName FROM Employee ORDER BY "
             "FirstName"),
        "Cy|F|N|" + location + "|cy|\nDi|M|N|" + location + "|di|\nEd||N|" + location + "|ed|\n");
    for (const auto& row : query("SELECT Password FROM Employee"))
        EXPECT_TRUE(row[0] == "<null>" || row[0] == cipherOf(L"")) << row[0];
    EXPECT_EQ(countRows("EmployeePermissions"), 0);
}

TEST_F(ImportSaveTest, SuppliersProductsAndTheirUnits) {
    const std::string suppliers =
        writeCsv("suppliers.csv", {{"n", "a1", "a2"}, {"Acme", "1 Way", "City"}, {"", "2 Way", "City"}});
    EXPECT_EQ(importFile(L"SUPPLIERS", suppliers, 3,
                         {{L"SUPPLIER NAME", {1}}, {L"ADDRESS LINE 1", {2}}, {L"ADDRESS LINE 2", {3}}}),
              L"Import completed\nImported 1 Records.");
    EXPECT_EQ(rows("SELECT Name, AddressLine1 FROM Supplier"), "Acme|1 Way|\n");

    const std::string products =
        writeCsv("products.csv", {{"id", "sku", "cat", "dept", "name", "cost", "max", "len", "serial"},
                                  {"P1", "", "", "", "Tea Pot #2", "3.25", "40", "7", "Y"},
                                  {"P2", "MUG-1", "5", "D9", "Mug", "1", "", "x", "yes"},
                                  {"P3", "MUG-1", "5", "D9", "Other Mug", "1", "", "", ""}});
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
              L"Import completed\nImported 2 Records.");
    EXPECT_EQ(rows("SELECT ImportedProductID, Sku, CategoryID, DepartmentID, ProductCost, MaximumInventory, "
                   "RentalDurationLength, IsSerialized FROM Product ORDER BY ImportedProductID"),
              "P1|TeaPot2|1|--|3.25|40|7|Y|\nP2|MUG-1|5|D9|1|0|0|N|\n");
    EXPECT_NE(log().find("Import: row 3 not saved: This sku is already assigned to another product"),
              std::string::npos);

    const std::string parts = writeCsv(
        "parts.csv", {{"pid", "serial", "avail"}, {"P1", "SN-1", "N"}, {"P9", "SN-2", "Y"}, {"P2", "", ""}});
    platform::headless::clearShownPrompts();
    EXPECT_EQ(importFile(L"PRODUCTPARTS", parts, 3,
                         {{L"PRODUCT ID", {1}}, {L"SERIAL NUMBER", {2}}, {L"AVAILABLE", {3}}}),
              L"Import completed\nImported 1 Records.");
    EXPECT_EQ(
        rows("SELECT p.ImportedProductID, u.SerialNumber, u.IsInStock FROM ProductPart u JOIN Product p ON "
             "p.marluid = u.ProductID"),
        "P1|SN-1|N|\n");
}

TEST_F(ImportSaveTest, ARowTheDatabaseRefusesUndoesTheWholeImport) {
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
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.importButton);
        EXPECT_FALSE(dialog.isClosed());
        dialog.closeWindow();
    });
    const auto boxes = boxTexts();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], L"Confirm Import\nAre you sure you want to import this data?");
    EXPECT_EQ(boxes[1].rfind(L"\n", 0), 0u);
    EXPECT_NE(boxes[1].find(L"customer refused by rule"), std::wstring::npos);
    EXPECT_EQ(countRows("Customer"), 0);
}

TEST_F(ImportSaveTest, CardNumbersRestOnlyInCipherForm) {
    const std::wstring card = L"4111111111111111";
    const std::string path =
        writeCsv("cards.csv", {{"f", "l", "a1", "a2", "card", "exp"},
                               {"Ann", "Lee", "1 Elm", "Town", narrow(marlString(card)), "1230"}});
    DataImportDialog dialog;
    std::wstring shownCard;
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
        dialog.previewGrid.getValueByColumnName(0, L"CreditCardNumber", held);
        shownCard = held.str();
        // The scratch file while the preview rows are in it.
        const std::string folder = marlDatabaseCache::shared().getTemporaryFolder().toUtf8();
        const std::string utf8 = narrow(marlString(card));
        std::u16string wide(card.begin(), card.end());
        const std::string utf16(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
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
    EXPECT_EQ(queryValue("SELECT CreditCardNumber FROM Customer"), cipherOf(card.c_str()));
    EXPECT_EQ(queryValue("SELECT CreditCardExpiration FROM Customer"), cipherOf(L"1230"));
    const std::string file = TempHome::readFile(databasePath());
    EXPECT_EQ(file.find(narrow(marlString(card))), std::string::npos);
    EXPECT_EQ(log().find(narrow(marlString(card))), std::string::npos);
}

} // namespace
