// The shop the benchmarks build: the program's own tables on a real SQLite file, filled through a
// bare handle in one transaction (saving records one by one would take longer than the figures),
// then opened as the application's database.
#pragma once

#include "BenchSupport.h"
#include "DatabaseKinds.h"
#include "SchemaBuilder.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlInstallation.h"

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// One prepared statement whose values are bound by position, then written row by row.
class BenchRows {
public:
    BenchRows(sqlite3* db, const char* sql) : m_db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "bench: %s\n", sqlite3_errmsg(db));
    }
    ~BenchRows() { sqlite3_finalize(m_statement); }
    BenchRows(const BenchRows&) = delete;
    BenchRows& operator=(const BenchRows&) = delete;

    explicit operator bool() const { return m_statement != nullptr; }
    BenchRows& text(int index, const std::string& value) {
        sqlite3_bind_text(m_statement, index, value.c_str(), -1, SQLITE_TRANSIENT);
        return *this;
    }
    BenchRows& number(int index, double value) {
        sqlite3_bind_double(m_statement, index, value);
        return *this;
    }
    BenchRows& integer(int index, long long value) {
        sqlite3_bind_int64(m_statement, index, value);
        return *this;
    }
    BenchRows& null(int index) {
        sqlite3_bind_null(m_statement, index);
        return *this;
    }
    // Writes the bound row; false, with the engine's message printed, when it is refused.
    bool step() {
        const bool done = m_statement != nullptr && sqlite3_step(m_statement) == SQLITE_DONE;
        if (!done)
            std::fprintf(stderr, "bench: %s\n", sqlite3_errmsg(m_db));
        sqlite3_reset(m_statement);
        return done;
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
};

