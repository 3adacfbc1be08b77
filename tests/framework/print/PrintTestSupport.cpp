/*
 * Lets tests print through a CUPS server of their own and read back what came out. A test makes
 * sure the server runs, adds a queue, saves a printer role that names it, prints, and then waits
 * for the job before it reads the result as PDF text, word boxes or a raster of printer dots.
 * Queues are noted in one shared list, which the fixture's TearDown empties on the server too. The
 * receipt check at the end runs the same print action over several paper widths.
 */
#include "PrintTestSupport.h"

#include "RasterText.h"

#include "DrawingContext.h"
#include "Surface.h"
#include "TestProcess.h"
#include "marlApplication.h"
#include "marlDrawable.h"
#include "marlPrinterRecordManager.h"

#include <chrono>
#include <cups/cups.h>
#include <thread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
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
    // Signal 0 is not delivered; it only asks whether the process exists. The pid has to be above
    // 0, because kill would take 0 for the caller's own process group and succeed.
    std::ifstream in(cupsDir() + "/cupsd.pid");
    pid_t pid = 0;
    struct stat info {};
    return (in >> pid) && pid > 0 && kill(pid, 0) == 0 &&
           stat((cupsDir() + "/cups.sock").c_str(), &info) == 0;
}

// The list is created on first use and shared by the functions that add queues and by TearDown,
// which deletes what it holds.
std::vector<std::string>& addedQueues() {
    static std::vector<std::string> queues;
    return queues;
}

// Stops the server when this program started it.
struct OwnServer {
    // Stays empty when the server was already up, so a server started by another program is left
    // running for it.
    std::string dir;
    ~OwnServer() {
        if (!dir.empty())
            testsupport::runProgram({kScript, "stop", dir});
    }
};
// Its destructor runs at the normal end of the program. kScript is defined above it in the same
// file and is therefore destroyed later, so the destructor can still use it.
OwnServer ownServer;

} // namespace

const std::string& cupsDir() {
    static const std::string dir = TOVI_CUPS_DIR;
    return dir;
}

bool ensureCupsServer() {
    // Both outcomes are kept for the whole program. After a failed start, later tests fail at once
    // and do not try again.
    static int state = 0; // 0 unknown, 1 up, -1 failed
    if (state != 0)
        return state > 0;
    // Set before the reset below, so that libcups finds the new value when it next looks for its
    // server. The command-line tools started from here inherit it too.
    setenv("CUPS_SERVER", (cupsDir() + "/cups.sock").c_str(), 1);
    // A test of the program that printed before keeps libcups's server and connection of then.
    cupsSetServer(nullptr);
    if (!serverAnswers()) {
        if (testsupport::runProgram({kScript, "start", cupsDir()}) == 0)
            ownServer.dir = cupsDir();
    }
    // Asked again after the start, because the script's exit code alone does not show that the pid
    // and the socket are there.
    state = serverAnswers() ? 1 : -1;
    return state > 0;
}

