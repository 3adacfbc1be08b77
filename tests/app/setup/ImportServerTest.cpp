// The import's one transaction on a MariaDB server of the suite's own, over unixODBC.
#include <memory>

#include "CustomerRecord.h"
#include "DataTestSupport.h"
#include "DatabaseKinds.h"
#include "ImportFixture.h"
#include "ODBCConnection.h"
#include "marlApplication.h"
#include "marlDatabase.h"

namespace {

using platform::MessageBoxAnswer;

// Runs the customer import against a MariaDB server whose trigger refuses one row, and checks that
// nothing of that import stays behind. One server is started for the suite and kept in statics,
// while each test opens its own connections to it. The import works through a local database
// handed to the application, and a separate ODBC connection prepares the table and reads the
// outcome.
class ImportServerTest : public ImportTest {
protected:
    static void SetUpTestSuite() {
        server = std::make_unique<MariaDbServer>();
        started = server->start();
    }
    static void TearDownTestSuite() { server.reset(); }
    void TearDown() override {
        // The test hands the application a pointer to a local marlDatabase, which is already
        // destroyed when TearDown runs. The fixture's own database has to be put back before the
        // base class tears down.
        marlApplication::getInstance().setDatabase(&db(), nullptr);
        ImportTest::TearDown();
    }

    inline static std::unique_ptr<MariaDbServer> server;
    inline static bool started = false;
};

TEST_F(ImportServerTest, AStatementTheServerRefusesUndoesTheWholeImport) {
    // No server is a failure, never a skip: this is the check of the import's transaction on a server.
    ASSERT_TRUE(started) << "MariaDB could not be started: " << server->error();
    const marlString text = marlString::fromUtf8(server->connectionText());
    ODBCConnection odbc;
    ASSERT_TRUE(odbc.connect(text));
    odbc.execute(marlString(L"DROP TABLE IF EXISTS Customer"));
    marlDatabase serverDb;
    serverDb.setDatabaseType(kDatabaseKindOdbc);
    ASSERT_EQ(1, serverDb.open(text));
    ASSERT_EQ(1, CustomerRecord::defineTable(&serverDb));
    // The refused row is the second of three, so Ann is already inserted when the server raises
    // the error. A trigger that refused the first row would leave nothing to undo.
    ASSERT_TRUE(odbc.execute(
        marlString(L"CREATE TRIGGER refuse BEFORE INSERT ON Customer FOR EACH ROW BEGIN IF NEW.FirstName = "
                   L"'Bad' THEN SIGNAL "
                   L"SQLSTATE '45000' SET MESSAGE_TEXT = 'customer refused by rule'; END IF; END")));
    marlApplication::getInstance().setDatabase(&serverDb, nullptr);

    const std::string path = writeCsv("customers.csv", {{"f", "l", "a1", "a2"},
                                                        {"Ann", "Lee", "1 Elm", "Town"},
                                                        {"Bad", "Row", "2 Elm", "Town"},
                                                        {"Bob", "Ray", "3 Elm", "Town"}});
    const std::map<std::wstring, Mapping> mapping = {
        {L"FIRST NAME", {1}}, {L"LAST NAME", {2}}, {L"ADDRESS LINE 1", {3}}, {L"ADDRESS LINE 2", {4}}};
    DataImportDialog dialog;
    run(dialog, [&] {
        chooseType(dialog, L"CUSTOMERS");
        chooseFile(dialog, path);
        dialog.fieldCount.setText(L"4");
        driver.click(&dialog.excludeHeader);
        map(dialog, mapping);
        driver.click(&dialog.previewButton);
        // Both answers are queued before the click, because the boxes open while the click is
        // still being handled: first the question, then the error text.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.importButton);
        EXPECT_FALSE(dialog.isClosed());
        dialog.closeWindow();
    });
    const auto boxes = boxTexts();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[1].find(L"customer refused by rule"), std::wstring::npos) << narrow(marlString(boxes[1]));
    // Ann's insert would make this 1 if it had outlived the failure.
    EXPECT_EQ(fetchAllRows(odbc, marlString(L"SELECT count(*) FROM Customer")),
              std::vector<std::string>{"0"});

    // Without the refused row the same import stores both rows.
    ASSERT_TRUE(odbc.execute(marlString(L"DROP TRIGGER refuse")));
    platform::headless::clearShownPrompts();
    EXPECT_EQ(importFile(L"CUSTOMERS", path, 4, mapping), L"Import completed\nImported 3 of 3 records");
    EXPECT_EQ(fetchAllRows(odbc, marlString(L"SELECT FirstName FROM Customer ORDER BY FirstName")),
              (std::vector<std::string>{"Ann", "Bad", "Bob"}));
}

} // namespace
