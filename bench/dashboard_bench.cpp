// "Find IMEI" on the cellular dashboard over 100,000 airtime payments and 50,000 repair orders:
// both lists loaded through the dashboard and painted once at 1280 x 900, against bare SQLite
// running the same statements that the search sent, stepped to the end, plus the same paint.
#include "App_Dashboard_Cellphone.h"
#include "BenchSupport.h"
#include "DatabaseKinds.h"
#include "DrawingContext.h"
#include "SchemaBuilder.h"
#include "SqlParameters.h"
#include "Surface.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlDrawable.h"

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kPayments = 100000;
constexpr int kRepairs = 50000;
constexpr int kWidth = 1280;
constexpr int kHeight = 900;
constexpr int kSearches = 20;

struct Statement {
    std::string sql;
    SqlParameters parameters;
};

void plantRows(sqlite3* db, const char* sql, int count, bool repair) {
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &insert, nullptr);
    for (int i = 0; i < count; ++i) {
        char imei[32];
        std::snprintf(imei, sizeof imei, "35%013d", i * 7919 % 10000000);
        char date[16];
        std::snprintf(date, sizeof date, "2026%02d%02d", 1 + i % 12, 1 + i % 28);
        const std::string uid = std::string(repair ? "r" : "a") + std::to_string(i);
        sqlite3_bind_int(insert, 1, i + 1);
        sqlite3_bind_text(insert, 2, uid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, imei, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, date, -1, SQLITE_TRANSIENT);
        if (repair)
            sqlite3_bind_text(insert, 5, i % 3 == 0 ? "Repaired" : "In Progress", -1, SQLITE_STATIC);
        else if (i % 4 == 0)
            sqlite3_bind_text(insert, 5, "R1", -1, SQLITE_STATIC);
        else
            sqlite3_bind_null(insert, 5);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

bool plant(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        return false;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(
        db, "INSERT INTO Customer (marluid, Name, isActive, locationid) VALUES ('c1','Ann Smith','Y','1')",
        nullptr, nullptr, nullptr);
    plantRows(db,
              "INSERT INTO AirtimePayment (NativeID, marluid, CustomerID, IMEI, Telephone, Description, "
              "EntryDate, ReferenceNumber, PaymentAmount, isActive, locationid) VALUES (?, ?, 'c1', ?, "
              "'5550100', 'Monthly top-up', ?, ?, 25, 'Y', '1')",
              kPayments, false);
    plantRows(db,
              "INSERT INTO RepairOrder (NativeID, marluid, CustomerID, IMEI, Telephone, Description, "
              "EntryDate, RepairStatus, ReturnedToOwner, isActive, locationid) VALUES (?, ?, 'c1', ?, "
              "'5550100', 'Cracked screen', ?, ?, 'N', 'Y', '1')",
              kRepairs, true);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return true;
}

double rawStatements(sqlite3* db, const std::vector<Statement>& statements) {
    const auto start = std::chrono::steady_clock::now();
    for (const Statement& s : statements) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, s.sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return 1e9;
        for (int i = 0; i < s.parameters.count(); ++i) {
            const SqlParameter& p = s.parameters.at(i);
            if (p.isNumber) {
                sqlite3_bind_double(statement, i + 1, p.number);
            } else {
                const std::string text = p.text.toUtf8();
                sqlite3_bind_text(statement, i + 1, text.c_str(), -1, SQLITE_TRANSIENT);
            }
        }
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                sqlite3_column_text(statement, c);
        sqlite3_finalize(statement);
    }
    return secondsSince(start);
}

} // namespace

int main() {
    BenchTempFolder folder("tovi-dashboard-bench");
    const std::string path = folder.path + "/cellular.db";
    marlDatabase database;
    database.setDatabaseType(kDatabaseKindSqlite);
    if (folder.path.empty() || database.open(marlString::fromUtf8(path)) != 1)
        return 1;
    marlApplication::getInstance().setDatabase(&database, nullptr);
    if (createAllTables(&database) != 1)
        return 1;
    database.close();
    if (!plant(path) || database.open(marlString::fromUtf8(path)) != 1)
        return 1;
    database.setLocationId(L"1");

    auto surface = platform::Surface::createImage(kWidth, kHeight);
    platform::DrawingContext context(*surface);
    marlDrawable drawable;
    drawable.getGraphic().attachDC(&context);
    const marlRect top(0, 0, kWidth, kHeight / 2);
    const marlRect bottom(0, kHeight / 2, kWidth, kHeight / 2);

    App_Dashboard_Cellphone dashboard;
    dashboard.airtimeGrid().setBounds(0, 0, kWidth, kHeight / 2);
    dashboard.repairGrid().setBounds(0, kHeight / 2, kWidth, kHeight / 2);
    dashboard.imeiField().setText(L"3500000");
    ActionEvent find;
    find.setSourceId(dashboard.findImeiButton().getId());
    auto paint = [&] {
        dashboard.airtimeGrid().paint(&drawable, top);
        dashboard.repairGrid().paint(&drawable, bottom);
    };
    auto search = [&] {
        dashboard.actionPerformed(find);
        paint();
    };
    search();

    std::vector<Statement> statements;
    database.setStatementObserver([&](const marlString& sql, const SqlParameters& parameters) {
        statements.push_back({sql.toUtf8(), parameters});
    });
    search();
    database.setStatementObserver(nullptr);

    sqlite3* raw = nullptr;
    if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK)
        return 1;
    double searchMean = 0;
    double bareMean = 0;
    for (int i = 0; i < kSearches; ++i) {
        auto start = std::chrono::steady_clock::now();
        search();
        searchMean += secondsSince(start) * 1000.0 / kSearches;
        double rawMs = rawStatements(raw, statements) * 1000.0;
        start = std::chrono::steady_clock::now();
        paint();
        rawMs += secondsSince(start) * 1000.0;
        bareMean += rawMs / kSearches;
    }
    sqlite3_close(raw);
    std::printf("payments listed: %lld\n",
                static_cast<long long>(dashboard.airtimeGrid().sourceGetRowCount()));
    std::printf("repairs listed: %lld\n", static_cast<long long>(dashboard.repairGrid().sourceGetRowCount()));
    std::printf("statements per search: %zu\n", statements.size());
    std::printf("find IMEI mean ms: %.2f\n", searchMean);
    std::printf("bare SQLite and paint mean ms: %.2f\n", bareMean);
    std::printf("find IMEI / bare (goal <= 1.5): %.2f\n", bareMean > 0 ? searchMean / bareMean : 0.0);
    return 0;
}