// Creates a queue whose jobs end up in a PDF file under the server's folder. The kinds differ in
// the PPD, the default media, the address or the state of the queue. The name is returned even
// when lpadmin fails, which is recorded as a test failure.
std::string addQueue(const std::string& name, QueueKind kind, std::string* outputPath) {
    const std::string out = cupsDir() + "/out/" + name + ".pdf";
    std::string uri = "file://" + out;
    std::string ppd = kPpdDir + (kind == QueueKind::Roll ? "/roll.ppd" : "/letter.ppd");
    if (kind == QueueKind::Small) {
        std::string text = TempHome::readFile(kPpdDir + "/letter.ppd");
        // Turns the Letter PPD into one for a page of 576 x 648 points, 8 x 9 inches, and replaces
        // 300 by 100 throughout. The search goes on behind the inserted text, so a replacement is
        // never replaced again.
        for (auto [from, to] : {std::pair<std::string, std::string>{"612 792", "576 648"}, {"300", "100"}})
            for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
        ppd = cupsDir() + "/small.ppd";
        TempHome::writeFile(ppd, text);
    }
    if (kind == QueueKind::A4) {
        std::string text = TempHome::readFile(kPpdDir + "/letter.ppd");
        // 595 x 842 points is A4, 210 x 297 mm. The name is changed along with the size, so the
        // PPD no longer speaks of Letter.
        for (auto [from, to] : {std::pair<std::string, std::string>{"612 792", "595 842"}, {"Letter", "A4"}})
            for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
        ppd = cupsDir() + "/a4.ppd";
        TempHome::writeFile(ppd, text);
    }
    // The discard port: nothing listens there; no SNMP look-up of a printer that has none.
    if (kind == QueueKind::Offline)
        uri = "ipp://127.0.0.1:9/ipp/print?snmp=false";
    // A file from an earlier run would otherwise be taken for the output of the new job.
    unlink(out.c_str());
    std::vector<std::string> argv = {"lpadmin", "-p", name, "-E", "-v", uri, "-P", ppd};
    if (kind == QueueKind::Roll80 || kind == QueueKind::Roll58)
        argv.insert(argv.end(), {"-o", kind == QueueKind::Roll80 ? "media-default=custom_80x297mm"
                                                                 : "media-default=custom_58x297mm"});
    EXPECT_EQ(testsupport::runProgram(argv, "", "/dev/null", "/dev/null"), 0) << "lpadmin " << name;
    // Noted even when lpadmin failed, so that a half-made queue is removed as well.
    rememberQueue(name);
    // Has to follow lpadmin, whose -E enables the queue.
    if (kind == QueueKind::Stopped)
        testsupport::runProgram({"cupsdisable", name});
    // An offline queue writes no file, so its path is empty.
    if (outputPath)
        *outputPath = kind == QueueKind::Offline ? std::string() : out;
    return name;
}

// Like addQueue, but with the placing PPD and a free choice of default media. An empty
// `mediaDefault` leaves the choice to the PPD.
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

// An empty name means that cups-pdf cannot be used here, so callers have to test for it before
// they print.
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
    // The fallback fits because addCupsPdfQueue creates a queue for root only.
    return std::string(user && user->pw_dir ? user->pw_dir : "/root") + "/PDF";
}

// The sizes are in points, so a Letter page gives 612 x 792. They count only when the result is
// true.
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

// A name is kept once, so a queue that a test adds twice is deleted once.
void rememberQueue(const std::string& name) {
    if (std::find(addedQueues().begin(), addedQueues().end(), name) == addedQueues().end())
        addedQueues().push_back(name);
}

// An empty result means that lpstat listed no job, which callers take as the job having left the
// queue. mkstemp makes a file of its own for each call, so test programs running side by side do
// not read each other's lists.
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
    // Asks for the jobs of all users, finished ones included. An error gives a count of -1, which
    // skips the loop and returns no titles.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    std::vector<std::pair<int, std::string>> byId;
    for (int i = 0; i < count; ++i)
        byId.emplace_back(jobs[i].id, jobs[i].title ? jobs[i].title : "");
    cupsFreeJobs(count, jobs);
    // Sorted by job id, which is the order in which the jobs were submitted.
    std::sort(byId.begin(), byId.end());
    for (const auto& job : byId)
        titles.push_back(job.second);
    return titles;
}

// A limit of 0 leaves that end of the page range open. The text file is deleted after reading, and
// a failed tool gives an empty string.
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