// A bare handle on the shop's file with one write transaction open; rolled back unless committed.
class BenchShopWriter {
public:
    explicit BenchShopWriter(const std::string& path) {
        if (sqlite3_open(path.c_str(), &m_db) == SQLITE_OK)
            m_open = exec("BEGIN");
    }
    ~BenchShopWriter() {
        if (m_open)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
    BenchShopWriter(const BenchShopWriter&) = delete;
    BenchShopWriter& operator=(const BenchShopWriter&) = delete;

    explicit operator bool() const { return m_open; }
    sqlite3* handle() const { return m_db; }
    bool exec(const char* sql) {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        std::fprintf(stderr, "bench: %s\n", sqlite3_errmsg(m_db));
        return false;
    }
    bool exec(const std::string& sql) { return exec(sql.c_str()); }
    // analyze: the planner's statistics gathered, as on a shop that has run a while.
    bool commit(bool analyze = true) {
        if (!m_open || !exec("COMMIT"))
            return false;
        m_open = false;
        return !analyze || exec("ANALYZE");
    }

private:
    sqlite3* m_db = nullptr;
    bool m_open = false;
};

// Drops the file's search indexes ("<table>_search" with their triggers), so that rows planted
// through a bare handle are not indexed one by one.
inline bool dropSearchIndexes(const std::string& path) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK;
    std::vector<std::string> indexes;
    sqlite3_stmt* names = nullptr;
    ok = ok &&
         sqlite3_prepare_v2(db,
                            "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '%\\_search' "
                            "ESCAPE '\\' AND sql LIKE 'CREATE VIRTUAL TABLE%'",
                            -1, &names, nullptr) == SQLITE_OK;
    while (ok && sqlite3_step(names) == SQLITE_ROW)
        indexes.push_back(reinterpret_cast<const char*>(sqlite3_column_text(names, 0)));
    sqlite3_finalize(names);
    for (const std::string& index : indexes)
        ok = ok &&
             sqlite3_exec(db,
                          ("DROP TRIGGER IF EXISTS " + index + "_insert; DROP TRIGGER IF EXISTS " + index +
                           "_delete; DROP TRIGGER IF EXISTS " + index + "_update; DROP TABLE " + index)
                              .c_str(),
                          nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        std::fprintf(stderr, "bench: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return ok;
}

// Builds every table on a fresh file at path, lets plant fill it through a bare handle, and opens
// it as the application's database. The search indexes are made once over the planted rows.
inline bool openShop(marlDatabase& database, const std::string& path,
                     const std::function<bool(const std::string&)>& plant) {
    database.setDatabaseType(kDatabaseKindSqlite);
    if (path.empty() || database.open(marlString::fromUtf8(path)) != 1)
        return false;
    marlApplication::getInstance().setDatabase(&database, nullptr);
    if (createAllTables(&database) != 1)
        return false;
    database.close();
    return dropSearchIndexes(path) && plant(path) && database.open(marlString::fromUtf8(path)) == 1 &&
           createAllTables(&database) == 1;
}

// An installation in folder (its settings written with their defaults, its log) whose database is
// the file at path with every table built, for benchmarks that save records before planting.
inline bool openInstalledShop(marlDatabase& database, const std::string& folder, const std::string& path) {
    const marlString home = marlString::fromUtf8(folder);
    marlInstallation::getInstance().setSettingsPath(home + L"/ToviSalon.ini");
    marlInstallation::getInstance().ensureDefaults();
    marlApplication::getInstance().initFoldersAndLog(home, home + L"/images", home + L"/ToviSalon.ini");
    database.setDatabaseType(kDatabaseKindSqlite);
    if (folder.empty() || database.open(marlString::fromUtf8(path)) != 1)
        return false;
    marlApplication::getInstance().setDatabase(&database, nullptr);
    return createAllTables(&database) == 1;
}

// Products uidPrefix<n> for n from 0, each with Sku skuOf(n), name namePrefix<n>, one of 5,000
// prices, inventory on hand, and the category when one is given.
struct BenchProducts {
    int count = 0;
    std::string uidPrefix;
    std::string namePrefix;
    std::string (*skuOf)(int) = nullptr;
    std::string categoryId;
    int inventory = 0;
};

inline bool plantProducts(BenchShopWriter& shop, const BenchProducts& products) {
    BenchRows rows(shop.handle(),
                   "INSERT INTO Product(marluid, locationid, isactive, Sku, Name, Price, CategoryID, "
                   "IsServiceProduct, IsRentalProduct, IsSerialized, IsTaxExempt, CurrentInventory) "
                   "VALUES(?, '1', 'Y', ?, ?, ?, ?, 'N', 'N', 'N', 'N', ?)");
    bool ok = static_cast<bool>(rows);
    for (int i = 0; i < products.count && ok; ++i) {
        rows.text(1, products.uidPrefix + std::to_string(i))
            .text(2, products.skuOf(i))
            .text(3, products.namePrefix + std::to_string(i))
            .number(4, 1.0 + (i % 5000) / 100.0)
            .integer(6, products.inventory);
        if (products.categoryId.empty())
            rows.null(5);
        else
            rows.text(5, products.categoryId);
        ok = rows.step();
    }
    return ok;
}

// The order history the reports read: products prod<n> ("Product <n>", price 5) and orders
// order<n> of customer "cust" (one in twenty New, one Voided, the rest Settled) on day n of 2023
// and 2024 in turn, each with its lines (one in ten a return); locations "1" and "2" alternate.
// With employees, every line has one of emp0.. and a commission rate. In day order, the orders
// fill the days one after another, as a shop's rows are written day by day.
struct BenchOrderHistory {
    int orders = 0;
    int linesPerOrder = 0;
    int products = 0;
    int days = 0;
    int employees = 0;
    bool inDayOrder = false;
};

inline bool plantOrderHistory(BenchShopWriter& shop, const BenchOrderHistory& history) {
    BenchRows product(
        shop.handle(),
        "INSERT INTO Product(marluid, Name, Price, locationid, isactive) VALUES(?, ?, 5, ?, 'Y')");
    bool ok = static_cast<bool>(product);
    for (int p = 0; p < history.products && ok; ++p)
        ok = product.text(1, "prod" + std::to_string(p))
                 .text(2, "Product " + std::to_string(p))
                 .text(3, p % 2 ? "2" : "1")
                 .step();
    BenchRows header(shop.handle(), "INSERT INTO OrderHeader(marluid, CustomerID, OrderStatus, locationid, "
                                    "isactive, lastupdatedate) VALUES(?, 'cust', ?, ?, 'Y', ?)");
    const bool staffed = history.employees > 0;
    BenchRows line(shop.handle(),
                   staffed ? "INSERT INTO OrderDetail(marluid, OrderID, ProductID, CustomerID, ItemType, "
                             "OrderQuantity, UnitPrice, AddOnsPricePerUnit, DiscountRate, Tax1Amount, "
                             "Tax2Amount, Tax3Amount, locationid, isactive, lastupdatedate, EmployeeID, "
                             "CommissionRate) VALUES(?, ?, ?, 'cust', ?, ?, ?, 0.25, ?, ?, 0, 0, ?, 'Y', ?, "
                             "?, ?)"
                           : "INSERT INTO OrderDetail(marluid, OrderID, ProductID, CustomerID, ItemType, "
                             "OrderQuantity, UnitPrice, AddOnsPricePerUnit, DiscountRate, Tax1Amount, "
                             "Tax2Amount, Tax3Amount, locationid, isactive, lastupdatedate) VALUES(?, ?, ?, "
                             "'cust', ?, ?, ?, 0.25, ?, ?, 0, 0, ?, 'Y', ?)");
    ok = ok && header && line;
    for (int o = 0; o < history.orders && ok; ++o) {
        const std::string id = "order" + std::to_string(o);
        const int dayNumber =
            history.inDayOrder ? static_cast<int>(static_cast<long long>(o) * history.days / history.orders)
                               : o % history.days;
        const std::string day = dayOf2023Or2024(dayNumber);
        const char* location = o % 2 ? "2" : "1";
        const int kind = o % 20;
        ok = header.text(1, id)
                 .text(2, kind == 0   ? "New"
                          : kind == 1 ? "Voided"
                                      : "Settled")
                 .text(3, location)
                 .text(4, day)
                 .step();
        for (int l = 0; l < history.linesPerOrder && ok; ++l) {
            const int n = o * history.linesPerOrder + l;
            line.text(1, "line" + std::to_string(n))
                .text(2, id)
                .text(3, "prod" + std::to_string((n * 7) % history.products))
                .text(4, n % 10 == 0 ? "RETURN" : "SALE")
                .number(5, 1 + n % 3)
                .number(6, 1.99 + n % 50)
                .number(7, n % 4 == 0 ? 10 : 0)
                .number(8, 0.16 + (n % 5) * 0.01)
                .text(9, location)
                .text(10, day);
            if (staffed)
                line.text(11, "emp" + std::to_string(n % history.employees)).number(12, n % 3 == 0 ? 0 : 5);
            ok = line.step();
        }
    }
    return ok;
}
