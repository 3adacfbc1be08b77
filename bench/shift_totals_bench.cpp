// The three totals queries of a shift closing over a year of takings (146,000 payments, 20,000
// refunds, 10,000 expenses; 8 employees, 2 locations), for a shift opened this morning; the floor
// is the same statements prepared on the raw SQLite handle. A close blocks the cashier's screen,
// so the milliseconds per close are what the cashier waits.
#include "DatabaseKinds.h"
#include "ExpenseRecord.h"
#include "OrderHeaderRecord.h"
#include "OrderPaymentRecord.h"
#include "RefundRecord.h"
#include "ShiftTotals.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlInstallation.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

const int kPayments = benchSize(146000, 2000);
const int kRefunds = benchSize(20000, 200);
const int kExpenses = benchSize(10000, 100);
const int kDays = benchSize(365, 30);
const int kCloses = benchSize(20, 2);
const char* const kMethods[] = {"Cash", "Visa", "Check", "Gift Card"};
// The last day of the year, with the shift opened at eight.
const std::string kShiftStart = "20261231080000000";
// As long as the 17-digit stamps of stampOf, so comparing them as text gives their order in time.
// This end lies after every row.
const std::string kPeriodEnd = "22001231235959999";

// Set by the two benchmarks and read by main after they have run; zero means that one of them was
// left out or skipped.
double g_layerSeconds = 0;
double g_rawSeconds = 0;

// Row i falls on day i % kDays. With 365 days, day 100 gives month 1 + 3 and day 1 + 16: 20260417.
// The computed day of the month stops at 28, so only the last day, named outright, is 20261231,
// the date of the measured shift.
std::string dayOf(int i) {
    const int day = i % kDays;
    char text[16];
    std::snprintf(text, sizeof text, "2026%02d%02d", 1 + day / 31 % 12, 1 + day % 28);
    return day == kDays - 1 ? std::string("20261231") : std::string(text);
}

// Hours run from 06 to 19, followed by minute, second and three zeros. With 365 days, row 364 gets
// 20261231060406000, before the shift opens at eight, so the last day also has rows outside the
// period.
std::string stampOf(const std::string& day, int i) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d000", 6 + i % 14, i % 60, (i / 60) % 60);
    return day + text;
}

std::string employeeOf(int i) {
    return "E" + std::to_string(i % 8);
}

bool fill(sqlite3* db) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    struct Fill {
        const char* sql;
        int rows;
    };
    // The three statements take the same seven values in the same order: id, location, day, stamp,
    // amount, method, employee. One loop can therefore fill all the tables, and a statement added
    // here must keep that order.
    const Fill fills[] = {
        {"INSERT INTO OrderPayment (marluid, locationid, isactive, PaymentDate, updatedatetime, "
         "PaymentAmount, "
         "PaymentMethodName, EmployeeID) VALUES (?, ?, 'Y', ?, ?, ?, ?, ?)",
         kPayments},
        {"INSERT INTO Refund (marluid, locationid, isactive, RefundDate, updatedatetime, RefundAmount, "
         "PaymentType, EmployeeID) VALUES (?, ?, 'Y', ?, ?, ?, ?, ?)",
         kRefunds},
        {"INSERT INTO Expense (marluid, locationid, isactive, lastupdatedate, updatedatetime, PaymentAmount, "
         "PaymentType, PaidByID) VALUES (?, ?, 'Y', ?, ?, ?, ?, ?)",
         kExpenses},
    };
    // Goes in front of the row number in the id, so that ids differ between tables: refund row 5
    // is 1-5.
    int table = 0;
    for (const Fill& f : fills) {
        sqlite3_stmt* insert = nullptr;
        if (sqlite3_prepare_v2(db, f.sql, -1, &insert, nullptr) != SQLITE_OK)
            return false;
        for (int i = 0; i < f.rows; ++i) {
            const std::string uid = std::to_string(table) + "-" + std::to_string(i);
            const std::string day = dayOf(i);
            const std::string stamp = stampOf(day, i);
            const std::string employee = employeeOf(i);
            sqlite3_bind_text(insert, 1, uid.c_str(), -1, SQLITE_TRANSIENT);
            // The cycles of 2, 4 and 8 move together: employee E3 gets the rows with i % 8 == 3,
            // and these all have location 2 and Gift Card. Row 3 is one of them, with the amount
            // 8.
            sqlite3_bind_text(insert, 2, i % 2 ? "2" : "1", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 3, day.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, stamp.c_str(), -1, SQLITE_TRANSIENT);
            // Whole amounts from 5 to 101 add up exactly in a double, whatever the order of the
            // rows, so the two totals can be compared with != in main.
            sqlite3_bind_double(insert, 5, 5.0 + i % 97);
            sqlite3_bind_text(insert, 6, kMethods[i % 4], -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 7, employee.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(insert) != SQLITE_DONE) {
                sqlite3_finalize(insert);
                return false;
            }
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        ++table;
    }
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool prepareDatabase(const std::string& path) {
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindSqlite);
    if (!db.open(marlString::fromUtf8(path)))
        return false;
    // The payments and refunds are counted unless their sale was voided.
    OrderHeaderRecord::defineTables(&db);
    OrderPaymentRecord::defineTable(&db);
    RefundRecord::defineTable(&db);
    ExpenseRecord::defineTable(&db);
    return fill(static_cast<sqlite3*>(db.getNativeHandle()));
}

