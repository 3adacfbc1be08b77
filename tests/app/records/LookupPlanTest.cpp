// The query plan of every look-up the record layer sends, on a built schema: each keyed look-up is
// answered by an index, on a SQLite file and on a MariaDB server of the suite's own. The look-ups
// are recorded as the records send them (the key of every table, the finders by Sku, name, user
// name and number, an order with its lines and add-ons), then explained with their own values.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "CategoryRecord.h"
#include "CustomerRecord.h"
#include "EmployeeRecord.h"
#include "MariaDbRecordTest.h"
#include "OrderHeaderRecord.h"
#include "ProductRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "RecordTestDatabase.h"
#include "RecordsetHandle.h"
#include "SchemaBuilder.h"
#include "SqlParameters.h"
#include "marlApplication.h"

namespace {

struct Sent {
    std::string sql;
    SqlParameters values;
};

// The single-row tables of the database itself, read whole, never by key.
bool isProfileTable(const marlString& table) {
    return table.equalsIgnoreCaseChars(L"BusinessProfile") ||
           table.equalsIgnoreCaseChars(L"BusinessLocation") ||
           table.equalsIgnoreCaseChars(L"sqlite_sequence");
}

// Runs the record layer's look-ups on the application's database and returns the SELECTs they
// sent that compare a key.
std::vector<Sent> recordLookups(marlDatabase& database, const std::vector<marlString>& tables) {
    std::vector<Sent> sent;
    database.setStatementObserver([&sent](const marlString& sql, const SqlParameters& values) {
        const std::string text = sql.toUtf8();
        // The records' own reads; the database's reads of its schema are not look-ups of rows.
        if ((text.rfind("SELECT", 0) == 0 || text.rfind("select", 0) == 0) &&
            text.find(" WHERE ") != std::string::npos && text.find("sqlite_master") == std::string::npos)
            sent.push_back({text, values});
    });
    for (const marlString& table : tables) {
        if (isProfileTable(table))
            continue;
        for (RecordScope scope : {RecordScope::Location, RecordScope::Shared}) {
            RecordsetHandle recordset(&database);
            RecordStore::openMatching(recordset, table, scope,
                                      {ColumnValuePair(marlString(L"marluid"), L"O1")});
        }
    }
    ProductRecord product;
    product.loadBySku(L"SKU1");
    product.loadByName(L"Apples");
    product.loadByImportedProductId(L"imp1");
    std::vector<ProductRecord> products;
    ProductRecord::loadManyByUid({marlString(L"p1"), marlString(L"P2")}, products);
    CustomerRecord customer;
    int64_t count = 0;
    customer.loadByName(L"Ann Lee", count);
    EmployeeRecord employee;
    employee.loadByUserName(L"clerk");
    CategoryRecord category;
    category.loadByNameAndType(L"System", L"STOCK");
    OrderHeaderRecord order;
    order.loadByUid(L"O1");
    order.loadByNativeId(L"1");
    database.setStatementObserver(nullptr);
    return sent;
}

class LookupPlanTest : public RecordDatabaseTest {};

TEST_F(LookupPlanTest, EveryKeyedLookUpOnAFileSearchesAnIndex) {
    ASSERT_EQ(1, createAllTables(&db()));
    // A row in the order's tables, so that the order's lines and add-ons are read as well.
    execute("INSERT INTO OrderHeader(marluid, locationid, isactive) VALUES('o1', '1', 'Y')");
    std::vector<marlString> tables;
    db().getTableNames(tables);
    const std::vector<Sent> sent = recordLookups(db(), tables);
    ASSERT_GT(sent.size(), 100u);
    sqlite3* file = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(databasePath().c_str(), &file));
    for (const Sent& statement : sent) {
        SCOPED_TRACE(statement.sql);
        sqlite3_stmt* plan = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(file, ("EXPLAIN QUERY PLAN " + statement.sql).c_str(), -1,
                                                &plan, nullptr))
            << sqlite3_errmsg(file);
        for (int i = 0; i < statement.values.count(); ++i) {
            const SqlParameter& value = statement.values.at(i);
            if (value.isNumber)
                sqlite3_bind_double(plan, i + 1, value.number);
            else
                sqlite3_bind_text(plan, i + 1, value.text.toUtf8().c_str(), -1, SQLITE_TRANSIENT);
        }
        while (sqlite3_step(plan) == SQLITE_ROW) {
            const std::string step = reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
            EXPECT_NE(step.rfind("SCAN ", 0), 0u) << step;
        }
        sqlite3_finalize(plan);
    }
    sqlite3_close(file);
}

class LookupPlanServerTest : public MariaDbRecordTest {};

TEST_F(LookupPlanServerTest, EveryKeyedLookUpOnTheServerHasAnIndexToUse) {
    ASSERT_NO_FATAL_FAILURE(connectToServer());
    ASSERT_NO_FATAL_FAILURE(openServerDatabase());
    installServerDatabase();
    ASSERT_EQ(1, createAllTables(serverDb.get()));
    // Rows in every table: the server answers a look-up in an empty table without any plan.
    std::vector<marlString> tables;
    {
        ReadOnlyCursor names;
        ASSERT_TRUE(serverDb->runQuery(
            names, L"SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_SCHEMA = DATABASE()",
            SqlParameters()));
        while (names.moveNext())
            tables.push_back(names.getColumnValueAt(0));
    }
    for (const marlString& table : tables)
        ASSERT_TRUE(odbc.execute(L"INSERT INTO " + table +
                                 L"(marluid, locationid, isactive) VALUES('o1', '1', 'Y'), ('o2', '1', 'Y')"))
            << table.toUtf8();
    const std::vector<Sent> sent = recordLookups(*serverDb, tables);
    ASSERT_GT(sent.size(), 100u);
    for (const Sent& statement : sent) {
        SCOPED_TRACE(statement.sql);
        ReadOnlyCursor plan;
        ASSERT_TRUE(
            serverDb->runQuery(plan, L"EXPLAIN " + marlString::fromUtf8(statement.sql), statement.values));
        int rows = 0;
        while (plan.moveNext()) {
            ++rows;
            // A keyed look-up that no index could serve reads the whole table with no key to try;
            // a function on the column leaves it none.
            const marlString keys = plan.getColumnValue(marlString(L"possible_keys"));
            EXPECT_FALSE(keys.isEmpty() || keys.equalsIgnoreCaseChars(L"NULL"))
                << plan.getColumnValue(marlString(L"table")).toUtf8() << " "
                << plan.getColumnValue(marlString(L"type")).toUtf8() << " "
                << plan.getColumnValue(marlString(L"Extra")).toUtf8();
        }
        EXPECT_GT(rows, 0);
    }
    closeServerDatabase();
}

} // namespace
