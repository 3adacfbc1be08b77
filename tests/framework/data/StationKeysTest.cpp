// Stations whose clocks and insert counters agree: processes forked from one that has made a key,
// each with the same stopped clock and the counter it inherited, insert side by side into one
// database, a SQLite file and a MariaDB server. Every row lands under a key of its own that still
// begins with the moment it was made.
#include "DataTestSupport.h"
#include "DatabaseKinds.h"
#include "ODBCConnection.h"
#include "TestProcess.h"
#include "TestWallClock.h"
#include "marlDatabase.h"
#include "marlRowKey.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kStations = 8;
constexpr int kRowsEach = 100;
// The stopped clock's moment as a key begins.
const char* const kStamp = "20261228214100000";

using Opener = std::function<std::unique_ptr<marlDatabase>()>;

int insertTicket(marlDatabase& db, std::string& error) {
    const std::vector<ColumnValuePair> values = {{marlString(L"Name"), marlString(L"sale")}};
    marlString uid, native;
    if (db.insertRow(marlString(L"Ticket"), values, uid, native) == 1)
        return 1;
    marlString text;
    db.getLastError(text);
    error = text.toUtf8();
    return 0;
}

// The parent makes its key first, so that every station inherits its counter and its station part.
// The stations' exit codes, 0 when every row was stored.
std::vector<int> insertFromStationsWithEqualClocksAndCounters(marlDatabase& parent, const Opener& open) {
    TestWallClock clock;
    TestWallClock::setLocal(2026, 12, 28, 21, 41);
    std::string error;
    if (insertTicket(parent, error) != 1) {
        ADD_FAILURE() << error;
        return {};
    }
    return testsupport::runInForkedProcesses(kStations, [&open](int station) {
        std::unique_ptr<marlDatabase> db = open();
        if (db == nullptr)
            return 2;
        for (int n = 0; n < kRowsEach; ++n) {
            std::string failure;
            if (insertTicket(*db, failure) != 1) {
                std::fprintf(stderr, "station %d row %d: %s\n", station, n, failure.c_str());
                return 1;
            }
        }
        return 0;
    });
}

// Every row counted once under its own key, each the stopped moment, a station part and a counter.
std::vector<std::string> expectedCounts() {
    const std::string rows = std::to_string(1 + kStations * kRowsEach);
    return {rows + "|" + rows + "|" + rows + "|" + std::to_string(kStations + 1)};
}
std::string countsQuery() {
    return std::string("SELECT COUNT(*), COUNT(DISTINCT marluid), SUM(CASE WHEN marluid LIKE '") + kStamp +
           "%' AND LENGTH(marluid) <= 40 THEN 1 ELSE 0 END), COUNT(DISTINCT SUBSTR(marluid, 18, " +
           std::to_string(kRowKeyStationDigits) + ")) FROM Ticket";
}

TEST(StationKeysTest, StationsOnOneSqliteFileWithEqualClocksAndCountersMakeKeysOfTheirOwn) {
    TempDir dir;
    const marlString path = dir.wfile("stations.db");
    const Opener open = [path] {
        auto db = std::make_unique<marlDatabase>();
        db->setDatabaseType(kDatabaseKindSqlite);
        return db->open(path) == 1 ? std::move(db) : nullptr;
    };
    std::unique_ptr<marlDatabase> parent = open();
    ASSERT_NE(parent, nullptr);
    ASSERT_EQ(parent->createTable(marlString(L"Ticket")), 1);
    ASSERT_EQ(parent->addColumn(marlString(L"Ticket"), marlString(L"Name"), marlString(L"varchar"), 80, 50, 0,
                                0, 0, 0, 0, marlString()),
              1);
    EXPECT_EQ(insertFromStationsWithEqualClocksAndCounters(*parent, open), std::vector<int>(kStations, 0));
    EXPECT_EQ(dumpSqliteRows(path.toUtf8(), countsQuery()), expectedCounts());
}

TEST(StationKeysTest, StationsOnOneMariaDbServerWithEqualClocksAndCountersMakeKeysOfTheirOwn) {
    MariaDbServer server;
    // No server is a failure, never a skip.
    ASSERT_TRUE(server.start()) << "MariaDB could not be started: " << server.error();
    const marlString text = marlString::fromUtf8(server.connectionText());
    const Opener open = [text] {
        auto db = std::make_unique<marlDatabase>();
        db->setDatabaseType(kDatabaseKindOdbc);
        return db->open(text) == 1 ? std::move(db) : nullptr;
    };
    std::unique_ptr<marlDatabase> parent = open();
    ASSERT_NE(parent, nullptr);
    ASSERT_EQ(parent->createTable(marlString(L"Ticket")), 1);
    ASSERT_EQ(parent->addColumn(marlString(L"Ticket"), marlString(L"Name"), marlString(L"varchar"), 80, 50, 0,
                                0, 0, 0, 0, marlString()),
              1);
    EXPECT_EQ(insertFromStationsWithEqualClocksAndCounters(*parent, open), std::vector<int>(kStations, 0));
    ODBCConnection odbc;
    ASSERT_TRUE(odbc.connect(text));
    EXPECT_EQ(fetchAllRows(odbc, marlString::fromUtf8(countsQuery())), expectedCounts());
}

} // namespace
