// Printing through a private CUPS server: a 40-line receipt from printReceipt until cupsd has
// completed it, and the failure on a queue whose device does not answer.
#include "BenchSupport.h"
#include "marlApplication.h"
#include "marlPrinterRecordManager.h"
#include "marlRestaurantSalesReceipt.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

const std::string kScript = std::string(TOVI_SOURCE_DIR) + "/tests/framework/print/cups-fixture.sh";
const std::string kCupsDir = "/tmp/tovi-cups-bench-" + std::to_string(getpid());
double g_receiptSeconds = 0;
double g_offlineSeconds = 0;

void fill(marlRestaurantSalesReceipt& order) {
    order.setOrderHeaderTexts(L"C1", L"Ann Lee", L"", L"", L"", L"", L"", L"", L"", L"");
    order.setOrderText(L"1042");
    order.addHeaderLine(L"Tovi Bistro", 4);
    for (int i = 0; i < 40; ++i) {
        const int at =
            order.appendItem(L"SALE", 1 + i % 3, marlString(L"Dish ") + marlString::fromInt(i), 4.5, 0);
        order.setItemTaxInfo(at, 0, 0, 0.0, 8.0, 0.0, 0.0);
    }
    order.addFooterLine(L"Please Keep Your Receipt", 4);
}

void useStation(const char* queue) {
    marlPrinterRecord station;
    station.printerName = marlString::fromUtf8(queue);
    station.printerType = marlPrinterRecord::kStationPrinter;
    station.fontName = L"Arial";
    station.fontSize = 10;
    station.marginLeft = station.marginTop = station.marginRight = station.marginBottom = 5;
    marlPrinterRecordManager().savePrinters({station});
}

void BM_ReceiptToCupsd(benchmark::State& state) {
    useStation("receipt");
    std::vector<double> seconds;
    for (auto _ : state) {
        marlRestaurantSalesReceipt order;
        fill(order);
        const auto start = std::chrono::steady_clock::now();
        if (!order.printReceipt()) {
            state.SkipWithError(order.getLastPrintError().toUtf8().c_str());
            return;
        }
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    g_receiptSeconds = seconds[seconds.size() / 2];
}

void BM_OfflineFailure(benchmark::State& state) {
    useStation("offline");
    for (auto _ : state) {
        marlRestaurantSalesReceipt order;
        fill(order);
        const auto start = std::chrono::steady_clock::now();
        // Under load the backend may not have said that the device does not answer before the
        // wait ends: then the cashier is told the receipt is still printing, at the same moment.
        if (order.printReceipt() && order.getLastPrintNotice().isEmpty()) {
            state.SkipWithError("the offline queue printed");
            return;
        }
        g_offlineSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}

} // namespace

BENCHMARK(BM_ReceiptToCupsd)->Iterations(9)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OfflineFailure)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (runBenchProgram({kScript, "start", kCupsDir}) != 0) {
        std::fprintf(stderr, "the CUPS server did not start\n");
        return 1;
    }
    setenv("CUPS_SERVER", (kCupsDir + "/cups.sock").c_str(), 1);
    int result = 0;
    {
        BenchTempFolder home("tovi-print-bench");
        const marlString data = marlString::fromUtf8(home.path);
        marlApplication::getInstance().initFoldersAndLog(data, data + L"/images", data + L"/ToviSalon.ini");
        benchmark::RunSpecifiedBenchmarks();
        marlApplication::getInstance().initFoldersAndLog(L"", L"", L"");
    }
    benchmark::Shutdown();
    runBenchProgram({kScript, "stop", kCupsDir});
    if (g_receiptSeconds > 0)
        std::printf("40-line receipt to cupsd / 300 ms: %.2f\n", g_receiptSeconds / 0.300);
    if (g_offlineSeconds > 0)
        std::printf("offline receipt failure / 2 s: %.2f\n", g_offlineSeconds / 2.0);
    return result;
}
