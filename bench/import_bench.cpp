// 100,000 customer rows of a Python-written CSV, 12 mapped columns with a card number, through the
// import dialog's own preview and save into a fresh SQLite file, against the same rows inserted by
// one prepared INSERT in one transaction on bare SQLite: a file made by the same schema, so the
// same columns and indexes, and the very rows the import stored, the card's cipher text included;
// and against the same import into a file without the customers' search index.
//
// The machine is shared with other builds: the import and the floor run in turns, several rounds,
// and the best time of each side counts.
#include "DataImportDialog.h"
#include "DatabaseKinds.h"
#include "ImportedRowsWriter.h"
#include "SchemaBuilder.h"
#include "marlApplication.h"
#include "marlApplicationHooks.h"
#include "marlDatabase.h"
#include "marlInstallation.h"

#include "BenchSupport.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <strings.h>
#include <vector>

namespace {

const int kRows = benchSize(100000, 1000);
constexpr int kColumns = 12;
const int kRounds = benchSize(5, 1);

const wchar_t* const kCaptions[kColumns] = {
    L"FIRST NAME", L"LAST NAME",     L"MIDDLE NAME", L"ADDRESS LINE 1",  L"ADDRESS LINE 2", L"TELEPHONE",
    L"CELLPHONE",  L"EMAIL ADDRESS", L"WEBSITE",     L"INITIAL BALANCE", L"CREDIT CARD#",   L"CUSTOMER NOTE"};

const char* const kPython = R"(import csv, sys
with open(sys.argv[1], 'w', newline='', encoding='utf-8') as f:
    w = csv.writer(f, delimiter='|', lineterminator='\r\n')
    w.writerow(['first', 'last', 'middle', 'a1', 'a2', 'tel', 'cell', 'mail', 'web', 'balance', 'card', 'note'])
    for i in range(int(sys.argv[2])):
        w.writerow(['First%d' % i, 'Last%d' % i, 'M', '%d Main Street' % i, 'Springfield', '555-%04d' % (i % 10000),
                    '555-9%03d' % (i % 1000), 'c%d@example.com' % i, 'example.com', '%d.25' % (i % 500),
                    '4111111111111111', 'note "%d" | quoted' % i])
)";

class ChosenFile : public IOpenFileDialogHook {
public:
    bool showOpenFileDialog(marlComponent*, std::vector<marlString>& files, bool, const marlString&,
                            const marlString&, const marlString&, const marlString&) override {
        files.push_back(path);
        return true;
    }
    marlString path;
};

std::string writeCsv(const std::string& folder) {
    const std::string script = folder + "/make.py";
    const std::string csv = folder + "/customers.csv";
    std::ofstream(script) << kPython;
    if (runBenchProgram({"/usr/bin/python3", script, csv, std::to_string(kRows)}) != 0)
        return std::string();
    return csv;
}

// A database file with every table of the program, as the import starts from (unsearched: without
// the customers' search index); the row id of its last customer (0 when none), so that the
// imported rows can be told apart.
bool makeSchemaFile(const std::string& path, int64_t& lastRowBefore, bool unsearched = false) {
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindSqlite);
    if (!db.open(marlString::fromUtf8(path)) || !createAllTables(&db))
        return false;
    db.close();
    sqlite3* raw = nullptr;
    lastRowBefore = -1;
    if (sqlite3_open(path.c_str(), &raw) == SQLITE_OK &&
        (!unsearched ||
         sqlite3_exec(raw,
                      "DROP TRIGGER Customer_search_insert; DROP TRIGGER Customer_search_delete; "
                      "DROP TRIGGER Customer_search_update; DROP TABLE Customer_search",
                      nullptr, nullptr, nullptr) == SQLITE_OK)) {
        sqlite3_stmt* last = nullptr;
        if (sqlite3_prepare_v2(raw, "SELECT coalesce(max(rowid), 0) FROM Customer", -1, &last, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(last) == SQLITE_ROW)
            lastRowBefore = sqlite3_column_int64(last, 0);
        sqlite3_finalize(last);
    }
    sqlite3_close(raw);
    return lastRowBefore >= 0;
}