double g_checkLayer = 0;
double g_checkRaw = 0;

void BM_ShiftTotals(benchmark::State& state) {
    BenchTempFolder dir("tovi-shift-bench");
    // The path is set before the defaults are ensured, so that this step works with the settings
    // file in the temporary folder.
    marlInstallation::getInstance().setSettingsPath(marlString::fromUtf8(dir.path + "/ToviSalon.ini"));
    marlInstallation::getInstance().ensureDefaults();
    const std::string path = dir.path + "/shift.db";
    if (dir.path.empty() || !prepareDatabase(path)) {
        state.SkipWithError("cannot prepare the database");
        return;
    }
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindSqlite);
    db.open(marlString::fromUtf8(path));
    marlApplication::getInstance().setDatabase(&db, nullptr);
    const marlString start = marlString::fromUtf8(kShiftStart);
    const marlString end = marlString::fromUtf8(kPeriodEnd);
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        double check = 0;
        for (int close = 0; close < kCloses; ++close) {
            for (const auto& pair : sumPaymentsByMethodForPeriod(start, end, L"", L"E3"))
                check += pair.second;
            check += sumRefundsForPeriod(start, end, L"", L"E3");
            check += sumExpensesForPeriod(start, end, L"", L"E3");
        }
        // Assigned, not added up: the benchmark is registered with one iteration, so this is the
        // time of kCloses closes, by which main divides.
        g_layerSeconds = secondsSince(began);
        g_checkLayer = check;
    }
    // db is local, so the application must let go of it before the function ends.
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
}

void BM_RawSqlite(benchmark::State& state) {
    BenchTempFolder dir("tovi-shift-bench");
    const std::string path = dir.path + "/raw.db";
    if (dir.path.empty() || !prepareDatabase(path)) {
        state.SkipWithError("cannot prepare the database");
        return;
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The layer's own statements and values, at the location the layer reads.
    const marlString start = marlString::fromUtf8(kShiftStart);
    const marlString end = marlString::fromUtf8(kPeriodEnd);
    // Each entry is the SQL text with its values as UTF-8 strings, built once outside the clock,
    // so the raw loop does not pay for building the queries.
    std::vector<std::pair<std::string, std::vector<std::string>>> statements;
    for (ShiftTotalsKind kind :
         {ShiftTotalsKind::PaymentsByMethod, ShiftTotalsKind::Refunds, ShiftTotalsKind::Expenses}) {
        const ShiftTotalsQuery query = buildShiftTotalsQuery(kind, start, end, L"", L"E3");
        std::vector<std::string> values;
        for (int n = 0; n < query.values.count(); ++n)
            values.push_back(query.values.at(n).text.toUtf8());
        statements.emplace_back(query.sql.toUtf8(), values);
    }
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        double check = 0;
        for (int close = 0; close < kCloses; ++close) {
            for (const auto& [sql, values] : statements) {
                sqlite3_stmt* s = nullptr;
                // Prepared and finalized for every close inside the clock, so the floor includes
                // the cost of parsing and planning.
                sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
                for (size_t n = 0; n < values.size(); ++n)
                    sqlite3_bind_text(s, static_cast<int>(n) + 1, values[n].c_str(), -1, SQLITE_STATIC);
                // The amount is taken from the last column, so a query may have others in front of
                // it, such as the method of a grouped total.
                const int column = sqlite3_column_count(s) - 1;
                while (sqlite3_step(s) == SQLITE_ROW)
                    check += sqlite3_column_double(s, column);
                sqlite3_finalize(s);
            }
        }
        g_rawSeconds = secondsSince(began);
        g_checkRaw = check;
    }
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_ShiftTotals)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawSqlite)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Both must have run, as the ratio divides one by the other; a filter that leaves one out
    // prints nothing here. For example, 0.2 seconds over 20 closes is 10 ms per close.
    if (g_layerSeconds > 0 && g_rawSeconds > 0) {
        // A difference means the two sides did not add up the same amounts, so their times are not
        // comparable. It is reported, but the exit code stays 0.
        if (g_checkLayer != g_checkRaw)
            std::printf("the totals differ: %.2f against %.2f\n", g_checkLayer, g_checkRaw);
        std::printf("shift totals ms per close: %.3f\n", 1000.0 * g_layerSeconds / kCloses);
        std::printf("raw SQLite ms per close: %.3f\n", 1000.0 * g_rawSeconds / kCloses);
        std::printf("shift totals / raw SQLite: %.2f\n", g_layerSeconds / g_rawSeconds);
    }
    return 0;
}
