#include "PrintTestSupport.h"

#include "TestProcess.h"
#include "marlApplication.h"
#include "marlPrinterRecordManager.h"

#include <cups/cups.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace printtest {

namespace {

const std::string kScript = std::string(TOVI_SOURCE_DIR) + "/tests/framework/print/cups-fixture.sh";
const std::string kPpdDir = std::string(TOVI_SOURCE_DIR) + "/tests/framework/print";

// The fixture's cupsd is up when its pid is alive and the socket is there.
bool serverAnswers() {
    std::ifstream in(cupsDir() + "/cupsd.pid");
    pid_t pid = 0;
    struct stat info {};
    return (in >> pid) && pid > 0 && kill(pid, 0) == 0 &&
           stat((cupsDir() + "/cups.sock").c_str(), &info) == 0;
}

std::vector<std::string>& addedQueues() {
    static std::vector<std::string> queues;
    return queues;
}

// Stops the server when this program started it.
struct OwnServer {
    std::string dir;
    ~OwnServer() {
        if (!dir.empty())
            testsupport::runProgram({kScript, "stop", dir});
    }
};
OwnServer ownServer;

} // namespace

const std::string& cupsDir() {
    static const std::string dir = TOVI_CUPS_DIR;
    return dir;
}

bool ensureCupsServer() {
    static int state = 0; // 0 unknown, 1 up, -1 failed
    if (state != 0)
        return state > 0;
    setenv("CUPS_SERVER", (cupsDir() + "/cups.sock").c_str(), 1);
    // A test of the program that printed before keeps libcups's server and connection of then.
    cupsSetServer(nullptr);
    if (!serverAnswers()) {
        if (testsupport::runProgram({kScript, "start", cupsDir()}) == 0)
            ownServer.dir = cupsDir();
    }
    state = serverAnswers() ? 1 : -1;
    return state > 0;
}

std::string addQueue(const std::string& name, QueueKind kind, std::string* outputPath) {
    const std::string out = cupsDir() + "/out/" + name + ".pdf";
    std::string uri = "file://" + out;
    std::string ppd = kPpdDir + (kind == QueueKind::Roll ? "/roll.ppd" : "/letter.ppd");
    if (kind == QueueKind::Small) {
        std::string text = TempHome::readFile(kPpdDir + "/letter.ppd");
        for (auto [from, to] : {std::pair<std::string, std::string>{"612 792", "576 648"}, {"300", "100"}})
            for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
        ppd = cupsDir() + "/small.ppd";
        TempHome::writeFile(ppd, text);
    }
    if (kind == QueueKind::A4) {
        std::string text = TempHome::readFile(kPpdDir + "/letter.ppd");
        for (auto [from, to] : {std::pair<std::string, std::string>{"612 792", "595 842"}, {"Letter", "A4"}})
            for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
        ppd = cupsDir() + "/a4.ppd";
        TempHome::writeFile(ppd, text);
    }
    // The discard port: nothing listens there; no SNMP look-up of a printer that has none.
    if (kind == QueueKind::Offline)
        uri = "ipp://127.0.0.1:9/ipp/print?snmp=false";
    unlink(out.c_str());
    std::vector<std::string> argv = {"lpadmin", "-p", name, "-E", "-v", uri, "-P", ppd};
    if (kind == QueueKind::Roll80 || kind == QueueKind::Roll58)
        argv.insert(argv.end(), {"-o", kind == QueueKind::Roll80 ? "media-default=custom_80x297mm"
                                                                 : "media-default=custom_58x297mm"});
    EXPECT_EQ(testsupport::runProgram(argv, "", "/dev/null", "/dev/null"), 0) << "lpadmin " << name;
    rememberQueue(name);
    if (kind == QueueKind::Stopped)
        testsupport::runProgram({"cupsdisable", name});
    if (outputPath)
        *outputPath = kind == QueueKind::Offline ? std::string() : out;
    return name;
}