// pdftotext -bbox writes one element per page and one per word, with coordinates in points counted
// from the top left. The scan walks from one '<' to the next and hangs each word on the page
// opened last. An unreadable PDF gives no pages.
std::vector<PdfPage> pdfPages(const std::string& path) {
    std::vector<PdfPage> pages;
    const std::string out = path + ".html";
    if (testsupport::runProgram({"pdftotext", "-bbox", path, out}, "", "/dev/null", "/dev/null") != 0)
        return pages;
    const std::string html = TempHome::readFile(out);
    unlink(out.c_str());
    // Finds name=" from the start of the tag and reads the number behind it; the 2 skips the
    // equals sign and the quote. atof stops at the closing quote, so width="612.0" gives 612.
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
            // The ampersand comes last in the replacements below, so a printed "&lt;", written as
            // "&amp;lt;", comes out as "&lt;" and not as "<". Each search resumes behind the
            // character just put in.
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
        // Form feeds are trimmed like blanks, because pdftotext puts the one that ends a page in
        // front of the next page's first line.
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
    // Text inside a longer match counts too: "12.50" is found in "112.50". An empty `part` is not
    // allowed, as the search would not advance.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

void PrintTest::SetUp() {
    // A fatal failure in SetUp keeps the test body from running, so no test prints without the
    // server.
    ASSERT_TRUE(ensureCupsServer()) << "the test CUPS server does not answer";
    TempHome::makeFolders(m_home.dataFolder());
    const marlString data = marlString::fromUtf8(m_home.dataFolder());
    // The data folder, the images and the settings file all lie under the test's temporary home,
    // so each test starts with its own printer roles.
    marlApplication::getInstance().initFoldersAndLog(data, data + L"/images", data + L"/ToviSalon.ini");
}

void PrintTest::TearDown() {
    // The server can outlive the test, so the queues are taken off it one by one. Failures are
    // ignored, since a queue may never have come into being.
    for (const std::string& queue : addedQueues())
        testsupport::runProgram({"lpadmin", "-x", queue}, "", "/dev/null", "/dev/null");
    addedQueues().clear();
    // Keeps the application from holding on to the folders of a finished test.
    marlApplication::getInstance().initFoldersAndLog(L"", L"", L"");
}

EscPosRaster PrintTest::printOnRawStrip(int paperWidth,
                                        const std::function<void(marlRestaurantSalesReceipt&)>& fill) {
    // The peer comes first because the queue needs its port.
    RawPrinterPeer printer;
    const std::string queue = addRawSocketQueue(queueName("raw"), printer.port());
    marlPrinterRecord station = role(marlPrinterRecord::kStationPrinter, queue);
    station.paperWidth = paperWidth;
    writeRoles({station});
    marlRestaurantSalesReceipt order;
    fill(order);
    // When printing fails there is no job to wait for, so the function returns an empty raster at
    // once with the order's own error text.
    if (order.printReceipt() != 1) {
        ADD_FAILURE() << order.getLastPrintError().toUtf8();
        return EscPosRaster{};
    }
    return decodeEscPos(printer.waitForJob());
}

// Only fills in a record; nothing is stored until it is passed to savePrinters.
marlPrinterRecord printerRole(int type, const std::string& printerName, double fontSize) {
    marlPrinterRecord r;
    r.printerName = marlString::fromUtf8(printerName);
    r.isActive = 1;
    r.printerType = type;
    r.fontName = L"Arial";
    r.fontSize = fontSize;
    r.marginLeft = r.marginTop = r.marginRight = r.marginBottom = 5;
    return r;
}

// Works only while a test runs, since the name is built from the suite, the test and the suffix.
// Tests that share the server thus keep to their own queues.
std::string testQueueName(const std::string& suffix) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name() + "_" + suffix;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c)) && c != '_')
            c = '_';
    // CUPS accepts queue names of up to 127 characters. The cut keeps the beginning, so a long
    // test name costs part of the suffix.
    return name.substr(0, 120);
}

