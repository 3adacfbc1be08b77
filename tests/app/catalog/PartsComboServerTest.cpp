// A part renamed and a combo list saved on a MariaDB server through unixODBC: each writes its
// tables in one transaction, a refused statement takes everything back, and every statement sent
// parses as T-SQL.
#include "CatalogTestFixture.h"
#include "DataTestSupport.h"
#include "DatabaseKinds.h"
#include "ODBCConnection.h"
#include "ProductComboItemsDialog.h"
#include "ProductPartsDialog.h"
#include "marlApplication.h"
#include "marlTextDialogs.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::MessageBoxAnswer;
using Strings = std::vector<std::string>;

// Both tests share one MariaDB server, while the tables are built anew for each of them. Two
// connections are at work: the dialogs write through database, and the test prepares and reads
// back through odbc, so what it reads is what the dialogs' transaction left in the tables.
class PartsComboServerTest : public CatalogTest {
protected:
    static void SetUpTestSuite() {
        server = std::make_unique<MariaDbServer>();
        // The result is only kept here. SetUp asserts it, so a server that did not start fails
        // each test with the server's own error text.
        started = server->start();
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        CatalogTest::SetUp();
        // No server is a failure, never a skip.
        ASSERT_TRUE(started) << "MariaDB could not be started: " << server->error();
        const marlString text = marlString::fromUtf8(server->connectionText());
        ASSERT_TRUE(odbc.connect(text));
        const marlString standard =
            L"NativeID INT AUTO_INCREMENT PRIMARY KEY, marluid varchar(40), lastupdatedate "
            L"varchar(20), lastupdatetime varchar(20), updatedatetime varchar(17), locationid "
            L"varchar(20), isactive varchar(1), CreatedDate varchar(10), ";
        const marlString unit = L"ProductID varchar(40), SerialNumber varchar(30)";
        std::vector<marlString> statements;
        // The server outlives a single test, so tables left by the one before are dropped first.
        // MariaDB drops a table's triggers with it, so a test that ends before its own DROP
        // TRIGGER does not leave the next one refused.
        for (const wchar_t* table : {L"ProductPart", L"OrderDetail", L"Returns", L"OrderFullfilment",
                                     L"Consignment", L"ProductComboItem"})
            statements.push_back(L"DROP TABLE IF EXISTS " + marlString(table));
        statements.push_back(
            L"CREATE TABLE ProductPart(" + standard + unit +
            L", IsInStock varchar(1), IsConsignment varchar(1), RentalStartDateTime varchar(20), "
            L"RentalLastReturnDateTime varchar(20), RentedByCustomerID varchar(40))");
        for (const wchar_t* table : {L"OrderDetail", L"Returns", L"OrderFullfilment"})
            statements.push_back(L"CREATE TABLE " + marlString(table) + L"(" + standard + unit + L")");
        statements.push_back(L"CREATE TABLE Consignment(" + standard + unit +
                             L", OwnerName varchar(80), OwnerIdentification varchar(80), MinimumSellingPrice "
                             L"decimal(18,2))");
        statements.push_back(L"CREATE TABLE ProductComboItem(" + standard +
                             L"ProductID varchar(40), SubProductID varchar(40), Quantity decimal(18,2))");
        statements.push_back(
            L"INSERT INTO ProductPart (marluid, locationid, isactive, ProductID, SerialNumber, "
            L"IsInStock, IsConsignment) VALUES ('u1', '1', 'Y', 'p1', 'SN1', 'N', 'Y')");
        // Each of these tables holds SN1 twice, once for p1 and once for p2. A rename that matched
        // on the number alone would change the p2 rows too and show up in numbers().
        for (const wchar_t* table : {L"OrderDetail", L"Returns", L"OrderFullfilment", L"Consignment"})
            statements.push_back(
                L"INSERT INTO " + marlString(table) +
                L" (marluid, locationid, isactive, ProductID, SerialNumber) VALUES ('a', '1', 'Y', "
                L"'p1', 'SN1'), ('b', '1', 'Y', 'p2', 'SN1')");
        statements.push_back(
            L"INSERT INTO ProductComboItem (marluid, locationid, isactive, ProductID, SubProductID, "
            L"Quantity) VALUES ('k1', '1', 'Y', 'meal', 'drink', 1)");
        for (const marlString& sql : statements)
            ASSERT_TRUE(odbc.execute(sql)) << narrowError();
        database.setDatabaseType(kDatabaseKindOdbc);
        ASSERT_EQ(1, database.open(text));
        // Only statements sent through database are recorded. The tables and triggers are made
        // through odbc, so their MariaDB syntax, such as AUTO_INCREMENT, never reaches the T-SQL
        // check.
        database.setStatementObserver(
            [this](const marlString& sql, const SqlParameters&) { sent.push_back(sql.toUtf8()); });
        marlApplication::getInstance().setDatabase(&database, nullptr);
    }
    void TearDown() override {
        // The application was given the address of a member of this fixture and the observer
        // captures the fixture itself, so both are undone before the fixture is destroyed. The
        // base TearDown comes last, with db() back in place.
        marlApplication::getInstance().setDatabase(&db(), nullptr);
        database.setStatementObserver(nullptr);
        database.close();
        CatalogTest::TearDown();
    }
    std::string narrowError() {
        marlString e;
        odbc.getLastError(e);
        return e.toUtf8();
    }
    // Nine numbers in a fixed order: the one ProductPart row, then the p1 and p2 rows of each of
    // the four other tables. Sorting by ProductID makes the position tell which product a number
    // belongs to.
    Strings numbers() {
        Strings all;
        for (const wchar_t* table :
             {L"ProductPart", L"OrderDetail", L"Returns", L"OrderFullfilment", L"Consignment"})
            for (const std::string& row : fetchAllRows(odbc, L"SELECT SerialNumber FROM " +
                                                                 marlString(table) + L" ORDER BY ProductID"))
                all.push_back(row);
        return all;
    }
    // Renames the unit to NEW; the last box's text, or "" for none.
    std::string renameUnit(bool expectBox) {
        ProductPartsDialog dialog(L"p1");
        std::string last;
        run(dialog, [&] {
            // The answers are queued before the click, because the click opens the name dialog and
            // the confirmation, and the lines after it run once the rename is over.
            driver.whenIdle([this] {
                auto* ask = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
                ASSERT_NE(ask, nullptr);
                ask->field.setText(L"NEW");
                driver.click(&ask->getOkButton());
            });
            driver.answerNextMessageBox(MessageBoxAnswer::Yes);
            if (expectBox)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            const size_t before = driver.shownPrompts().size();
            driver.click(&dialog.editPartButton);
            // The confirmation answered with Yes accounts for one new prompt. Only a further one
            // counts as a message about the result, so a rename without trouble returns "".
            if (driver.shownPrompts().size() > before + 1)
                last = narrow(marlString(driver.lastPrompt()->text.c_str()));
        });
        return last;
    }