// Seconds for the import through the dialog into the fresh file at `path`, of which `saveSeconds`
// went to the save; 0 when it failed.
double importThroughTheDialog(const std::string& csv, const std::string& path, int64_t& lastRowBefore,
                              double& saveSeconds, bool unsearched = false) {
    if (!makeSchemaFile(path, lastRowBefore, unsearched))
        return 0;
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindSqlite);
    if (!db.open(marlString::fromUtf8(path)))
        return 0;
    marlApplication::getInstance().setDatabase(&db, nullptr);
    ChosenFile chosen;
    chosen.path = marlString::fromUtf8(csv);
    marlApplication::getInstance().setOpenFileDialogHook(&chosen);

    const auto start = std::chrono::steady_clock::now();
    ImportOutcome outcome;
    int64_t previewRows = 0;
    {
        DataImportDialog dialog;
        dialog.typeChooser.selectItemByKey(L"CUSTOMERS");
        dialog.selectTextFile();
        dialog.fieldCount.setText(marlString::fromInt(kColumns));
        dialog.excludeHeader.setChecked(1);
        for (int64_t row = 0; row < dialog.mapping.sourceGetRowCount(); ++row) {
            marlString caption;
            dialog.mapping.getValueByColumnName(row, L"TargetColumnName", caption);
            for (int column = 0; column < kColumns; ++column)
                if (caption.equalsIgnoreCaseChars(kCaptions[column]))
                    dialog.mapping.setValueAt(row, L"SourceColumnNo", marlString::fromInt(column + 1));
        }
        dialog.preview();
        previewRows = dialog.previewGrid.sourceGetRowCount();
        const auto saveStart = std::chrono::steady_clock::now();
        if (previewRows == kRows)
            outcome = writeImportedRows(dialog.importType(), dialog.targets(), kColumns, dialog.previewGrid,
                                        dialog.previewRowLines());
        saveSeconds = secondsSince(saveStart);
    }
    const double seconds = secondsSince(start);
    marlApplication::getInstance().setOpenFileDialogHook(nullptr);
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
    db.close();
    if (previewRows != kRows) {
        std::fprintf(stderr, "the preview holds %lld rows, not %d\n", static_cast<long long>(previewRows),
                     kRows);
        return 0;
    }
    if (!outcome.written || outcome.saved != kRows) {
        std::fprintf(stderr, "the import stored %lld rows, not %d\n", static_cast<long long>(outcome.saved),
                     kRows);
        return 0;
    }
    return seconds;
}

// The rows an import stored, as the floor binds them: the columns its INSERT named, and per row
// its values, each a storage class byte followed by 8 bytes of number or a 4-byte length and the
// text, one string per row so that 100,000 rows stay small.
struct StoredRows {
    std::vector<std::string> columns;
    std::vector<std::string> rows;
};

template <class T> void appendBytes(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T> T takeBytes(const char*& at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
    return value;
}

bool readStoredRows(const std::string& path, int64_t lastRowBefore, StoredRows& out) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* select = nullptr;
    bool ok = sqlite3_prepare_v2(db, "SELECT * FROM Customer WHERE rowid > ? ORDER BY rowid", -1, &select,
                                 nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_int64(select, 1, lastRowBefore);
        std::vector<int> kept;
        for (int c = 0; c < sqlite3_column_count(select); ++c) {
            // The row id is the database's own, as in the import's INSERT.
            if (strcasecmp(sqlite3_column_name(select, c), "NativeID") == 0)
                continue;
            kept.push_back(c);
            out.columns.push_back(sqlite3_column_name(select, c));
        }
        while (sqlite3_step(select) == SQLITE_ROW) {
            std::string row;
            for (int c : kept) {
                const int type = sqlite3_column_type(select, c);
                row += static_cast<char>(type);
                if (type == SQLITE_INTEGER) {
                    appendBytes(row, static_cast<int64_t>(sqlite3_column_int64(select, c)));
                } else if (type == SQLITE_FLOAT) {
                    appendBytes(row, sqlite3_column_double(select, c));
                } else if (type != SQLITE_NULL) {
                    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, c));
                    const uint32_t bytes = static_cast<uint32_t>(sqlite3_column_bytes(select, c));
                    appendBytes(row, bytes);
                    row.append(text, bytes);
                }
            }
            out.rows.push_back(std::move(row));
        }
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return ok && out.rows.size() == static_cast<size_t>(kRows);
}

