// A generated day of the fuel controller's journal, 10,000 lines (2,500 sale events of a fuel, an
// item, a tender and a tax line), imported from its file into tables that already hold 30 such
// days; then the same file again, whose lines are all present. The floor is a bare tinyxml2 parse
// of the same bytes and the same key look-ups and inserts as prepared statements on the raw
// SQLite handle in one transaction.
// The machine is shared: the import and the floor run by turns, each on its own copy of the
// same stored days, for nine rounds; every figure is the best round's, a ratio the quotient
// of two bests.
#include "CollectedTaxRecord.h"
#include "DatabaseKinds.h"
#include "FuelSaleRecord.h"
#include "FuelTypeRecord.h"
#include "GasStationStoreSaleRecord.h"
#include "JournalDocumentSave.h"
#include "JournalXmlImport.h"
#include "TenderInfoRecord.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlInstallation.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Builds a day of sale events as XML and times two ways of putting it into SQLite: the program's
// importJournalXml and saveJournalDocument, and rawImport, which parses with tinyxml2 and runs its
// own prepared statements. prepareDatabase fills one file with earlier days, and runImport and
// runFloor each work on a copy of it, so every round starts from the same rows. Both run the day
// twice and accept the result only if the first pass inserts four rows per event and the second
// none. The best times travel through a Bests value into g_best, which main prints once g_measured
// is set.
const int kEvents = benchSize(2500, 100);
// At 30 days of 2,500 events the tables hold 300,000 rows, 75,000 in each of the four, before a
// timed import starts.
const int kStoredDays = benchSize(30, 3);

const int kRounds = benchSize(9, 1);

// The best seconds of each measure over the rounds.
struct Bests {
    // The start value is far above any real time, so the first std::min against a measured time
    // replaces it.
    double parse = 1e9, import = 1e9, reimport = 1e9, floor = 1e9, refloor = 1e9;
};
// The benchmark function returns nothing, so its results reach main through these two globals.
Bests g_best;
bool g_measured = false;

// Events are ten seconds apart from 06:00:00, so each has its own time of day: event 2499 gives
// 21600 + 24990 = 46590 seconds, "125630". The distinct times matter for fuel rows, whose look-up
// has no transaction number. From event 6480 on the hour would reach 24.
std::string timeText(int event) {
    const int seconds = 6 * 3600 + event * 10;
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// Returns the XML text of one day. The same day number gives the same text, which lets a second
// import find every line present. Grades, positions, cashiers and item codes cycle with the event
// number, while the transaction number rises by one per event.
std::string journalDay(int day) {
    const std::string date = dayOf2024(day);
    // The compact date is cut into year, month and day and joined with dashes, so "20240105"
    // becomes "2024-01-05"; rawLines takes the dashes out again.
    const std::string iso = date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2);
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NAXML-POSJournal version=\"3.4\"><JournalReport>\n";
    // Reserving an estimated 1,200 bytes per event spares the string repeated regrowth while it is
    // appended to.
    xml.reserve(static_cast<size_t>(kEvents) * 1200);
    for (int e = 0; e < kEvents; ++e) {
        const std::string t = timeText(e);
        const std::string time = t.substr(0, 2) + ":" + t.substr(2, 2) + ":" + t.substr(4, 2);
        xml +=
            "<SaleEvent><CashierID>" + std::to_string(e % 5) +
            "</CashierID><RegisterID>1</RegisterID><TransactionID>" + std::to_string(100000 + e) +
            "</TransactionID><EventStartDate>" + iso + "</EventStartDate><EventStartTime>" + time +
            "</EventStartTime><EventEndDate>" + iso + "</EventEndDate><EventEndTime>" + time +
            "</EventEndTime><TransactionDetailGroup>"
            "<TransactionLine status=\"normal\"><FuelLine><FuelGradeID>00" +
            std::to_string(1 + e % 3) + "</FuelGradeID><FuelPositionID>" + std::to_string(1 + e % 8) +
            "</FuelPositionID><SalesQuantity "
            "uom=\"GLL\">10.25</SalesQuantity><SalesAmount>30.74</SalesAmount></FuelLine></TransactionLine>"
            "<TransactionLine status=\"normal\"><ItemLine><ItemCode><POSCodeFormat "
            "format=\"upcA\"/><POSCode>0490000" +
            std::to_string(50000 + e % 400) +
            "</POSCode></ItemCode><Description>ITEM</Description><ActualSalesPrice>1.99</"
            "ActualSalesPrice><RegularSellPrice>1.99"
            "</RegularSellPrice><SalesQuantity>1</SalesQuantity><SalesAmount>1.99</SalesAmount></ItemLine></"
            "TransactionLine>"
            "<TransactionLine "
            "status=\"normal\"><TransactionTax><TaxLevelID>101</TaxLevelID><TaxableSalesAmount>1.99"
            "</TaxableSalesAmount><TaxCollectedAmount>.14</TaxCollectedAmount></TransactionTax></"
            "TransactionLine>"
            "<TransactionLine "
            "status=\"normal\"><TenderInfo><Tender><TenderCode>cash</TenderCode></Tender><TenderAmount>32.87"
            "</TenderAmount></TenderInfo></TransactionLine></TransactionDetailGroup></SaleEvent>\n";
    }
    return xml + "</JournalReport></NAXML-POSJournal>\n";
}

