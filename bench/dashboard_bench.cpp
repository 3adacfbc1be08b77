// "Find IMEI" on the cellular dashboard over 100,000 airtime payments and 50,000 repair orders:
// both lists loaded through the dashboard and painted once at 1280 x 900, against bare SQLite
// running the same statements that the search sent, stepped to the end, plus the same paint.
// Then a day change on the gas station's day book over a year of 200 rows a day in each of its
// seven tables: the seven loads and one paint, against the same seven statements run bare plus
// the same paint.
#include "App_Dashboard_Cellphone.h"
#include "App_Dashboard_Gas.h"
#include "BenchCanvas.h"
#include "BenchShop.h"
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

const int kPayments = benchSize(100000, 1000);
const int kRepairs = benchSize(50000, 500);
constexpr int kWidth = 1280;
constexpr int kHeight = 900;
const int kSearches = benchSize(20, 2);

// One recorded statement. The observer is only lent its arguments, so the text and values are
// stored here for the bare run.
struct Statement {
    std::string sql;
    SqlParameters parameters;
};

// Serves both tables, so the two inserts must keep the same five placeholders: number, uid, IMEI,
// entry date, and one value that depends on the table. The caller holds the transaction open.
void plantRows(sqlite3* db, const char* sql, int count, bool repair) {
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &insert, nullptr);
    for (int i = 0; i < count; ++i) {
        char imei[32];
        // Multiplying by a prime that shares no factor with 10,000,000 scatters the numbers
        // without repeats. Row 1 gives "350000000007919". The product must fit an int, which holds
        // up to about 271,000 rows.
        std::snprintf(imei, sizeof imei, "35%013d", i * 7919 % 10000000);
        char date[16];
        // Row 30 gives "20260703": 30 % 12 is 6, so month 7, and 30 % 28 is 2, so day 3.
        std::snprintf(date, sizeof date, "2026%02d%02d", 1 + i % 12, 1 + i % 28);
        const std::string uid = std::string(repair ? "r" : "a") + std::to_string(i);
        sqlite3_bind_int(insert, 1, i + 1);
        sqlite3_bind_text(insert, 2, uid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, imei, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, date, -1, SQLITE_TRANSIENT);
        // The fifth value is the status of a repair, "Repaired" for one in three, or the reference
        // number of a payment, set for one in four. The explicit null matters: bindings survive a
        // reset, so an earlier "R1" would otherwise carry over to the next rows. SQLITE_STATIC
        // suits literals, which live as long as the program.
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
    // The single customer to whom all the payments and repairs belong.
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

// Seconds taken to prepare, bind, step to the end and finalize all the statements in order. One
// that does not prepare ends the run with 1e9, a figure that stands out in the printed bare time.
double rawStatements(sqlite3* db, const std::vector<Statement>& statements) {
    const auto start = std::chrono::steady_clock::now();
    for (const Statement& s : statements) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, s.sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return 1e9;
        for (int i = 0; i < s.parameters.count(); ++i) {
            const SqlParameter& p = s.parameters.at(i);
            if (p.isNumber) {
                // SQLite counts placeholders from 1 and SqlParameters counts from 0, hence i + 1.
                sqlite3_bind_double(statement, i + 1, p.number);
            } else {
                const std::string text = p.text.toUtf8();
                // The string ends with this block, before the first step, so SQLite must copy it.
                sqlite3_bind_text(statement, i + 1, text.c_str(), -1, SQLITE_TRANSIENT);
            }
        }
        // Each column is read as text, so that the bare run also pays for fetching the values and
        // not just for finding the rows.
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                sqlite3_column_text(statement, c);
        sqlite3_finalize(statement);
    }
    return secondsSince(start);
}

const int kGasDays = benchSize(365, 20);
const int kGasRowsPerDay = benchSize(200, 20);
const int kDayChanges = benchSize(20, 2);

// A year of days: 2025-01-01 onwards, as stored.
std::vector<std::string> gasDays() {
    std::vector<std::string> days;
    int year = 2025;
    int month = 1;
    int day = 1;
    // February has 28 days, which holds for the 365 days of 2025. A longer run that reached 2028
    // would need its leap day.
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int i = 0; i < kGasDays; ++i) {
        char text[48];
        std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
        days.push_back(text);
        // After 31 January the day becomes 32, so it returns to 1 and the month moves to 2. After
        // December the year moves on as well.
        if (++day > kMonthDays[month - 1]) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    return days;
}