namespace {

void setStation(const std::string& queue, int paperWidth) {
    marlPrinterRecord station = printerRole(marlPrinterRecord::kStationPrinter, queue);
    station.paperWidth = paperWidth;
    marlPrinterRecordManager manager;
    EXPECT_EQ(manager.savePrinters({station}), 1);
}

// About 8 dots and 2.83 points to the millimetre, so a strip 384 dots wide is about 48 mm and one
// of 576 dots about 72 mm.
constexpr double kRasterDotsPerMm = 203 / 25.4;
constexpr double kPointsPerMm = 72 / 25.4;

// The blank dot rows between the first ink and the last, at most.
int longestBlankRun(const EscPosRaster& raster) {
    // A run is compared only when ink follows it, and only if there was ink before. The rows
    // blank, ink, blank, blank, ink, blank give 2: the paper above and below the print does not
    // count.
    int longest = 0, run = 0;
    bool inked = false;
    for (int y = 0; y < raster.rows(); ++y) {
        bool row = false;
        for (int x = 0; x < raster.widthBytes * 8 && !row; ++x)
            row = raster.dot(x, y);
        if (row) {
            if (inked)
                longest = std::max(longest, run);
            inked = true;
            run = 0;
        } else {
            ++run;
        }
    }
    return longest;
}

} // namespace

std::string imagePath(const std::string& name) {
    const std::string folder = std::string(TOVI_BINARY_DIR) + "/receipt-images";
    // The result is ignored because the folder usually exists already. The images stay in the
    // build folder, where they can be looked at after the run.
    mkdir(folder.c_str(), 0755);
    return folder + "/" + name;
}

// Runs `print` three times, on raw strips of 384 and 576 dots and on a 58 mm roll, so the action
// must be repeatable and must use the station printer that is saved before each run.
void expectReceiptFits(const std::string& name, const std::function<void()>& print,
                       const std::vector<Shown>& shown, double mostMm) {
    for (const int paperWidth : {384, 576}) {
        SCOPED_TRACE(paperWidth);
        const EscPosRaster raster = printOnRawStation(paperWidth, print);
        ASSERT_TRUE(raster.error.empty()) << raster.error;
        ASSERT_GT(raster.rows(), 0) << "nothing reached the printer";
        EXPECT_TRUE(raster.cut);
        EXPECT_EQ(raster.widthBytes * 8, paperWidth);
        // Written before the length and text checks, so a receipt that fails them leaves its
        // picture behind.
        writeRasterPng(raster, imagePath(name + "-" + std::to_string(paperWidth) + ".png"));
        // One row is one dot of paper: 800 rows are about 100 mm.
        const double length = raster.rows() / kRasterDotsPerMm;
        ::testing::Test::RecordProperty(name + "-" + std::to_string(paperWidth) + "-mm",
                                        std::to_string(length));
        EXPECT_LE(length, mostMm) << "mm of paper";
        // No blank paper but the layout's own: an empty line and a little more at most.
        EXPECT_LE(longestBlankRun(raster) / kRasterDotsPerMm, 8.0) << "mm blank inside";
        for (const Shown& s : shown)
            EXPECT_TRUE(rasterShows(raster, s.text, 10, s.bold)) << marlString(s.text).toUtf8();
    }
    const std::string pdf = printOnRollStation("custom_58x297mm", print, name + "_");
    const std::vector<PdfPage> pages = pdfPages(pdf);
    // A long receipt has to lengthen the page and must not run on to a second one.
    ASSERT_EQ(pages.size(), 1u) << pdf;
    const PdfPage& page = pages[0];
    ::testing::Test::RecordProperty(name + "-roll58-mm", std::to_string(page.height / kPointsPerMm));
    EXPECT_NEAR(page.width / kPointsPerMm, 58, 1);
    EXPECT_LE(page.height / kPointsPerMm, mostMm) << "mm of the roll";
    // The starting values are the wrong way round on purpose. Without words they stay as they are,
    // and both distances below equal the full page height.
    double top = page.height, bottom = 0;
    for (const PdfWord& word : page.words) {
        EXPECT_GE(word.xMin, 0.0) << word.text;
        EXPECT_LE(word.xMax, page.width) << word.text;
        // The character is the ellipsis, a sign that text was shortened to fit the line.
        EXPECT_EQ(word.text.find("\u2026"), std::string::npos) << word.text;
        top = std::min(top, word.yMin);
        bottom = std::max(bottom, word.yMax);
    }
    EXPECT_LE(top / kPointsPerMm, 8.0) << "mm above the first text";
    EXPECT_LE((page.height - bottom) / kPointsPerMm, 8.0) << "mm below the last text";
    const std::string text = pdfText(pdf);
    for (const Shown& s : shown)
        EXPECT_NE(text.find(marlString(s.text).toUtf8()), std::string::npos)
            << marlString(s.text).toUtf8() << "\n"
            << text;
}

