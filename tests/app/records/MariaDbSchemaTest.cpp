// The whole schema built through ODBC on a MariaDB server of the test's own, against the same
// schema built on a SQLite file: the same tables with the same columns, and the first floor.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "DatabaseKinds.h"
#include "DatabaseVersionCheck.h"
#include "ReadOnlyCursor.h"
#include "RecordTestDatabase.h"
#include "SchemaBuilder.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlGlobals.h"

namespace {

using Columns = std::map<std::string, std::vector<std::string>>; // table -> column names in order

class MariaDbSchemaTest : public RecordDatabaseTest {
protected:
    static void SetUpTestSuite() {
        server = std::make_unique<MariaDbServer>();
        started = server->start();
    }
    static void TearDownTestSuite() { server.reset(); }

    std::vector<std::vector<std::string>> serverRows(marlDatabase& server, const wchar_t* sql) {
        std::vector<std::vector<std::string>> rows;
        ReadOnlyCursor cursor;
        EXPECT_EQ(1, server.runQuery(cursor, marlString(sql), SqlParameters()))
            << narrow(cursor.getLastError());
        while (cursor.moveNext()) {
            std::vector<std::string> row;
            for (int i = 0; i < cursor.getColumnCount(); ++i)
                row.push_back(narrow(cursor.getColumnValueAt(i)));
            rows.push_back(row);
        }
        return rows;
    }

    static std::unique_ptr<MariaDbServer> server;
    static bool started;
};

std::unique_ptr<MariaDbServer> MariaDbSchemaTest::server;
bool MariaDbSchemaTest::started = false;

TEST_F(MariaDbSchemaTest, TheSchemaOnAServerMatchesTheOneOnAFile) {
    // No server is a failure, never a skip: this is the only check of the schema on a server.
    ASSERT_TRUE(started) << "MariaDB could not be started: " << server->error();
    ASSERT_EQ(1, createAllTables(&db()));
    Columns expected;
    for (const auto& table : query(
             "SELECT name FROM sqlite_master WHERE type='table' AND name<>'sqlite_sequence' AND name NOT IN "
             "(SELECT name FROM pragma_table_list WHERE type IN ('virtual', 'shadow'))")) {
        for (const auto& column : query("PRAGMA table_info(" + table[0] + ")"))
            expected[table[0]].push_back(column[1]);
    }

    marlDatabase mariaDb;
    mariaDb.setDatabaseType(kDatabaseKindOdbc);
    ASSERT_EQ(1, mariaDb.open(marlString::fromUtf8(server->connectionText())));
    marlApplication::getInstance().setDatabase(&mariaDb, nullptr);
    EXPECT_EQ(1, createAllTables(&mariaDb));
    EXPECT_EQ(1, createAllTables(&mariaDb)); // over the built schema: nothing is a failure
    Columns built;
    for (const auto& row :
         serverRows(mariaDb, L"SELECT TABLE_NAME, COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE "
                             L"TABLE_SCHEMA='tovitest' ORDER BY TABLE_NAME, ORDINAL_POSITION"))
        built[row[0]].push_back(row[1]);
    EXPECT_EQ(expected.size(), built.size());
    EXPECT_EQ(expected, built);

    // Widened cipher columns fit the row: the profile takes its longest values.
    EXPECT_EQ(1,
              mariaDb.executeDdl(marlString::fromUtf8(
                  "INSERT INTO BusinessProfile(marluid, companyname, companyaddress, companyaddress2, "
                  "companyemail, "
                  "companywebsite) VALUES('p1', '" +
                  std::string(1068, 'a') + "', '" + std::string(1068, 'b') + "', '" + std::string(1068, 'c') +
                  "', '" + std::string(1068, 'd') + "', '" + std::string(1068, 'e') + "')")));
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"100", "1", "100"}}),
              serverRows(mariaDb, L"SELECT COUNT(*), MIN(Name + 0), MAX(Name + 0) FROM FloorLayoutItem"));

    // The version is found under the table's own name, which a server on Linux tells from its
    // lower-case form.
    ASSERT_EQ(1,
              mariaDb.executeDdl(marlString(
                  L"INSERT INTO DatabaseVersion(marluid, locationid, isactive, VersionNo) VALUES('v1', '1', "
                  L"'Y', '2.46')")));
    {
        MessageRecorder recorder;
        EXPECT_EQ(1, checkDatabaseVersion(appVersionText()));
        EXPECT_TRUE(recorder.messages.empty());
    }
    marlApplication::getInstance().setDatabase(&db(), nullptr);
}

} // namespace
