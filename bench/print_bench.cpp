// Printing through a private CUPS server: a 40-line receipt from printReceipt until cupsd has
// completed it, the failure on a queue whose device does not answer, and the length of paper a
// receipt printer without a driver gives a shop's 26-line receipt at 58 and 80 mm.
#include "BenchSupport.h"
#include "marlApplication.h"
#include "marlPrinterRecordManager.h"
#include "marlRestaurantSalesReceipt.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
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

// Two costly lines, a name of accented words, one of 50 characters and 22 short ones, under a
// header with a 65-character address line.
void fillShop(marlRestaurantSalesReceipt& order) {
    order.setOrderHeaderTexts(L"C1", L"Ann Lee", L"", L"", L"", L"", L"", L"", L"", L"");
    order.setEmployeeTexts(L"7", L"Bob Cook");
    order.setOrderText(L"2041");
    order.addHeaderLine(L"Hilltop ABC Supply", 4);
    order.addHeaderLine(L"Unit 4, 250 Industrial Park Boulevard North, Springfield IL 62701", 4);
    order.addHeaderLine(L"Phone 217-555-0142", 4);
    order.appendItem(L"SALE", 3, L"Cordless Drill", 12499.99, 0);
    order.appendItem(L"SALE", 1, L"Handcrafted Walnut Desk", 123456.78, 0);
    order.appendItem(L"SALE", 2, L"Cr\u00e8me br\u00fbl\u00e9e \u0152uf \u00e0 la fran\u00e7aise", 6.50, 0);
    order.appendItem(L"SALE", 1, L"Heavy duty steel workbench with drawer and shelves", 349.00, 0);
    for (int i = 1; i <= 22; ++i)
        order.appendItem(L"SALE", 1, marlString(L"Spare part number ") + marlString::fromInt(i), 1.25 * i, 0);
    order.setAmountText(L"161635.00");
    order.addFooterLine(L"Please Keep Your Receipt", 4);
    order.addFooterLine(L"Thank you for shopping at Hilltop ABC Supply", 4);
}

// The dot rows of the ESC/POS raster images ("GS v 0") in a job's bytes; 0 for none.
long rasterRows(const std::string& job) {
    long rows = 0;
    for (size_t at = job.find(std::string("\x1dv0\0", 4)); at != std::string::npos && at + 8 <= job.size();
         at = job.find(std::string("\x1dv0\0", 4), at + 8)) {
        const auto byte = [&job](size_t i) { return static_cast<unsigned char>(job[i]); };
        const long band = byte(at + 6) | (byte(at + 7) << 8);
        rows += band;
        at += static_cast<size_t>((byte(at + 4) | (byte(at + 5) << 8)) * band);
    }
    return rows;
}

void useStation(const char* queue, int paperWidth = 0) {
    marlPrinterRecord station;
    station.paperWidth = paperWidth;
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

// A receipt printer on a port of this machine, as a raw queue reaches one on port 9100: the bytes
// of the first job, taken until the sender closes.
class ReceiptPrinterPort {
public:
    ReceiptPrinterPort() {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(m_listener, 1) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] {
            pollfd waiting{m_listener, POLLIN, 0};
            if (::poll(&waiting, 1, 30000) <= 0)
                return;
            const int connection = ::accept(m_listener, nullptr, nullptr);
            char buffer[65536];
            for (ssize_t n; connection >= 0 && (n = ::recv(connection, buffer, sizeof buffer, 0)) > 0;)
                m_job.append(buffer, static_cast<size_t>(n));
            if (connection >= 0)
                ::close(connection);
        });
    }
    ~ReceiptPrinterPort() {
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            ::close(m_listener);
    }
    int port() const { return m_port; }
    // The job, once it has come whole.
    const std::string& job() {
        if (m_thread.joinable())
            m_thread.join();
        return m_job;
    }

private:
    int m_listener = -1;
    int m_port = 0;
    std::string m_job;
    std::thread m_thread;
};

// The shop's receipt on a raw queue: its length in millimetres of paper at 203 dpi, 0 when it
// did not come.
double stripMillimetres(int paperWidth) {
    ReceiptPrinterPort printer;
    const std::string queue = "strip" + std::to_string(paperWidth);
    const std::string uri = "socket://127.0.0.1:" + std::to_string(printer.port()) + "/?snmp=false";
    if (printer.port() == 0 ||
        runBenchProgram({"lpadmin", "-p", queue, "-E", "-v", uri, "-m", "raw"}, "", "/dev/null") != 0)
        return 0;
    useStation(queue.c_str(), paperWidth);
    marlRestaurantSalesReceipt order;
    fillShop(order);
    if (!order.printReceipt())
        return 0;
    return static_cast<double>(rasterRows(printer.job())) * 25.4 / 203;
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
    double strip58 = 0, strip80 = 0;
    {
        BenchTempFolder home("tovi-print-bench");
        const marlString data = marlString::fromUtf8(home.path);
        marlApplication::getInstance().initFoldersAndLog(data, data + L"/images", data + L"/ToviSalon.ini");
        benchmark::RunSpecifiedBenchmarks();
        strip58 = stripMillimetres(384);
        strip80 = stripMillimetres(576);
        marlApplication::getInstance().initFoldersAndLog(L"", L"", L"");
    }
    benchmark::Shutdown();
    runBenchProgram({kScript, "stop", kCupsDir});
    if (g_receiptSeconds > 0)
        std::printf("40-line receipt to cupsd / 300 ms: %.2f\n", g_receiptSeconds / 0.300);
    if (g_offlineSeconds > 0)
        std::printf("offline receipt failure / 2 s: %.2f\n", g_offlineSeconds / 2.0);
    std::printf("26-line receipt on 58 mm paper, mm (goal at most 350): %.1f\n", strip58);
    std::printf("26-line receipt on 80 mm paper, mm (goal at most 240): %.1f\n", strip80);
    return result;
}