// Describes how one kind of line is identified in its table. With position set, a row is known by
// date, time, PositionID and key; otherwise CashierID, RegisterID and TransactionID stand in place
// of the position.
struct Shape {
    const char* table;
    const char* key;
    bool position;
};
// The order is tied to rawLines: entry 0 describes the lines put into out[0], and so on.
// Reordering one without the other would send lines to the wrong table.
const Shape kShapes[] = {{"FuelSale", "FuelTypeID", true},
                         {"GasStationStoreSale", "POSCode", false},
                         {"TenderInfo", "TenderName", false},
                         {"CollectedTax", "TaxID", false}};

// The values that tell one line from another. For fuel, party holds the position and transaction
// stays empty; for the other three kinds party is the cashier.
struct RawLine {
    std::string date, time, party, transaction, key;
};

// The lines of one event as the floor reads them from the parsed document.
void rawLines(tinyxml2::XMLElement* event, std::vector<RawLine> (&out)[4]) {
    // Gives an empty string when the parent, the child or its text is absent, since a std::string
    // must not be built from a null pointer. The parent test lets callers pass the result of
    // FirstChildElement straight in.
    auto text = [](tinyxml2::XMLElement* parent, const char* name) {
        tinyxml2::XMLElement* child = parent != nullptr ? parent->FirstChildElement(name) : nullptr;
        const char* value = child != nullptr ? child->GetText() : nullptr;
        return std::string(value != nullptr ? value : "");
    };
    std::string date = text(event, "EventStartDate");
    // Dates and times are reduced to digits, the form in which the tables are searched and filled:
    // "06:00:10" becomes "060010".
    date.erase(std::remove(date.begin(), date.end(), '-'), date.end());
    std::string time = text(event, "EventStartTime");
    time.erase(std::remove(time.begin(), time.end(), ':'), time.end());
    const std::string cashier = text(event, "CashierID");
    const std::string transaction = text(event, "TransactionID");
    tinyxml2::XMLElement* group = event->FirstChildElement("TransactionDetailGroup");
    // The group must exist, as it does in each event journalDay writes. A line goes to at most one
    // list, by the first of the four elements found in it; a line with none of them is passed
    // over.
    for (auto* line = group->FirstChildElement("TransactionLine"); line != nullptr;
         line = line->NextSiblingElement("TransactionLine")) {
        if (auto* fuel = line->FirstChildElement("FuelLine"))
            out[0].push_back({date, time, text(fuel, "FuelPositionID"), "", text(fuel, "FuelGradeID")});
        else if (auto* item = line->FirstChildElement("ItemLine"))
            out[1].push_back(
                {date, time, cashier, transaction, text(item->FirstChildElement("ItemCode"), "POSCode")});
        else if (auto* tender = line->FirstChildElement("TenderInfo"))
            out[2].push_back(
                {date, time, cashier, transaction, text(tender->FirstChildElement("Tender"), "TenderCode")});
        else if (auto* tax = line->FirstChildElement("TransactionTax"))
            out[3].push_back({date, time, cashier, transaction, text(tax, "TaxLevelID")});
    }
}