    inline static std::unique_ptr<MariaDbServer> server;
    inline static bool started = false;
    ODBCConnection odbc;
    marlDatabase database;
    std::vector<std::string> sent;
};

TEST_F(PartsComboServerTest, ARenameStandsOrFallsWholeOnTheServer) {
    const Strings before = numbers();
    // Only Consignment refuses its update. Any other table the rename had already written must
    // then be taken back, which the unchanged numbers() shows.
    ASSERT_TRUE(odbc.execute(L"CREATE TRIGGER no_rename BEFORE UPDATE ON Consignment FOR EACH ROW "
                             L"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'terms locked'"))
        << narrowError();
    EXPECT_NE(renameUnit(true).find("terms locked"), std::string::npos);
    EXPECT_EQ(numbers(), before);
    ASSERT_TRUE(odbc.execute(L"DROP TRIGGER no_rename")) << narrowError();
    EXPECT_EQ(renameUnit(false), "");
    // In each pair the first number is p1's and the second p2's, so just the p1 rows carry the new
    // number.
    EXPECT_EQ(numbers(), (Strings{"NEW", "NEW", "SN1", "NEW", "SN1", "NEW", "SN1", "NEW", "SN1"}));
    TempDir dir;
    // The list covers the refused rename as well as the successful one, since the observer stays
    // set through both.
    EXPECT_EQ("", tsqlParseFailures(sent, dir.path()));
}

TEST_F(PartsComboServerTest, ACombosRowsAreReplacedInOneTransactionOnTheServer) {
    // Opens the combo's list, changes drink from 1 to 2, adds 1.5 of side and saves. A refused
    // save must leave the dialog open with the server's text in the box, and a successful one
    // closes it.
    auto save = [this](bool refused) {
        ProductComboItemsDialog dialog(L"meal", L"Meal");
        run(dialog, [&] {
            dialog.comboGrid.setValueAt(0, L"Quantity", L"2");
            const int64_t row = dialog.comboGrid.sourceAppendRow(0);
            dialog.comboGrid.setValueAt(row, L"SubProductID", L"side");
            dialog.comboGrid.setValueAt(row, L"Quantity", L"1.5");
            if (refused)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.saveButton);
            EXPECT_EQ(dialog.isClosed(), !refused);
            if (refused) {
                EXPECT_NE(narrow(marlString(driver.lastPrompt()->text.c_str())).find("combo locked"),
                          std::string::npos);
                // Cells set by the program leave the list unmarked: Cancel closes without asking.
                driver.click(&dialog.cancelButton);
            }
        });
    };
    ASSERT_TRUE(odbc.execute(L"CREATE TRIGGER no_combo BEFORE INSERT ON ProductComboItem FOR EACH ROW "
                             L"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'combo locked'"))
        << narrowError();
    save(true);
    // The listing filters on neither product nor isactive, so an old row left behind, even one
    // merely marked inactive, would appear beside the new ones.
    const wchar_t* listing =
        L"SELECT CONCAT(SubProductID, 'x', Quantity) FROM ProductComboItem ORDER BY SubProductID";
    // The refused insert leaves the old row with its old quantity, so neither a removal nor a
    // change made before the insert survives.
    EXPECT_EQ(fetchAllRows(odbc, listing), (Strings{"drinkx1.00"}));
    ASSERT_TRUE(odbc.execute(L"DROP TRIGGER no_combo")) << narrowError();
    save(false);
    // The column has two decimals, so 2 and 1.5 read back as 2.00 and 1.50. A single drink row
    // shows that the old one was replaced, not added to.
    EXPECT_EQ(fetchAllRows(odbc, listing), (Strings{"drinkx2.00", "sidex1.50"}));
    TempDir dir;
    EXPECT_EQ("", tsqlParseFailures(sent, dir.path()));
}

} // namespace