// Seconds for the stored rows inserted into a fresh file of the same schema by one prepared INSERT
// in one transaction, with the cache size the program gives its connections; 0 when it failed.
double floorInsert(const StoredRows& stored, const std::string& path) {
    int64_t lastRowBefore = 0;
    if (!makeSchemaFile(path, lastRowBefore))
        return 0;
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return 0;
    }
    sqlite3_exec(db, "PRAGMA cache_size = -16384", nullptr, nullptr, nullptr);
    std::string sql = "INSERT INTO Customer(";
    std::string markers;
    for (size_t c = 0; c < stored.columns.size(); ++c) {
        sql += (c ? "," : "") + stored.columns[c];
        markers += c ? ",?" : "?";
    }
    sql += ") VALUES(" + markers + ")";
    const auto start = std::chrono::steady_clock::now();
    sqlite3_stmt* insert = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (size_t r = 0; ok && r < stored.rows.size(); ++r) {
        const char* at = stored.rows[r].data();
        for (int index = 1; index <= static_cast<int>(stored.columns.size()); ++index) {
            const int type = *at++;
            if (type == SQLITE_INTEGER) {
                sqlite3_bind_int64(insert, index, takeBytes<int64_t>(at));
            } else if (type == SQLITE_FLOAT) {
                sqlite3_bind_double(insert, index, takeBytes<double>(at));
            } else if (type == SQLITE_NULL) {
                sqlite3_bind_null(insert, index);
            } else {
                const uint32_t bytes = takeBytes<uint32_t>(at);
                sqlite3_bind_text(insert, index, at, static_cast<int>(bytes), SQLITE_STATIC);
                at += bytes;
            }
        }
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    const double seconds = secondsSince(start);
    if (!ok)
        std::fprintf(stderr, "the floor's insert failed: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return ok ? seconds : 0;
}

} // namespace

int main() {
    BenchTempFolder dir("tovi-import-bench");
    if (dir.path.empty())
        return 1;
    setenv("TMPDIR", dir.path.c_str(), 1);
    marlInstallation::getInstance().setSettingsPath(marlString::fromUtf8(dir.path + "/ToviSalon.ini"));
    marlInstallation::getInstance().ensureDefaults();
    const std::string csv = writeCsv(dir.path);
    if (csv.empty()) {
        std::fprintf(stderr, "cannot write the file\n");
        return 1;
    }
    double bestImport = 1e9;
    double bestSave = 1e9;
    double bestFloor = 1e9;
    double bestUnsearched = 1e9;
    StoredRows stored;
    for (int round = 0; round < kRounds; ++round) {
        const std::string importPath = dir.path + "/import" + std::to_string(round) + ".db";
        int64_t lastRowBefore = 0;
        double save = 0;
        const double import = importThroughTheDialog(csv, importPath, lastRowBefore, save);
        if (import <= 0)
            return 1;
        bestImport = std::min(bestImport, import);
        bestSave = std::min(bestSave, save);
        if (round == 0 && !readStoredRows(importPath, lastRowBefore, stored)) {
            std::fprintf(stderr, "cannot read the stored rows\n");
            return 1;
        }
        std::filesystem::remove(importPath);
        const std::string unsearchedPath = dir.path + "/unsearched" + std::to_string(round) + ".db";
        int64_t unusedLastRow = 0;
        double unusedSave = 0;
        const double unsearched =
            importThroughTheDialog(csv, unsearchedPath, unusedLastRow, unusedSave, true);
        std::filesystem::remove(unsearchedPath);
        if (unsearched <= 0)
            return 1;
        bestUnsearched = std::min(bestUnsearched, unsearched);
        const std::string floorPath = dir.path + "/floor" + std::to_string(round) + ".db";
        const double floor = floorInsert(stored, floorPath);
        std::filesystem::remove(floorPath);
        if (floor <= 0)
            return 1;
        bestFloor = std::min(bestFloor, floor);
        std::printf(
            "round %d: import %.0f ms (save %.0f ms), without the search index %.0f ms, floor %.0f ms\n",
            round + 1, import * 1000, save * 1000, unsearched * 1000, floor * 1000);
    }
    std::printf("import seconds: %.3f\n", bestImport);
    std::printf("raw SQLite seconds: %.3f\n", bestFloor);
    std::printf("save ms: %.0f\n", bestSave * 1000);
    std::printf("import_ms: %.0f\n", bestImport * 1000);
    std::printf("import_ratio: %.2f\n", bestImport / bestFloor);
    std::printf("import without the search index ms: %.0f\n", bestUnsearched * 1000);
    std::printf("import_index_ratio: %.2f\n", bestImport / bestUnsearched);
    return 0;
}