std::string addPlacingQueue(const std::string& name, const std::string& mediaDefault,
                            std::string* outputPath) {
    const std::string out = cupsDir() + "/out/" + name + ".pdf";
    unlink(out.c_str());
    std::vector<std::string> argv = {
        "lpadmin", "-p", name, "-E", "-v", "file://" + out, "-P", kPpdDir + "/placing.ppd"};
    if (!mediaDefault.empty())
        argv.insert(argv.end(), {"-o", "media-default=" + mediaDefault});
    EXPECT_EQ(testsupport::runProgram(argv, "", "/dev/null", "/dev/null"), 0) << "lpadmin " << name;
    rememberQueue(name);
    if (outputPath)
        *outputPath = out;
    return name;
}

std::string addCupsPdfQueue(const std::string& name, const std::string& mediaDefault) {
    struct stat info {};
    // The backend runs as root only, and writes as the job's user.
    if (geteuid() != 0 || stat("/usr/lib/cups/backend/cups-pdf", &info) != 0 ||
        stat("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd", &info) != 0)
        return std::string();
    std::vector<std::string> argv = {"lpadmin", "-p",         name, "-E",
                                     "-v",      "cups-pdf:/", "-m", "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"};
    if (!mediaDefault.empty())
        argv.insert(argv.end(), {"-o", "media-default=" + mediaDefault});
    EXPECT_EQ(testsupport::runProgram(argv, "", "/dev/null", "/dev/null"), 0) << "lpadmin " << name;
    rememberQueue(name);
    return name;
}

std::string cupsPdfFolder() {
    // The driver's own setting, "Out ${HOME}/PDF", with the home of the user the job is for.
    const struct passwd* user = getpwuid(geteuid());
    return std::string(user && user->pw_dir ? user->pw_dir : "/root") + "/PDF";
}

bool pdfPageSize(const std::string& path, double& width, double& height) {
    const std::string out = path + ".info";
    if (testsupport::runProgram({"pdfinfo", path}, "", out, "/dev/null") != 0)
        return false;
    const std::string text = TempHome::readFile(out);
    unlink(out.c_str());
    const size_t at = text.find("Page size:");
    return at != std::string::npos &&
           std::sscanf(text.c_str() + at, "Page size: %lf x %lf pts", &width, &height) == 2;
}

void rememberQueue(const std::string& name) {
    if (std::find(addedQueues().begin(), addedQueues().end(), name) == addedQueues().end())
        addedQueues().push_back(name);
}

std::string pendingJobs(const std::string& queue) {
    char path[] = "/tmp/print-lpstat-XXXXXX";
    const int fd = mkstemp(path);
    if (fd >= 0)
        close(fd);
    testsupport::runProgram({"lpstat", "-o", queue}, "", path, "/dev/null");
    const std::string text = TempHome::readFile(path);
    unlink(path);
    return text;
}

std::vector<std::string> jobTitles(const std::string& queue) {
    std::vector<std::string> titles;
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    std::vector<std::pair<int, std::string>> byId;
    for (int i = 0; i < count; ++i)
        byId.emplace_back(jobs[i].id, jobs[i].title ? jobs[i].title : "");
    cupsFreeJobs(count, jobs);
    std::sort(byId.begin(), byId.end());
    for (const auto& job : byId)
        titles.push_back(job.second);
    return titles;
}

std::string pdfText(const std::string& path, int first, int last) {
    const std::string out = path + ".txt";
    std::vector<std::string> argv = {"pdftotext", "-layout"};
    if (first > 0)
        argv.insert(argv.end(), {"-f", std::to_string(first)});
    if (last > 0)
        argv.insert(argv.end(), {"-l", std::to_string(last)});
    argv.insert(argv.end(), {path, out});
    if (testsupport::runProgram(argv, "", "/dev/null", "/dev/null") != 0)
        return std::string();
    const std::string text = TempHome::readFile(out);
    unlink(out.c_str());
    return text;
}

int pdfPageCount(const std::string& path) {
    const std::string text = pdfText(path);
    if (text.empty())
        return 0;
    // pdftotext ends every page with a form feed.
    return countOf(text, "\f");
}

