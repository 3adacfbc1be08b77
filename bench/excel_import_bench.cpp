// The import of a full worksheet (65,535 rows of 8 columns, texts and numbers) through
// importExcelRows, record by record to a listener; the floor is libgsf taking the workbook's
// stream out of the compound file, which every reader of the file has to do.
#include "CompoundFile.h"
#include "marlDataImport.h"
#include "marlExcel.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const int kRows = benchSize(65535, 500);
constexpr int kColumns = 8;
const int kRepeats = benchSize(3, 1);

// Each benchmark stores its best time here once all its repeats have passed their checks. A value
// of 0 therefore means no valid result, and main leaves out the figures.
double g_importSeconds = 0;
double g_extractSeconds = 0;
std::string g_path;

// Counts and keeps nothing, so the listener adds little to the import time while still showing
// whether rows or cells were lost.
class CountingListener : public marlDataImportListener {
public:
    int importRow(std::vector<marlString> values, long) override {
        ++rows;
        cells += values.size();
        return 1;
    }
    long rows = 0;
    size_t cells = 0;
};

// A customer list as an export would write it: ids, names, cities, codes and amounts.
bool writeWorkbook(const std::string& path) {
    marlExcel excel;
    excel.newWorkbook();
    // Rows go to whatever the first sheet is called, while the import asks for Sheet1 by name, so
    // the two have to agree.
    const marlString sheet = excel.getSheetName(0);
    for (int row = 0; row < kRows; ++row) {
        // Row 5, for example, reads 5, Customer 5, City 5, C100005, 6.25, 1.25, N, note 5. Names
        // and codes are unique, whereas cities repeat after 500 rows and notes after 1000, so the
        // workbook mixes unique and repeated texts.
        excel.setCellNumber(sheet, row, 0, row);
        excel.setCellText(sheet, row, 1, marlString::fromUtf8("Customer " + std::to_string(row)));
        excel.setCellText(sheet, row, 2, marlString::fromUtf8("City " + std::to_string(row % 500)));
        excel.setCellText(sheet, row, 3, marlString::fromUtf8("C" + std::to_string(100000 + row)));
        excel.setCellNumber(sheet, row, 4, row * 1.25);
        excel.setCellNumber(sheet, row, 5, (row % 97) / 4.0);
        excel.setCellText(sheet, row, 6, row % 3 == 0 ? marlString(L"Y") : marlString(L"N"));
        excel.setCellText(sheet, row, 7, marlString::fromUtf8("note " + std::to_string(row % 1000)));
    }
    return excel.saveAs(marlString::fromUtf8(path)) == 1;
}

void BM_ImportExcelRows(benchmark::State& state) {
    for (auto _ : state) {
        // Starts far above any real time so that the first repeat replaces it. The smallest time
        // is kept because other load on the machine can only add to it.
        double best = 1e9;
        for (int i = 0; i < kRepeats; ++i) {
            // A new listener for each repeat starts the counts at zero. It is built before the
            // clock starts, as is the importer.
            CountingListener listener;
            marlDataImport importer;
            const auto start = std::chrono::steady_clock::now();
            const int result =
                importer.importExcelRows(marlString::fromUtf8(g_path), L"Sheet1", 0, &listener);
            best = std::min(best, secondsSince(start));
            // A full sheet must deliver 65,535 * 8 = 524,280 cells. The check follows the timing,
            // and a failure returns before the global is set.
            if (result != 1 || listener.rows != kRows ||
                listener.cells != static_cast<size_t>(kRows) * kColumns) {
                state.SkipWithError("the import did not hand over every row");
                return;
            }
        }
        g_importSeconds = best;
    }
}

void BM_ExtractStream(benchmark::State& state) {
    for (auto _ : state) {
        double best = 1e9;
        for (int i = 0; i < kRepeats; ++i) {
            // Empty at each repeat, so every reading pays for its own memory.
            std::vector<uint8_t> stream;
            const auto start = std::chrono::steady_clock::now();
            const bool read = platform::readCompoundStream(g_path, "Workbook", stream);
            best = std::min(best, secondsSince(start));
            if (!read || stream.empty()) {
                state.SkipWithError("the stream could not be read");
                return;
            }
        }
        g_extractSeconds = best;
    }
}

} // namespace

BENCHMARK(BM_ImportExcelRows)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExtractStream)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bool written = false;
    {
        // The block keeps the folder object alive while the benchmarks run, since both of them
        // reopen the workbook through g_path.
        BenchTempFolder folder("tovi-excel-bench");
        if (folder.path.empty())
            return 1;
        g_path = folder.path + "/customers.xls";
        written = writeWorkbook(g_path);
        if (written)
            benchmark::RunSpecifiedBenchmarks();
        // Runs whether or not the workbook was written, to pair with Initialize.
        benchmark::Shutdown();
    }
    if (!written) {
        std::fprintf(stderr, "cannot write the workbook\n");
        return 1;
    }
    if (g_importSeconds > 0 && g_extractSeconds > 0) {
        std::printf("importExcelRows / stream extraction: %.1f\n", g_importSeconds / g_extractSeconds);
        std::printf("importExcelRows ms: %.1f\n", 1000.0 * g_importSeconds);
        std::printf("stream extraction ms: %.1f\n", 1000.0 * g_extractSeconds);
    }
    return 0;
}
