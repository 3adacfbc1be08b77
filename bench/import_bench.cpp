// 100,000 customer rows of a Python-written CSV, 12 mapped columns with a card number, through the
// import dialog's own preview and save into a fresh SQLite file, against the same rows inserted by
// one prepared INSERT in one transaction on bare SQLite.
#include "CustomerRecord.h"
#include "DataImportDialog.h"
#include "DatabaseKinds.h"
#include "ImportedRowsWriter.h"
#include "SchemaBuilder.h"
#include "TestProcess.h"
#include "marlApplication.h"
#include "marlApplicationHooks.h"
#include "marlDatabase.h"
#include "marlInstallation.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 12;

double g_importSeconds = 0;
double g_rawSeconds = 0;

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
    if (testsupport::runProgram({"/usr/bin/python3", script, csv, std::to_string(kRows)}) != 0)
        return std::string();
    return csv;
}

void BM_ImportThroughTheDialog(benchmark::State& state) {
    for (auto _ : state) {
        BenchTempFolder dir("tovi-import-bench");
        setenv("TMPDIR", dir.path.c_str(), 1);
        marlInstallation::getInstance().setSettingsPath(marlString::fromUtf8(dir.path + "/ToviSalon.ini"));
        marlInstallation::getInstance().ensureDefaults();
        const std::string csv = writeCsv(dir.path);
        marlDatabase db;
        db.setDatabaseType(kDatabaseKindSqlite);
        if (csv.empty() || !db.open(marlString::fromUtf8(dir.path + "/import.db"))) {
            state.SkipWithError("cannot make the file or the database");
            return;
        }
        marlApplication::getInstance().setDatabase(&db, nullptr);
        createAllTables(&db);
        ChosenFile chosen;
        chosen.path = marlString::fromUtf8(csv);
        marlApplication::getInstance().setOpenFileDialogHook(&chosen);

        const auto start = std::chrono::steady_clock::now();
        ImportOutcome outcome;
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
            if (dialog.previewGrid.sourceGetRowCount() != kRows) {
                state.SkipWithError("the preview lost rows");
                return;
            }
            outcome = writeImportedRows(dialog.importType(), dialog.targets(), kColumns, dialog.previewGrid);
        }
        g_importSeconds = secondsSince(start);
        marlApplication::getInstance().setOpenFileDialogHook(nullptr);
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
        if (!outcome.written || outcome.saved != kRows)
            state.SkipWithError("the import did not store every row");
        state.counters["rows_per_s"] = kRows / g_importSeconds;
    }
}

void BM_RawSqlite(benchmark::State& state) {
    for (auto _ : state) {
        BenchTempFolder dir("tovi-import-raw");
        sqlite3* db = nullptr;
        if (sqlite3_open((dir.path + "/raw.db").c_str(), &db) != SQLITE_OK) {
            state.SkipWithError("cannot open the database");
            sqlite3_close(db);
            return;
        }
        sqlite3_exec(
            db,
            "CREATE TABLE Customer (marluid TEXT, FirstName TEXT, LastName TEXT, MiddleName TEXT, "
            "AddressLine1 TEXT, AddressLine2 TEXT, Telephone TEXT, MobilePhone TEXT, Email TEXT, Website "
            "TEXT, Balance REAL, CreditCardNumber TEXT, Note TEXT)",
            nullptr, nullptr, nullptr);
        const auto start = std::chrono::steady_clock::now();
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Customer VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &insert,
                           nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        char text[13][64];
        for (int i = 0; i < kRows; ++i) {
            std::snprintf(text[0], sizeof text[0], "uid-%d", i);
            std::snprintf(text[1], sizeof text[1], "First%d", i);
            std::snprintf(text[2], sizeof text[2], "Last%d", i);
            std::snprintf(text[3], sizeof text[3], "M");
            std::snprintf(text[4], sizeof text[4], "%d Main Street", i);
            std::snprintf(text[5], sizeof text[5], "Springfield");
            std::snprintf(text[6], sizeof text[6], "555-%04d", i % 10000);
            std::snprintf(text[7], sizeof text[7], "555-9%03d", i % 1000);
            std::snprintf(text[8], sizeof text[8], "c%d@example.com", i);
            std::snprintf(text[9], sizeof text[9], "example.com");
            std::snprintf(text[11], sizeof text[11], "4111111111111111");
            std::snprintf(text[12], sizeof text[12], "note \"%d\" | quoted", i);
            for (int c = 0; c < 13; ++c) {
                if (c == 10)
                    sqlite3_bind_double(insert, c + 1, i % 500 + 0.25);
                else
                    sqlite3_bind_text(insert, c + 1, text[c], -1, SQLITE_TRANSIENT);
            }
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(insert);
        g_rawSeconds = secondsSince(start);
        sqlite3_close(db);
    }
}

} // namespace

BENCHMARK(BM_ImportThroughTheDialog)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawSqlite)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_importSeconds > 0 && g_rawSeconds > 0) {
        std::printf("import seconds: %.3f\n", g_importSeconds);
        std::printf("raw SQLite seconds: %.3f\n", g_rawSeconds);
        std::printf("import_ratio: %.2f\n", g_importSeconds / g_rawSeconds);
    }
    return 0;
}