// Parses the bytes, then looks up each line and inserts it if absent. Returns the number of rows
// inserted, or -1 if the text does not parse, which matches no count the callers expect. It serves
// both to fill the stored days and as the timed floor.
int rawImport(sqlite3* db, const std::string& bytes) {
    tinyxml2::XMLDocument document;
    if (document.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS)
        return -1;
    std::vector<RawLine> lines[4];
    for (auto* event =
             document.RootElement()->FirstChildElement("JournalReport")->FirstChildElement("SaleEvent");
         event != nullptr; event = event->NextSiblingElement("SaleEvent"))
        rawLines(event, lines);
    // One transaction spans all four tables, so SQLite commits once and not after each insert.
    // Look-ups on the same connection still see the rows added earlier in it.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    int inserted = 0;
    for (int s = 0; s < 4; ++s) {
        const Shape& shape = kShapes[s];
        const std::string party =
            shape.position ? " AND UPPER(PositionID)=?"
                           : " AND UPPER(CashierID)=? AND UPPER(RegisterID)=? AND UPPER(TransactionID)=?";
        // The markers run date, time, party columns, key, the order in which identity is built
        // below. The extra IS NULL test is needed because NULL <> 'N' is not true in SQL, and a
        // row without the flag counts as active here.
        const std::string lookup =
            std::string("SELECT 1 FROM ") + shape.table + " WHERE EventDate=? AND EventTime=?" + party +
            " AND UPPER(" + shape.key +
            ")=? AND UPPER(locationid)='1' AND (UPPER(isactive)<>'N' OR isactive IS NULL) LIMIT 1";
        // The fixed '1' and 'Y' satisfy the look-up's conditions on location and activity, so a
        // second pass finds these rows. Six markers result for fuel and eight for the other
        // tables.
        const std::string insert = std::string("INSERT INTO ") + shape.table +
                                   "(marluid, locationid, isactive, EntryDate, EventDate, EventTime, " +
                                   (shape.position ? "PositionID" : "CashierID, RegisterID, TransactionID") +
                                   ", " + shape.key + ") VALUES(?, '1', 'Y', ?, ?, ?, ?" +
                                   (shape.position ? "" : ", ?, ?") + ", ?)";
        sqlite3_stmt* find = nullptr;
        sqlite3_stmt* add = nullptr;
        sqlite3_prepare_v2(db, lookup.c_str(), -1, &find, nullptr);
        sqlite3_prepare_v2(db, insert.c_str(), -1, &add, nullptr);
        // Being static, the counter runs on across tables, days and calls. A floor run on a copied
        // file therefore makes ids that differ from those already stored there.
        static int n = 0;
        for (const RawLine& l : lines[s]) {
            std::vector<std::string> identity{l.date, l.time, l.party};
            if (!shape.position) {
                // The register is a constant because journalDay writes 1 in each event and RawLine
                // does not carry it.
                identity.push_back("1");
                identity.push_back(l.transaction);
            }
            identity.push_back(l.key);
            // The upper-case copy is for the look-up only, which compares with UPPER(column). The
            // row keeps its spelling: "cash" is stored as it is and sought as "CASH".
            std::vector<std::string> upper = identity;
            for (std::string& value : upper)
                std::transform(value.begin(), value.end(), value.begin(),
                               [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            for (size_t i = 0; i < upper.size(); ++i)
                sqlite3_bind_text(find, static_cast<int>(i + 1), upper[i].c_str(), -1, SQLITE_TRANSIENT);
            const bool found = sqlite3_step(find) == SQLITE_ROW;
            // The statement must be reset before the next bind, which SQLite refuses while a
            // statement stands on a row. The result is therefore saved in found first.
            sqlite3_reset(find);
            if (found)
                continue;
            const std::string uid = std::string(shape.table) + "-new-" + std::to_string(n++);
            sqlite3_bind_text(add, 1, uid.c_str(), -1, SQLITE_TRANSIENT);
            // EntryDate takes the event's own date, and identity follows from marker 3 because the
            // id and this date occupy the first two.
            sqlite3_bind_text(add, 2, l.date.c_str(), -1, SQLITE_TRANSIENT);
            for (size_t i = 0; i < identity.size(); ++i)
                sqlite3_bind_text(add, static_cast<int>(i + 3), identity[i].c_str(), -1, SQLITE_TRANSIENT);
            // Adds 1 only when the insert completes, so a failed one shows up as a count that is
            // too low.
            inserted += sqlite3_step(add) == SQLITE_DONE;
            sqlite3_reset(add);
        }
        sqlite3_finalize(find);
        sqlite3_finalize(add);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return inserted;
}

// The stored days, as earlier imports left them.
bool prepareDatabase(const std::string& path) {
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindSqlite);
    if (!db.open(marlString::fromUtf8(path)))
        return false;
    // rawImport writes to the first four tables; the fuel type table is created beside them but
    // gets no rows from it.
    FuelSaleRecord::defineTable(&db);
    GasStationStoreSaleRecord::defineTable(&db);
    TenderInfoRecord::defineTable(&db);
    CollectedTaxRecord::defineTable(&db);
    FuelTypeRecord::defineTable(&db);
    // The days go in through the raw handle, so filling the tables does not depend on the import
    // being measured.
    sqlite3* raw = static_cast<sqlite3*>(db.getNativeHandle());
    for (int day = 0; day < kStoredDays; ++day) {
        // A count short of four rows per event means a failed insert or a line taken as present,
        // and the comparison would then start from the wrong data.
        if (rawImport(raw, journalDay(day)) != 4 * kEvents)
            return false;
    }
    return true;
}

// Overwriting discards the rows the previous round added; otherwise the next first pass would
// insert nothing. The error code form reports failure as false instead of throwing.
bool copyStored(const std::string& stored, const std::string& copy) {
    std::error_code error;
    std::filesystem::copy_file(stored, copy, std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

// The file imported through the program's own path, then again; false when a count is wrong.
bool runImport(const std::string& stored, const std::string& path, const std::string& file, Bests& best) {
    if (!copyStored(stored, path))
        return false;
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindSqlite);
    if (!db.open(marlString::fromUtf8(path)))
        return false;
    // The parse and save calls take no database argument; the application holds this one while the
    // passes run.
    marlApplication::getInstance().setDatabase(&db, nullptr);
    // The value -1 cannot be mistaken for a row count if a pass ends before its save.
    int inserted[2] = {-1, -1};
    double seconds[2] = {0, 0};
    bool ok = true;
    for (int pass = 0; pass < 2 && ok; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        JournalDocument document;
        const bool parsed = importJournalXml(marlString::fromUtf8(file), document);
        // Only the first pass feeds the parse figure. The clock runs on into the save, so the
        // import time includes the parse.
        if (pass == 0)
            best.parse = std::min(best.parse, secondsSince(start));
        ok = parsed && saveJournalDocument(document, inserted[pass]);
        seconds[pass] = secondsSince(start);
    }
    // Cleared before the counts are checked, so that neither return below leaves the application
    // pointing at this local database.
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
    if (!ok || inserted[0] != 4 * kEvents || inserted[1] != 0)
        return false;
    best.import = std::min(best.import, seconds[0]);
    best.reimport = std::min(best.reimport, seconds[1]);
    return true;
}

// The counterpart of runImport: copying and opening stay outside the clock, and each timed call
// covers parse, look-ups and inserts. It reads the day from memory, while the import is given a
// file name.
bool runFloor(const std::string& stored, const std::string& path, const std::string& bytes, Bests& best) {
    if (!copyStored(stored, path))
        return false;
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it has to be closed as
        // well.
        sqlite3_close(db);
        return false;
    }
    auto start = std::chrono::steady_clock::now();
    const int first = rawImport(db, bytes);
    const double floor = secondsSince(start);
    start = std::chrono::steady_clock::now();
    const int second = rawImport(db, bytes);
    const double refloor = secondsSince(start);
    sqlite3_close(db);
    if (first != 4 * kEvents || second != 0)
        return false;
    best.floor = std::min(best.floor, floor);
    best.refloor = std::min(best.refloor, refloor);
    return true;
}

void BM_JournalImportAgainstFloor(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        BenchTempFolder dir("tovi-journal-import-bench");
        marlInstallation::getInstance().setSettingsPath(marlString::fromUtf8(dir.path + "/ToviSalon.ini"));
        marlInstallation::getInstance().ensureDefaults();
        const std::string stored = dir.path + "/stored.db";
        const std::string file = dir.path + "/day.xml";
        // The stored days are numbered 0 to kStoredDays - 1, so with 30 of them this is day 35 and
        // none of its lines is present before the first pass.
        const std::string bytes = journalDay(kStoredDays + 5);
        std::ofstream(file, std::ios::binary) << bytes;
        if (dir.path.empty() || !prepareDatabase(stored)) {
            state.SkipWithError("cannot prepare the database");
            return;
        }
        state.ResumeTiming();
        Bests best;
        for (int round = 0; round < kRounds; ++round) {
            // Each goes first every other round, so neither always finds the caches warm.
            const bool importFirst = round % 2 == 0;
            for (int turn = 0; turn < 2; ++turn) {
                // In round 0 turn 0 is the import and turn 1 the floor; in round 1 turn 0 compares
                // true with false and picks the floor, and turn 1 picks the import.
                const bool ok = (turn == 0) == importFirst
                                    ? runImport(stored, dir.path + "/import.db", file, best)
                                    : runFloor(stored, dir.path + "/floor.db", bytes, best);
                if (!ok) {
                    state.SkipWithError("unexpected row counts");
                    return;
                }
            }
        }
        // Reached only after every round has passed its checks. A skipped run returns earlier and
        // leaves g_measured false, so main prints no figures for it.
        g_best = best;
        g_measured = true;
    }
}

} // namespace

// A single iteration is enough because the body repeats the work in its own rounds. Left to
// choose, the library could run the whole body again, database filling included.
BENCHMARK(BM_JournalImportAgainstFloor)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv; whatever remains is reported here and ends
    // the program.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_measured) {
        std::printf("journal_import_ratio: %.2f\n", g_best.import / g_best.floor);
        std::printf("journal_import_ms: %.1f\n", 1000.0 * g_best.import);
        // This time is a part of the import time above, not an addition to it.
        std::printf("journal_parse_ms: %.1f\n", 1000.0 * g_best.parse);
        std::printf("journal_reimport_ratio: %.2f\n", g_best.reimport / g_best.refloor);
        std::printf("journal_reimport_ms: %.1f\n", 1000.0 * g_best.reimport);
        std::printf("journal_floor_ms: %.1f\n", 1000.0 * g_best.floor);
        std::printf("journal_refloor_ms: %.1f\n", 1000.0 * g_best.refloor);
    }
    return 0;
}
