/*
 * Checks the cash drawer's settings record, the bytes an opening sends to a port, the slip it
 * prints on a receipt printer and the line it logs. The port tests store settings, point a port
 * name at a device through a setting, call openCashDrawer and then look at the device, the message
 * boxes and the log. Pseudo-terminals, FIFOs and PDF files stand for the hardware. An opening that
 * succeeds leaves one log line; one that fails leaves its box and no log.
 */
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <regex>
#include <string>
#include <vector>

#include "CashDrawer.h"
#include "PdfReading.h"
#include "PrintTestSupport.h"
#include "StaffFixture.h"
#include "marlApplication.h"
#include "marlPrinterRecordManager.h"

namespace {

using platform::MessageBoxAnswer;

const std::wstring kInvalidPort = L"Invalid port.\nUnable to connect to the cash drawer port.";

std::string fixture(const std::string& name) {
    return TempHome::readFile(std::string(TOVI_STAFF_FIXTURES) + "/" + name);
}

// A pseudo-terminal whose master side reads exactly the bytes the slave is given.
class PseudoTerminal {
public:
    // If openpty fails, the path stays empty, which a test can check before using the terminal.
    PseudoTerminal() {
        char name[256] = {};
        if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0)
            return;
        m_path = name;
        termios raw{};
        ::tcgetattr(m_master, &raw);
        ::cfmakeraw(&raw);
        // Raw on input, but with the output processing a terminal starts with, which turns a
        // 10 into 13, 10 unless the writer switches it off.
        raw.c_oflag |= OPOST | ONLCR;
        ::tcsetattr(m_master, TCSANOW, &raw);
    }
    // Both ends stay open for the object's life. On Linux a master whose slave is closed
    // everywhere reports a hang-up, and the terminal's settings could not be compared after the
    // program has closed its own descriptor.
    ~PseudoTerminal() {
        if (m_master >= 0)
            ::close(m_master);
        if (m_slave >= 0)
            ::close(m_slave);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    const std::string& path() const { return m_path; }
    int slave() const { return m_slave; }
    std::string drain() const { return readAvailable(m_master); }

    // Collects bytes until 50 ms pass with nothing new, or the other side ends or fails. An empty
    // result therefore means that nothing came within that wait. It takes a bare descriptor so
    // that the FIFO tests can use it too.
    static std::string readAvailable(int fd) {
        std::string bytes;
        pollfd ready{fd, POLLIN, 0};
        while (::poll(&ready, 1, 50) > 0 && (ready.revents & POLLIN)) {
            char buffer[256];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            bytes.append(buffer, static_cast<size_t>(n));
        }
        return bytes;
    }

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_path;
};

class CashDrawerTest : public StaffTest {
protected:
    // The CUPS library keeps the first server it is told of: the test's own, before any printing.
    void SetUp() override {
        StaffTest::SetUp();
        ASSERT_TRUE(printtest::ensureCupsServer());
        marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
    }
    // Stores a serial port record over any earlier one, leaving the receipt printer flag at its
    // default. A failed ASSERT ends just this helper, and the calling test goes on.
    void writePortSettings(const wchar_t* port, const wchar_t* codes) {
        CashDrawerSettings settings;
        settings.port = port;
        settings.portType = L"Serial Port";
        settings.openCodes = codes;
        ASSERT_EQ(writeCashDrawerSettings(settings), 1);
    }
    std::string log() const { return TempHome::readFile(dataPath("marlDrawerLog.txt")); }
};

TEST_F(CashDrawerTest, TheRecordIsWrittenAndReadByteForByte) {
    CashDrawerSettings settings;
    settings.port = L"COM2";
    settings.portType = L"Serial Port";
    settings.openCodes = L"27,112,231";
    settings.spare = L"never stored";
    settings.openWhenPaid = true;
    settings.showButton = false;
    ASSERT_EQ(writeCashDrawerSettings(settings), 1);
    const std::string stored = TempHome::readFile(dataPath("marlDrawer.dat"));
    EXPECT_EQ(stored, fixture("marlDrawer.dat"));

    // Each flag and the spare text start as the opposite of what is expected, so an output that
    // the read leaves untouched fails the checks.
    bool receiptPrinter = true, openWhenPaid = false, showButton = true;
    marlString port, portType, codes, spare = L"x";
    ASSERT_EQ(readCashDrawerSettings(receiptPrinter, port, portType, codes, spare, openWhenPaid, showButton),
              1);
    EXPECT_FALSE(receiptPrinter);
    EXPECT_EQ(port.str(), L"COM2");
    EXPECT_EQ(portType.str(), L"Serial Port");
    EXPECT_EQ(codes.str(), L"27,112,231");
    EXPECT_EQ(spare.str(), L"");
    EXPECT_TRUE(openWhenPaid);
    EXPECT_FALSE(showButton);

    // A zero flag character reads as set; only "Y" sets the receipt printer.
    std::string zeroFlags = stored;
    zeroFlags[0] = 'y';
    // showButton was stored as false, so its turning true below comes from the zero alone.
    zeroFlags[862] = zeroFlags[864] = 0;
    ASSERT_TRUE(TempHome::writeFile(dataPath("marlDrawer.dat"), zeroFlags));
    CashDrawerSettings read;
    read.receiptPrinter = true;
    ASSERT_EQ(readCashDrawerSettings(read), 1);
    EXPECT_FALSE(read.receiptPrinter);
    EXPECT_TRUE(read.openWhenPaid);
    EXPECT_TRUE(read.showButton);

    // A short file reads as none and leaves the outputs alone.
    ASSERT_TRUE(TempHome::writeFile(dataPath("marlDrawer.dat"), stored.substr(0, 897)));
    // The file is now 897 bytes, one short of the full 898, and the 0 returned tells the caller
    // that port still holds its old value.
    port = L"kept";
    EXPECT_EQ(readCashDrawerSettings(receiptPrinter, port, portType, codes, spare, openWhenPaid, showButton),
              0);
    EXPECT_EQ(port.str(), L"kept");
}

TEST_F(CashDrawerTest, LongTextsAreCutToTheirFields) {
    CashDrawerSettings settings;
    // 60 characters come back as 49 and 320 as 299; the file stays 898 bytes long all the same.
    settings.port = std::wstring(60, L'P').c_str();
    settings.openCodes = std::wstring(320, L'7').c_str();
    ASSERT_EQ(writeCashDrawerSettings(settings), 1);
    const std::string stored = TempHome::readFile(dataPath("marlDrawer.dat"));
    // An ASSERT, since substr(866) further down throws on a string shorter than that.
    ASSERT_EQ(stored.size(), 898u);
    CashDrawerSettings read;
    ASSERT_EQ(readCashDrawerSettings(read), 1);
    EXPECT_EQ(read.port.str(), std::wstring(49, L'P'));
    EXPECT_EQ(read.openCodes.str(), std::wstring(299, L'7'));
    EXPECT_EQ(stored.substr(866), std::string(32, '\0'));
}

TEST_F(CashDrawerTest, SavingReplacesALinkInsteadOfWritingThroughIt) {
    const std::string outside = m_home.path("outside.txt");
    ASSERT_TRUE(TempHome::writeFile(outside, "keep me"));
    ASSERT_EQ(::symlink(outside.c_str(), dataPath("marlDrawer.dat").c_str()), 0);
    writePortSettings(L"COM1", L"27");
    EXPECT_EQ(TempHome::readFile(outside), "keep me");
    // lstat looks at the path itself; stat would follow a link and could not tell it from the
    // file.
    struct stat info {};
    ASSERT_EQ(::lstat(dataPath("marlDrawer.dat").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_size, 898);
}

TEST_F(CashDrawerTest, CodeTextsReachThePortAsTheirBytes) {
    struct Case {
        const wchar_t* codes;
        std::vector<unsigned char> bytes;
    };
    // Commas and spaces both separate, and a run of them counts once: the first text gives four
    // bytes. A separator at the very start still yields a 0, while those at the end yield nothing.
    // A text that is no number gives 0, and a number keeps its low eight bits: 300 - 256 = 44, 256
    // gives 0 and -1 gives 255.
    const std::vector<Case> cases = {
        {L"27, 112,,25 250", {27, 112, 25, 250}},
        {L"27,x,250", {27, 0, 250}},
        {L",27", {0, 27}},
        {L" 27", {0, 27}},
        {L"300", {44}},
        {L"27,10,13,10", {27, 10, 13, 10}}, // no carriage return is added before a 10
        {L"-1,256,27,,", {255, 0, 27}},
        {L"", {}},
    };
    PseudoTerminal port;
    ASSERT_FALSE(port.path().empty());
    termios before{};
    ASSERT_EQ(::tcgetattr(port.slave(), &before), 0);
    // Output processing has to be on at the start, or the case 27,10,13,10 would prove nothing.
    // Left on by the writer, it would make that arrive as 27,13,10,13,13,10.
    ASSERT_TRUE(before.c_oflag & OPOST);
    // The setting's name is CashDrawer followed by the port's name, and its value is the device to
    // open.
    setSetting(L"CashDrawerCOM3", port.path());
    int lines = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(marlString(c.codes).toUtf8());
        writePortSettings(L"COM3", c.codes);
        openCashDrawer(L"", L"");
        const std::string got = port.drain();
        EXPECT_EQ(std::vector<unsigned char>(got.begin(), got.end()), c.bytes);
        EXPECT_EQ(pdfreading::countOf(log(), "\r\n"), ++lines);
    }
    // Read through the slave the test kept open: the opening must put back the terminal's output
    // flags, control flags and speed.
    termios after{};
    ASSERT_EQ(::tcgetattr(port.slave(), &after), 0);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(::cfgetospeed(&after), ::cfgetospeed(&before));
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(CashDrawerTest, AFifoWithAReaderServesAsTheUsbPort) {
    const std::string fifo = m_home.path("drawer.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opened before the drawer and without waiting for a writer. A FIFO with no reader is refused
    // as a port, as a later test shows.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    setSetting(L"CashDrawerUSB2", fifo);
    writePortSettings(L"USB2", L"27,112,0,25,250");
    openCashDrawer(L"  Dana  ", L"Change for table 4");
    // The length is given because the third byte is 0, where a plain C string would end. The codes
    // 27,112,0,25,250 are 1b 70 00 19 fa in hex.
    EXPECT_EQ(PseudoTerminal::readAvailable(reader), std::string("\x1b\x70\x00\x19\xfa", 5));
    ::close(reader);
    // The spaces around the name are gone: the line has the same spacing as for a plain Dana.
    EXPECT_NE(log().find(": Cash Drawer opened by User  Dana   REASON: Change for table 4\r\n"),
              std::string::npos);
    EXPECT_EQ(TempHome::fileMode(dataPath("marlDrawerLog.txt")), 0600);
}

TEST_F(CashDrawerTest, TheLogLineNamesTheUserOrTheGivenNameOnOneLine) {
    PseudoTerminal port;
    setSetting(L"CashDrawerCOM1", port.path());
    writePortSettings(L"COM1", L"27");
    marlApplication::getInstance().setLoggedInUser(L"17", L"Rosa Díaz");
    ASSERT_TRUE(TempHome::writeFile(dataPath("marlDrawerLog.txt"), "kept\r\n"));
    ::chmod(dataPath("marlDrawerLog.txt").c_str(), 0644);
    openCashDrawer(L"", L"");
    // The carriage return and line feed each become a space, so the text that looks like a second
    // entry stays within the reason and the opening takes one line.
    openCashDrawer(L"Sam", L"float\r\n01/01/2000-00:00:00: Cash Drawer opened by User  nobody");
    const std::string text = log();
    const std::regex line(
        "(\\d\\d/\\d\\d/\\d{4}-\\d\\d:\\d\\d:\\d\\d): Cash Drawer opened by User  ([^\r\n]*)\r\n");
    std::vector<std::string> who;
    for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it)
        who.push_back((*it)[2]);
    EXPECT_EQ(who, (std::vector<std::string>{
                       "Rosa Díaz   (User#  17)",
                       "Sam   REASON: float  01/01/2000-00:00:00: Cash Drawer opened by User  nobody"}));
    EXPECT_EQ(text.rfind("kept\r\n", 0), 0u);
    EXPECT_EQ(pdfreading::countOf(text, "\n"), 3);
    EXPECT_EQ(TempHome::fileMode(dataPath("marlDrawerLog.txt")), 0600);
}

// Something planted at the drawer log's path: the line is never written through a link or into
// a pipe, and a pipe nobody reads does not hold the program at the log's open.
TEST_F(CashDrawerTest, TheDrawerLogIsNeverWrittenThroughALinkOrIntoAPipe) {
    const std::string logPath = dataPath("marlDrawerLog.txt");
    const std::string target = m_home.path("precious.txt");
    enum class Planted { UnreadFifo, ReadFifo, SymbolicLink, HardLink };
    for (Planted planted :
         {Planted::UnreadFifo, Planted::ReadFifo, Planted::SymbolicLink, Planted::HardLink}) {
        SCOPED_TRACE(static_cast<int>(planted));
        ::unlink(logPath.c_str());
        ASSERT_TRUE(TempHome::writeFile(target, "keep me\n"));
        const int targetMode = TempHome::fileMode(target);
        int reader = -1;
        switch (planted) {
        case Planted::UnreadFifo:
        case Planted::ReadFifo:
            ASSERT_EQ(::mkfifo(logPath.c_str(), 0600), 0);
            if (planted == Planted::ReadFifo) {
                ASSERT_GE(reader = ::open(logPath.c_str(), O_RDONLY | O_NONBLOCK), 0);
            }
            break;
        case Planted::SymbolicLink:
            ASSERT_EQ(::symlink(target.c_str(), logPath.c_str()), 0);
            break;
        case Planted::HardLink:
            // A hard link is a regular file by its type and opens like one, so it is a case apart
            // from the symbolic link.
            ASSERT_EQ(::link(target.c_str(), logPath.c_str()), 0);
            break;
        }
        // Run on a thread of its own because opening a FIFO for writing can wait for a reader: a
        // held call then shows as a timeout after 5 seconds instead of stopping the test.
        auto appended = std::async(std::launch::async, [] { appendCashDrawerLog(L"Dana", L"float"); });
        const bool returned = appended.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        if (!returned) {
            // A reader lets the held open go on, so that the test can end.
            const int release = ::open(logPath.c_str(), O_RDONLY | O_NONBLOCK);
            appended.wait();
            ::close(release);
        }
        EXPECT_TRUE(returned);
        if (reader >= 0) {
            EXPECT_EQ(PseudoTerminal::readAvailable(reader), "");
            ::close(reader);
        }
        EXPECT_EQ(TempHome::readFile(target), "keep me\n");
        EXPECT_EQ(TempHome::fileMode(target), targetMode);
    }
    // A log of its own again is written.
    ::unlink(logPath.c_str());
    appendCashDrawerLog(L"Dana", L"float");
    EXPECT_NE(log().find(": Cash Drawer opened by User  Dana   REASON: float\r\n"), std::string::npos);
}

TEST_F(CashDrawerTest, AFailedOpeningShowsItsBoxAndLogsNothing) {
    const std::string regular = m_home.path("regular-port");
    ASSERT_TRUE(TempHome::writeFile(regular, "unchanged"));
    const std::string fifoWithoutReader = m_home.path("lonely.fifo");
    ASSERT_EQ(::mkfifo(fifoWithoutReader.c_str(), 0600), 0);
    setSetting(L"CashDrawerCOM1", m_home.path("no-such-port"));
    setSetting(L"CashDrawerCOM2", regular);
    setSetting(L"CashDrawerCOM4", fifoWithoutReader);

    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    openCashDrawer(L"", L""); // no settings file yet
    // COM1 has no file behind its path, COM2 a regular file, COM4 a FIFO without a reader; LPT1,
    // the empty name and COM5 have no device set here. Each pass queues one answer for one box,
    // which makes the seven equal texts expected below.
    for (const wchar_t* port : {L"COM1", L"COM2", L"COM4", L"LPT1", L"", L"COM5", L"com1"}) {
        writePortSettings(port, L"27,112");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        openCashDrawer(L"", L"");
    }
    std::vector<std::wstring> expected = {L"Database Error.\nUnable to retrieve Cash Drawer settings, please "
                                          L"make sure the cash drawer has been "
                                          L"setup."};
    expected.insert(expected.end(), 7, kInvalidPort);
    EXPECT_EQ(boxTexts(), expected);
    EXPECT_FALSE(TempHome::fileExists(m_home.path("no-such-port")));
    // The port's name must not be taken as a file name in the working directory.
    EXPECT_FALSE(TempHome::fileExists("COM1"));
    EXPECT_EQ(TempHome::readFile(regular), "unchanged");
    EXPECT_FALSE(TempHome::fileExists(dataPath("marlDrawerLog.txt")));
}

TEST_F(CashDrawerTest, APortThatTakesNothingFailsWithinItsTime) {
    PseudoTerminal port;
    // Nobody reads the other side: fill the terminal's buffer until it takes no more.
    const int filler = ::open(port.path().c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(filler, 0);
    // The terminal moves written bytes on in the background, so fill until it stays full.
    const std::string block(4096, 'x');
    // Whole blocks go in until one is refused, then single bytes fill what is left. The loop ends
    // once the terminal has had no room for 200 ms.
    for (pollfd ready{filler, POLLOUT, 0}; ::poll(&ready, 1, 200) > 0; ready.revents = 0) {
        while (::write(filler, block.data(), block.size()) > 0) {
        }
        while (::write(filler, "x", 1) > 0) {
        }
    }
    ::close(filler);
    setSetting(L"CashDrawerCOM1", port.path());
    writePortSettings(L"COM1", L"27,112,0,25,250");
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    // The test's own slave descriptor keeps the buffer full after the filler is closed. The
    // opening has to give up and return by itself, since nothing here would end its wait.
    openCashDrawer(L"", L"");
    EXPECT_EQ(boxTexts(), std::vector<std::wstring>{kInvalidPort});
    EXPECT_FALSE(TempHome::fileExists(dataPath("marlDrawerLog.txt")));
}

TEST_F(CashDrawerTest, AMissingReceiptPrinterShowsItsBox) {
    marlPrinterRecord station;
    station.printerName = L"no-such-printer-here";
    station.isActive = 1;
    station.printerType = marlPrinterRecord::kStationPrinter;
    marlPrinterRecordManager manager;
    ASSERT_EQ(manager.savePrinters({station}), 1);
    CashDrawerSettings settings;
    settings.receiptPrinter = true;
    ASSERT_EQ(writeCashDrawerSettings(settings), 1);
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    openCashDrawer(L"", L"");
    EXPECT_EQ(boxTexts(), std::vector<std::wstring>{L".\nUnable to obtain a handle to the receipt printer."});
    EXPECT_FALSE(TempHome::fileExists(dataPath("marlDrawerLog.txt")));
}

TEST_F(CashDrawerTest, TheReceiptPrinterPrintsTheOpeningAndLogsIt) {
    const std::string pdf = m_home.path("receipt.pdf");
    marlPrinterRecord station;
    // A path as the printer's name makes the print land in that PDF, which is read back below.
    station.printerName = marlString::fromUtf8(pdf);
    station.isActive = 1;
    station.printerType = marlPrinterRecord::kStationPrinter;
    station.fontName = L"Arial";
    station.fontSize = 10;
    marlPrinterRecordManager manager;
    ASSERT_EQ(manager.savePrinters({station}), 1);
    CashDrawerSettings settings;
    settings.receiptPrinter = true;
    ASSERT_EQ(writeCashDrawerSettings(settings), 1);
    openCashDrawer(L"", L"Float");
    const std::string text = pdfreading::text(pdf);
    EXPECT_TRUE(std::regex_search(
        text, std::regex("Cash Drawer Opened at \\d\\d/\\d\\d/\\d{4}-\\d\\d:\\d\\d:\\d\\d")))
        << text;
    EXPECT_NE(log().find("by User  TOVIADMIN   (User#  0)   REASON: Float\r\n"), std::string::npos) << log();
    EXPECT_TRUE(boxTexts().empty());
}

// The drawer opened through a 58 mm roll with a driver: the slip's page is as long as its line
// and the margins, not a page of the roll's default length.
TEST_F(CashDrawerTest, TheSlipOfADrawerOpenedThroughTheReceiptPrinterTakesTheRollItNeeds) {
    CashDrawerSettings settings;
    settings.receiptPrinter = true;
    ASSERT_EQ(writeCashDrawerSettings(settings), 1);
    const std::string pdf =
        printtest::printOnRollStation("custom_58x297mm", [] { openCashDrawer(L"Dana", L"float"); });
    const std::vector<printtest::PdfPage> pages = printtest::pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u) << pdf;
    // A point is 1/72 inch and an inch 25.4 mm, so a millimetre is about 2.83 points and the 58 mm
    // roll about 164 points wide.
    constexpr double kPointsPerMm = 72 / 25.4;
    EXPECT_NEAR(pages[0].width / kPointsPerMm, 58, 1);
    // The named medium is 297 mm long, so a page under 30 mm shows that the length follows the
    // slip.
    EXPECT_LT(pages[0].height / kPointsPerMm, 30) << "mm of the roll";
    // The rows are joined with spaces because the narrow roll may break the line in two.
    std::string words;
    for (const std::string& row : printtest::textRows(printtest::pdfText(pdf)))
        words += row + " ";
    EXPECT_NE(words.find("Cash Drawer Opened at"), std::string::npos) << words;
    EXPECT_NE(log().find("Dana"), std::string::npos);
}

} // namespace