// Takes any print action and makes sure of the server itself, so it also works outside the
// PrintTest fixture. Whether printing succeeded shows only in the raster that is returned.
EscPosRaster printOnRawStation(int paperWidth, const std::function<void()>& print) {
    EXPECT_TRUE(ensureCupsServer());
    RawPrinterPeer printer;
    setStation(addRawSocketQueue(testQueueName("raw" + std::to_string(paperWidth)), printer.port()),
               paperWidth);
    print();
    return decodeEscPos(printer.waitForJob());
}

std::string printOnRollStation(const std::string& media, const std::function<void()>& print,
                               const std::string& suffix) {
    EXPECT_TRUE(ensureCupsServer());
    std::string out;
    const std::string queue = addPlacingQueue(testQueueName(suffix + media), media, &out);
    // No strip width is given here; the paper size comes from the default media of the queue.
    setStation(queue, 0);
    print();
    // The driver writes the page once the job has left the queue.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Gives up after 60 seconds and returns the path all the same. A missing file then shows up as
    // a PDF without pages.
    while (!pendingJobs(queue).empty() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return out;
}

bool rasterShows(const EscPosRaster& raster, const std::wstring& text, int size, bool bold) {
    // The text is looked for in Arial, the font printerRole sets, so size and weight have to match
    // the print as well.
    Ink ink(L"Arial", size, bold);
    return findWholeText(ink, raster, bandsOf(raster), text) >= 0;
}

// Draws the raster at 203 dpi, the resolution behind the millimetre figures above. An empty raster
// gives false and no file.
bool writeRasterPng(const EscPosRaster& raster, const std::string& path) {
    const int width = raster.widthBytes * 8, height = raster.rows();
    if (width == 0 || height == 0)
        return false;
    std::unique_ptr<platform::Surface> surface = platform::Surface::createImage(width, height, 203, 203);
    if (!surface)
        return false;
    platform::DrawingContext context(*surface);
    // The paper is painted white first, because only the black dots are drawn afterwards.
    context.fillRect({0, 0, width, height}, {255, 255, 255});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width;) {
            if (!raster.dot(x, y)) {
                ++x;
                continue;
            }
            // Neighbouring dots become one rectangle: dots 3 to 7 give left 3 and right 8, as the
            // right edge is not included. The scan then goes on at 8.
            int end = x;
            while (end < width && raster.dot(end, y))
                ++end;
            context.fillRect({x, y, end, y + 1}, {0, 0, 0});
            x = end;
        }
    return surface->writePng(path);
}

void PrintTest::writeRoles(const std::vector<marlPrinterRecord>& records) {
    marlPrinterRecordManager manager;
    ASSERT_EQ(manager.savePrinters(records), 1);
}

// The code sits in a free function because the station helpers, which are not members of the
// fixture, need it too. The same holds for queueName.
marlPrinterRecord PrintTest::role(int type, const std::string& printerName, double fontSize) {
    return printerRole(type, printerName, fontSize);
}

std::string PrintTest::queueName(const std::string& suffix) {
    return testQueueName(suffix);
}

} // namespace printtest