std::vector<PdfPage> pdfPages(const std::string& path) {
    std::vector<PdfPage> pages;
    const std::string out = path + ".html";
    if (testsupport::runProgram({"pdftotext", "-bbox", path, out}, "", "/dev/null", "/dev/null") != 0)
        return pages;
    const std::string html = TempHome::readFile(out);
    unlink(out.c_str());
    auto number = [&html](size_t from, const char* name) {
        const size_t at = html.find(std::string(name) + "=\"", from);
        return at == std::string::npos ? 0.0 : std::atof(html.c_str() + at + strlen(name) + 2);
    };
    for (size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        if (html.compare(at, 6, "<page ") == 0) {
            pages.push_back({number(at, "width"), number(at, "height"), {}});
        } else if (html.compare(at, 6, "<word ") == 0 && !pages.empty()) {
            PdfWord word;
            word.xMin = number(at, "xMin");
            word.yMin = number(at, "yMin");
            word.xMax = number(at, "xMax");
            word.yMax = number(at, "yMax");
            const size_t text = html.find('>', at) + 1;
            word.text = html.substr(text, html.find('<', text) - text);
            // The words as printed, not as the HTML writes them.
            for (auto [entity, plain] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                         {"&gt;", ">"},
                                         {"&quot;", "\""},
                                         {"&apos;", "'"},
                                         {"&amp;", "&"}})
                for (size_t e = word.text.find(entity); e != std::string::npos;
                     e = word.text.find(entity, e + 1))
                    word.text.replace(e, entity.size(), plain);
            pages.back().words.push_back(word);
        }
    }
    return pages;
}

std::vector<std::string> textRows(const std::string& text) {
    std::vector<std::string> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const size_t a = line.find_first_not_of(" \f\t\r");
        if (a == std::string::npos)
            continue;
        const size_t b = line.find_last_not_of(" \f\t\r");
        rows.push_back(line.substr(a, b - a + 1));
    }
    return rows;
}

int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

void PrintTest::SetUp() {
    ASSERT_TRUE(ensureCupsServer()) << "the test CUPS server does not answer";
    TempHome::makeFolders(m_home.dataFolder());
    const marlString data = marlString::fromUtf8(m_home.dataFolder());
    marlApplication::getInstance().initFoldersAndLog(data, data + L"/images", data + L"/ToviSalon.ini");
}

void PrintTest::TearDown() {
    for (const std::string& queue : addedQueues())
        testsupport::runProgram({"lpadmin", "-x", queue}, "", "/dev/null", "/dev/null");
    addedQueues().clear();
    marlApplication::getInstance().initFoldersAndLog(L"", L"", L"");
}

EscPosRaster PrintTest::printOnRawStrip(int paperWidth,
                                        const std::function<void(marlRestaurantSalesReceipt&)>& fill) {
    RawPrinterPeer printer;
    const std::string queue = addRawSocketQueue(queueName("raw"), printer.port());
    marlPrinterRecord station = role(marlPrinterRecord::kStationPrinter, queue);
    station.paperWidth = paperWidth;
    writeRoles({station});
    marlRestaurantSalesReceipt order;
    fill(order);
    if (order.printReceipt() != 1) {
        ADD_FAILURE() << order.getLastPrintError().toUtf8();
        return EscPosRaster{};
    }
    return decodeEscPos(printer.waitForJob());
}

void PrintTest::writeRoles(const std::vector<marlPrinterRecord>& records) {
    marlPrinterRecordManager manager;
    ASSERT_EQ(manager.savePrinters(records), 1);
}

marlPrinterRecord PrintTest::role(int type, const std::string& printerName, double fontSize) {
    marlPrinterRecord r;
    r.printerName = marlString::fromUtf8(printerName);
    r.isActive = 1;
    r.printerType = type;
    r.fontName = L"Arial";
    r.fontSize = fontSize;
    r.marginLeft = r.marginTop = r.marginRight = r.marginBottom = 5;
    return r;
}

std::string PrintTest::queueName(const std::string& suffix) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name() + "_" + suffix;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c)) && c != '_')
            c = '_';
    return name.substr(0, 120);
}

} // namespace printtest