bool plantGas(const std::string& path, const std::vector<std::string>& days) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        return false;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    static constexpr const char* kGrades[] = {"001", "002", "003", "004"};
    // Four fuel types, mapped to the grades "001" to "004". The fuel sales and purchases below
    // store these grade codes in FuelTypeID, not the uids "g0" to "g3".
    for (int g = 0; g < 4; ++g) {
        const std::string sql =
            "INSERT INTO FuelType (marluid, Name, MappedFuelGradeID, IsActive, locationid) "
            "VALUES ('g" +
            std::to_string(g) + "','Grade " + std::to_string(g) + "','" + kGrades[g] + "','Y','1')";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    // Each table: its date column and three more values (a group, two numbers).
    struct Table {
        const char* sql;
        // How many different keys a day's rows go round. With 200 rows and 60 groups, K0 to K19
        // come up four times a day and K20 to K59 three times.
        int groups;
    };
    // The order counts: the loop below picks keys and value types by position, the first two
    // tables being fuel and numbers 4 and 5 taking a name. Moving a table means changing those
    // tests.
    static constexpr Table kTables[] = {
        {"INSERT INTO FuelSale (marluid, EntryDate, FuelTypeID, Gallons, Amount, isActive, locationid) "
         "VALUES (?, ?, ?, ?, ?, 'Y', '1')",
         4},
        {"INSERT INTO FuelPurchase (marluid, InvoiceDate, FuelTypeID, Volume, TotalCostPerGallon, isActive, "
         "locationid) VALUES (?, ?, ?, ?, ?, 'Y', '1')",
         4},
        {"INSERT INTO GasStationStoreSale (marluid, EntryDate, POSCode, Quantity, Amount, isActive, "
         "locationid) VALUES (?, ?, ?, ?, ?, 'Y', '1')",
         60},
        {"INSERT INTO GasStationStorePurchase (marluid, InvoiceDate, POSCode, Quantity, Amount, isActive, "
         "locationid) VALUES (?, ?, ?, ?, ?, 'Y', '1')",
         60},
        {"INSERT INTO TenderInfo (marluid, EntryDate, TenderName, Amount, AccountFirstName, isActive, "
         "locationid) VALUES (?, ?, ?, ?, ?, 'Y', '1')",
         6},
        {"INSERT INTO Expense (marluid, PaymentDate, PaidToID, PaymentAmount, PaidToName, isActive, "
         "locationid) VALUES (?, ?, ?, ?, ?, 'Y', '1')",
         20},
        {"INSERT INTO CollectedTax (marluid, EntryDate, TaxID, TaxableAmount, CollectedTaxAmount, isActive, "
         "locationid) VALUES (?, ?, ?, ?, ?, 'Y', '1')",
         5},
    };
    // Runs on through all seven tables, so no uid occurs twice in the file, whichever table it is
    // in.
    int uid = 0;
    for (int t = 0; t < 7; ++t) {
        sqlite3_stmt* insert = nullptr;
        if (sqlite3_prepare_v2(db, kTables[t].sql, -1, &insert, nullptr) != SQLITE_OK)
            return false;
        for (const std::string& day : days)
            for (int i = 0; i < kGasRowsPerDay; ++i) {
                const std::string id = "x" + std::to_string(++uid);
                const int group = i % kTables[t].groups;
                const std::string key = t < 2 ? kGrades[group] : "K" + std::to_string(group);
                sqlite3_bind_text(insert, 1, id.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 2, day.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 3, key.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(insert, 4, 1.25 + i % 7);
                // In TenderInfo and Expense the fifth placeholder is a name, such as "Name K3"; in
                // the other tables it is a number.
                if (t == 4 || t == 5)
                    sqlite3_bind_text(insert, 5, ("Name " + key).c_str(), -1, SQLITE_TRANSIENT);
                else
                    sqlite3_bind_double(insert, 5, 3.5 + i % 5);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
        sqlite3_finalize(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return true;
}

// Measures the gas day book on its own file in the same folder. The tables are made through
// marlDatabase, the rows planted through plain SQLite, and the file is then opened again for the
// dashboard.
int runGasDayChanges(const BenchTempFolder& folder) {
    const std::string path = folder.path + "/gas.db";
    marlDatabase database;
    database.setDatabaseType(kDatabaseKindSqlite);
    if (database.open(marlString::fromUtf8(path)) != 1)
        return 1;
    // The application gets the address of this object, which stays the same when the file is
    // closed and opened again below, so one call is enough.
    marlApplication::getInstance().setDatabase(&database, nullptr);
    if (createAllTables(&database) != 1)
        return 1;
    // Closed while the rows are planted. The connection opened afterwards starts with the full
    // tables and the statistics from ANALYZE.
    database.close();
    const std::vector<std::string> days = gasDays();
    if (!plantGas(path, days) || database.open(marlString::fromUtf8(path)) != 1)
        return 1;
    // Matches the locationid '1' given to the planted rows.
    database.setLocationId(L"1");

    BenchCanvas canvas(kWidth, kHeight);
    marlDrawable& drawable = canvas.drawable();
    const marlRect area(0, 0, kWidth, kHeight);

    App_Dashboard_Gas dashboard;
    dashboard.dayGrid().setBounds(0, 0, kWidth, kHeight);
    auto paint = [&] { dashboard.dayGrid().paint(&drawable, area); };
    auto changeDay = [&](int i) {
        // Steps of 37 days spread the changes over the year: i = 0 picks index 11, i = 1 index 48,
        // i = 2 index 85. For i = -1 the sum is -26, which turns into a large unsigned number
        // before the remainder, so the index still lies within the list.
        dashboard.dayCalendar().setSelectedDate(marlString::fromUtf8(days[(i * 37 + 11) % days.size()]));
        SelectionEvent event;
        // Setting the date is followed by a selection event raised by hand, with the calendar as
        // its source, so that the dashboard loads the day as it would after a click.
        event.setSourceId(dashboard.dayCalendar().getId());
        dashboard.selectionChanged(event);
        paint();
    };
    // An untimed first change, on an index outside the timed sequence, takes the first-use work.
    changeDay(-1);

    sqlite3* raw = nullptr;
    if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK)
        return 1;
    double changeMean = 0;
    double bareMean = 0;
    size_t statementCount = 0;
    for (int i = 0; i < kDayChanges; ++i) {
        std::vector<Statement> statements;
        // Recorded afresh on each round, because every day sends other values. Unlike in the IMEI
        // search, the copying falls inside the timed change.
        database.setStatementObserver([&](const marlString& sql, const SqlParameters& parameters) {
            statements.push_back({sql.toUtf8(), parameters});
        });
        auto start = std::chrono::steady_clock::now();
        changeDay(i);
        // Each round adds its share, so the sum is the mean once the loop ends.
        changeMean += secondsSince(start) * 1000.0 / kDayChanges;
        database.setStatementObserver(nullptr);
        statementCount = statements.size();
        double rawMs = rawStatements(raw, statements) * 1000.0;
        start = std::chrono::steady_clock::now();
        // The day change paints as well, so the bare side is charged one paint of the same grid.
        paint();
        rawMs += secondsSince(start) * 1000.0;
        bareMean += rawMs / kDayChanges;
    }
    sqlite3_close(raw);
    int first = -1;
    int last = -1;
    // The day grid holds several lists in one run of rows. This asks where the store sales begin
    // and end; first stays below 0 when there is no such range, and rows 10 to 12 would count as
    // 12 - 10 + 1 = 3.
    dashboard.dayGrid().getRowRange(dashboard.storeSalesGridId(), first, last);
    std::printf("gas rows planted: %d\n", kGasDays * kGasRowsPerDay * 7);
    std::printf("store sales rows shown: %d\n", first < 0 ? 0 : last - first + 1);
    std::printf("statements per day change: %zu\n", statementCount);
    std::printf("gas day change mean ms: %.2f\n", changeMean);
    std::printf("gas bare SQLite and paint mean ms: %.2f\n", bareMean);
    std::printf("gas day change / bare (goal <= 1.5): %.2f\n", bareMean > 0 ? changeMean / bareMean : 0.0);
    // Clears the pointer to the local database before this function returns and destroys it.
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
    return 0;
}

} // namespace

int main() {
    BenchTempFolder folder("tovi-dashboard-bench");
    const std::string path = folder.path + "/cellular.db";
    marlDatabase database;
    if (folder.path.empty() || !openShop(database, path, plant))
        return 1;
    database.setLocationId(L"1");

    BenchCanvas canvas(kWidth, kHeight);
    marlDrawable& drawable = canvas.drawable();
    const marlRect top(0, 0, kWidth, kHeight / 2);
    // The lower half of the canvas, from y = 450 with height 450. It repeats the bounds given to
    // the repair grid, as the upper one does for the airtime grid.
    const marlRect bottom(0, kHeight / 2, kWidth, kHeight / 2);

    App_Dashboard_Cellphone dashboard;
    dashboard.airtimeGrid().setBounds(0, 0, kWidth, kHeight / 2);
    dashboard.repairGrid().setBounds(0, kHeight / 2, kWidth, kHeight / 2);
    // Planted IMEIs are "35" followed by at least six zeros, so this text begins every one of them
    // and the search has both full tables to deal with.
    dashboard.imeiField().setText(L"3500000");
    ActionEvent find;
    // The event names the Find button as its source and goes straight to the dashboard's handler,
    // with no click involved.
    find.setSourceId(dashboard.findImeiButton().getId());
    auto paint = [&] {
        dashboard.airtimeGrid().paint(&drawable, top);
        dashboard.repairGrid().paint(&drawable, bottom);
    };
    auto search = [&] {
        dashboard.actionPerformed(find);
        paint();
    };
    // Run once before recording and timing, so that neither includes first-use work.
    search();

    std::vector<Statement> statements;
    // One recording is enough here, since each search sends the same text.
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
        // A mean over all searches, not the fastest one, so a slow round shows in the result.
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
    // The gas figures come last, on a database of their own, and their result becomes the exit
    // code: 1 if that shop cannot be set up.
    return runGasDayChanges(folder);
}
