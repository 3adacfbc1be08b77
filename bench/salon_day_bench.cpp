// A date change on the salon dashboard over 100,000 appointments (12 stylists, 300 on each of the
// two days shown in turn): the stylists and the day's bookings loaded through the records and the
// scheduler painted once at 1280 x 900, against bare SQLite running the same statements that the
// change sent, stepped to the end, plus the same paint.
#include "App_Dashboard_Salon.h"
#include "BenchCanvas.h"
#include "BenchRawSql.h"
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

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Plants a salon database, shows both days once to warm up, and records through the statement
// observer the SQL that one date change sends. The timed loop then alternates a full date change
// with a bare replay of the recorded statements on a second connection, adding one more paint to
// the bare side. The replayed statements are those of the first day on every turn, which is fair
// because both days hold the same number of appointments. The query plan of the recorded
// appointment statements is checked after the timing.
const int kAppointments = benchSize(100000, 2000);
constexpr int kStylists = 12;
const int kPerShownDay = benchSize(300, 30);
constexpr int kWidth = 1280;
constexpr int kHeight = 900;
const int kChanges = benchSize(40, 2);
const wchar_t* const kDays[2] = {L"20300107", L"20300108"};

// Rows written straight into the schema-built file; only the counts and dates matter here.
bool plant(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        return false;
    // One transaction around all the inserts; without it SQLite would commit each row on its own,
    // which is far slower for 100,000 rows.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* staff = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Employee (marluid, FirstName, LastName, IsServiceStaff, BackgroundColor, "
                       "ForegroundColor, isActive, locationid, updatedatetime) "
                       "VALUES (?, ?, 'Stylist', 'Y', '200,220,255', '0,0,0', 'Y', '1', '20300101')",
                       -1, &staff, nullptr);
    for (int i = 0; i < kStylists; ++i) {
        const std::string uid = "e" + std::to_string(i);
        const std::string name = "Name" + std::to_string(i);
        sqlite3_bind_text(staff, 1, uid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(staff, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(staff);
        // A statement has to be reset before it can be bound and stepped again for the next row.
        sqlite3_reset(staff);
    }
    sqlite3_finalize(staff);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO Appointment (NativeID, marluid, CustomerID, Name, ServiceName, AppointmentDate, "
        "AppointmentTime, AppointmentLengthInMinutes, AppointmentStatus, ScheduleeID, isActive, "
        "locationid, updatedatetime) VALUES (?, ?, 'c1', ?, 'Cut and colour', ?, ?, 30, 'ACTIVE', ?, "
        "'Y', '1', ?)",
        -1, &insert, nullptr);
    for (int i = 0; i < kAppointments; ++i) {
        // The first 600 fill the two shown days, the rest spread over other days.
        std::string date;
        // Even i go to the first day and odd i to the second. As the stylist is i % 12, the first
        // day's bookings belong to e0, e2 up to e10 and the second day's to the odd ones, 50 each
        // when a day holds 300.
        if (i < 2 * kPerShownDay) {
            date = i % 2 == 0 ? "20300107" : "20300108";
        } else {
            // Months of 28 days keep every date valid: i = 689 gives day 29, which is 20290202,
            // and the highest day, 329, is 20291222.
            const int day = i % 330;
            char text[16];
            std::snprintf(text, sizeof text, "2029%02d%02d", 1 + day / 28, 1 + day % 28);
            date = text;
        }
        // Halving i gives the two neighbours of a pair the same slot, one on each shown day.
        const int slot = (i / 2) % 25;
        char time[8];
        // Four quarter hours to an hour, and every second hour from 8 to 18: slot 13 gives 3 * 2 =
        // 6, so 1415. Slot 24 reaches 12, which wraps to 0 and gives 0800 again.
        std::snprintf(time, sizeof time, "%02d%02d", 8 + slot / 4 * 2 % 12, (slot % 4) * 15);
        const std::string uid = "a" + std::to_string(i);
        const std::string name = "Customer " + std::to_string(i);
        const std::string stylist = "e" + std::to_string(i % kStylists);
        // All stamps are 15 characters long and rise with i, so they sort as text in the order of
        // insertion; i = 5 gives 202910000000005.
        const std::string stamp = "2029" + std::to_string(10000000000LL + i);
        sqlite3_bind_int(insert, 1, i + 1);
        sqlite3_bind_text(insert, 2, uid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, date.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, time, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 6, stylist.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 7, stamp.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Gathers the statistics that SQLite's planner uses to choose an index, so it has to come
    // after the rows are in.
    sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return true;
}

// Wants at least one plan row naming the date index for each statement that reads Appointment,
// found by its text. The parameters stay unbound, since explaining a plan does not run the
// statement. A list without such a statement gives true.
bool usesDateIndex(sqlite3* db, const std::vector<Statement>& statements) {
    for (const Statement& s : statements) {
        if (s.sql.find("FROM Appointment") == std::string::npos)
            continue;
        sqlite3_stmt* plan = nullptr;
        const std::string explain = "EXPLAIN QUERY PLAN " + s.sql;
        if (sqlite3_prepare_v2(db, explain.c_str(), -1, &plan, nullptr) != SQLITE_OK)
            return false;
        bool indexed = false;
        while (sqlite3_step(plan) == SQLITE_ROW) {
            // Column 3 of a query plan row is the readable detail, where SQLite names the index it
            // uses.
            const auto* detail = reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
            if (detail != nullptr &&
                std::string(detail).find("Appointment_AppointmentDate") != std::string::npos)
                indexed = true;
        }
        sqlite3_finalize(plan);
        if (!indexed)
            return false;
    }
    return true;
}

} // namespace

int main() {
    BenchTempFolder folder("tovi-salon-bench");
    const std::string path = folder.path + "/salon.db";
    marlDatabase database;
    if (folder.path.empty() || !openShop(database, path, plant))
        return 1;

    BenchCanvas canvas(kWidth, kHeight);
    marlDrawable& drawable = canvas.drawable();
    const marlRect& bounds = canvas.bounds();

    App_Dashboard_Salon salon;
    marlCalendarScheduler& scheduler = salon.scheduler();
    scheduler.setBounds(0, 0, kWidth, kHeight);
    // The warm-up, the recording and the timed loop all go through this one function, so the
    // statements replayed later are of the same kind as those the timed change sends.
    auto changeDate = [&](int day) {
        salon.setShownDate(kDays[day]);
        salon.loadServiceProviders();
        salon.loadAppointments(kDays[day]);
        scheduler.paint(&drawable, bounds);
    };
    changeDate(0);
    changeDate(1);

    // The statements of one change, for bare SQLite to run as they are.
    std::vector<Statement> statements;
    database.setStatementObserver([&](const marlString& sql, const SqlParameters& parameters) {
        statements.push_back({sql.toUtf8(), parameters});
    });
    changeDate(0);
    // The observer goes before the timing starts; otherwise every timed change would pay for the
    // copying and make the list longer.
    database.setStatementObserver(nullptr);
    const size_t shown = scheduler.getAppointments().size();

    sqlite3* raw = nullptr;
    if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK)
        return 1;
    std::vector<double> changes;
    std::vector<double> bare;
    for (int i = 0; i < kChanges; ++i) {
        auto start = std::chrono::steady_clock::now();
        changeDate(i % 2);
        changes.push_back(secondsSince(start) * 1000.0);
        double rawMs = rawStatements(raw, statements) * 1000.0;
        start = std::chrono::steady_clock::now();
        // The scheduler already holds the new day here, so this is the same paint that the change
        // just did. With it on both sides, the ratio differs by the loading and not by the
        // drawing.
        scheduler.paint(&drawable, bounds);
        rawMs += secondsSince(start) * 1000.0;
        bare.push_back(rawMs);
    }
    const bool indexed = usesDateIndex(raw, statements);
    sqlite3_close(raw);
    double changeMean = 0;
    double bareMean = 0;
    for (int i = 0; i < kChanges; ++i) {
        changeMean += changes[static_cast<size_t>(i)] / kChanges;
        bareMean += bare[static_cast<size_t>(i)] / kChanges;
    }
    std::printf("appointments on the shown day: %zu\n", shown);
    std::printf("statements per date change: %zu\n", statements.size());
    std::printf("date change mean ms (goal <= 16): %.2f\n", changeMean);
    std::printf("bare SQLite and paint mean ms: %.2f\n", bareMean);
    std::printf("date change / bare (goal <= 1.5): %.2f\n", bareMean > 0 ? changeMean / bareMean : 0.0);
    std::printf("day query served by the date index (goal 1): %d\n", indexed ? 1 : 0);
    // The goals are printed and not enforced: a missed one still ends with 0, so the output has to
    // be read.
    return 0;
}
