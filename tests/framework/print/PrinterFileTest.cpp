/*
 * Pins down the byte layout of the printer set-up file, the values that loading puts in place of
 * unusable ones, and the page sizes a printer reports. The file tests save records through
 * marlPrinterRecordManager, look at or edit the raw bytes in a temporary data folder, and load
 * them back. The page tests open queues of the private CUPS server, so they build on
 * printtest::PrintTest instead of the plain temporary home.
 */
#include "HeadlessWindowing.h"
#include "PrintTestSupport.h"
#include "WindowTestDriver.h"
#include "marlApplication.h"
#include "marlPrinter.h"
#include "marlPrinterRecordManager.h"
#include "marlUtf16.h"

#include <cstring>

namespace {

// Points the shared application object at the test's own data folder, which is where the manager
// then keeps marlPrinters.dat.
class PrinterFileTest : public TempHomeTest {
protected:
    void SetUp() override {
        TempHome::makeFolders(m_home.dataFolder());
        const marlString data = marlString::fromUtf8(m_home.dataFolder());
        marlApplication::getInstance().initFoldersAndLog(data, data + L"/images", data + L"/ToviSalon.ini");
    }
    // The application object outlives the test, so its folders are emptied here; otherwise the
    // next test would start with paths into this one's temporary folder.
    void TearDown() override { marlApplication::getInstance().initFoldersAndLog(L"", L"", L""); }
    std::string path() const { return m_home.dataFolder() + "/marlPrinters.dat"; }
};

// Both `at` and `size` count bytes, while the text is UTF-16 at two bytes a unit: the 1024 bytes
// of the name hold 511 characters and a closing zero.
std::wstring field(const std::string& bytes, size_t at, int size) {
    return readUtf16Field(reinterpret_cast<const unsigned char*>(bytes.data()) + at, size).str();
}

TEST_F(PrinterFileTest, TheBytesOfEachField) {
    marlPrinterRecord r;
    // 600 characters are more than the field holds, so the save has to cut the name to 511.
    r.printerName = std::wstring(600, L'p').c_str();
    r.isActive = 1;
    r.isReceiptPrinter = 0;
    // The file keeps this flag as yes or no: 5 is written as Y and comes back as 1.
    r.extraFlag = 5;
    r.printerType = 11;
    r.portName = L"COM2";
    r.fontName = L"Courier New";
    r.fontSize = 12.5;
    // Margins are stored without their fraction: 7.9 is written as 7 and loads as 7.0.
    r.marginLeft = 7.9;
    r.marginTop = 5;
    r.marginRight = 5;
    r.marginBottom = 5;
    marlPrinterRecordManager manager;
    ASSERT_EQ(manager.savePrinters({r}), 1);
    const std::string bytes = TempHome::readFile(path());
    // A four-byte record count, low byte first, then 1720 bytes a record; the offsets below are 4
    // plus the place within the record.
    ASSERT_EQ(bytes.size(), 4u + 1720u);
    // The length is passed because the literal holds zero bytes, at which a plain C string would
    // end.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x01\0\0\0", 4));
    EXPECT_EQ(field(bytes, 4, 1024), std::wstring(511, L'p'));
    EXPECT_EQ(bytes.substr(4 + 1024, 12), std::string("N\0\0\0Y\0\0\0Y\0\0\0", 12)); // receipt, active, extra
    EXPECT_EQ(bytes.substr(4 + 1036, 4), std::string("\x0b\0\0\0", 4));
    EXPECT_EQ(field(bytes, 4 + 1040, 60), L"COM2");
    EXPECT_EQ(field(bytes, 4 + 1100, 100), L"Courier New");
    double size = 0;
    // The double starts at byte 1204, not a multiple of eight, so it is copied out instead of
    // being read through a cast pointer.
    std::memcpy(&size, bytes.data() + 4 + 1200, 8);
    EXPECT_EQ(size, 12.5);
    EXPECT_EQ(field(bytes, 4 + 1208, 50), L"7|5|5|5");
    EXPECT_EQ(bytes.substr(4 + 1258), std::string(462, '\0'));

    std::vector<marlPrinterRecord> back;
    ASSERT_EQ(manager.loadPrinters(back), 1);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].printerName.length(), 511);
    EXPECT_EQ(back[0].extraFlag, 1);
    EXPECT_EQ(back[0].marginLeft, 7.0);
}

TEST_F(PrinterFileTest, WrittenInPlaceAndReadByTheRules) {
    marlPrinterRecordManager manager;
    std::vector<marlPrinterRecord> three(3);
    for (int i = 0; i < 3; ++i) {
        three[static_cast<size_t>(i)].printerType = 10 + i;
        three[static_cast<size_t>(i)].fontSize = i == 0 ? 7.5 : (i == 1 ? 49 : 48);
    }
    ASSERT_EQ(manager.savePrinters(three), 1);
    const std::string before = TempHome::readFile(path());
    std::vector<marlPrinterRecord> two(three.begin(), three.begin() + 2);
    ASSERT_EQ(manager.savePrinters(two), 1);
    const std::string after = TempHome::readFile(path());
    ASSERT_EQ(after.size(), before.size()); // not truncated
    // The third record's old bytes stay behind from 4 + 2 * 1720 = 3444 on; the count of 2 keeps
    // them from being loaded.
    EXPECT_EQ(after.substr(4 + 2 * 1720), before.substr(4 + 2 * 1720));
    EXPECT_EQ(after[0], 2);
    // An empty list counts as success but leaves the file untouched, so it does not clear the
    // stored records.
    EXPECT_EQ(manager.savePrinters({}), 1);
    EXPECT_EQ(TempHome::readFile(path()), after);

    // A margins text of 0, abc and 12 and a separator; sizes 7.5 and 49 read as 10, 48 stays.
    std::string edited = after;
    std::memset(&edited[4 + 1208], 0, 50);
    writeUtf16Field(marlString(L"0|abc|12|"), reinterpret_cast<unsigned char*>(&edited[4 + 1208]), 50);
    ASSERT_TRUE(TempHome::writeFile(path(), edited));
    std::vector<marlPrinterRecord> back;
    ASSERT_EQ(manager.loadPrinters(back), 1);
    ASSERT_EQ(back.size(), 2u);
    // Neither 0 nor abc is taken as a margin and nothing follows the last separator, so these
    // three fall back to 5.
    EXPECT_EQ(back[0].marginLeft, 5.0);
    EXPECT_EQ(back[0].marginTop, 5.0);
    EXPECT_EQ(back[0].marginRight, 12.0);
    EXPECT_EQ(back[0].marginBottom, 5.0);
    EXPECT_EQ(back[0].fontSize, 10.0);
    EXPECT_EQ(back[1].fontSize, 10.0);
    EXPECT_EQ(back[0].fontName.str(), L"Arial");
}

TEST_F(PrinterFileTest, AMissingFileReadsNothingAndShowsNothing) {
    marlPrinterRecordManager manager;
    // The vector starts with two records to show that a load that finds no file still empties it.
    std::vector<marlPrinterRecord> records(2);
    EXPECT_EQ(manager.loadPrinters(records), 0);
    EXPECT_TRUE(records.empty());
}

TEST_F(PrinterFileTest, AFileThatCannotBeOpenedIsReportedInItsBox) {
    WindowTestDriver driver;
    ASSERT_TRUE(TempHome::makeFolders(path())); // a folder where the file should be
    marlPrinterRecordManager manager;
    // The box opens inside savePrinters, so its answer has to be queued before the call.
    driver.answerNextMessageBox(platform::MessageBoxAnswer::Ok);
    EXPECT_EQ(manager.savePrinters(std::vector<marlPrinterRecord>(1)), 0);
    const platform::headless::ShownPrompt* box = driver.lastPrompt();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, L"Error opening printer file");
    EXPECT_EQ(box->caption, L"marlPrinter.savePrinters");
}

class PrinterPageTest : public printtest::PrintTest {};

// The expected pixels are paper size times resolution: 80 / 25.4 * 203 is about 639, and 8.5 * 300
// is 2550. Two pixels either way allow for rounding.
TEST_F(PrinterPageTest, PagesOfThePrintersAndTheirPrintableRectangles) {
    const std::string roll = printtest::addQueue(queueName("roll"), printtest::QueueKind::Roll);
    const std::string letter = printtest::addQueue(queueName("letter"), printtest::QueueKind::Letter);
    struct Case {
        std::string name;
        int width, height;
    };
    // 80 x 200 mm at 203 dpi; Letter at 300 dpi, also for a ".pdf" path.
    for (const Case& c :
         {Case{roll, 639, 1598}, Case{letter, 2550, 3300}, Case{m_home.path("out.pdf"), 2550, 3300}}) {
        SCOPED_TRACE(c.name);
        marlPrinter printer;
        marlRect page;
        EXPECT_EQ(printer.getPageRect(page), 0); // not open: nothing
        ASSERT_EQ(printer.open(marlString::fromUtf8(c.name)), 1) << printer.getLastError().toUtf8();
        ASSERT_EQ(printer.getPageRect(page), 1);
        EXPECT_NEAR(page.getWidth(), c.width, 2);
        EXPECT_NEAR(page.getHeight(), c.height, 2);
        marlRect printable;
        // Half the page at the left and half at the right use up the whole width.
        EXPECT_EQ(printer.getPrintableRect(printable, 50, 0, 50, 0), 0); // no room left
        EXPECT_EQ(printable.getWidth(), 0);
    }
}

TEST_F(PrinterPageTest, MarginsInPercentOfThePage) {
    const std::string small = printtest::addQueue(queueName("small"), printtest::QueueKind::Small);
    marlPrinter printer;
    ASSERT_EQ(printer.open(marlString::fromUtf8(small)), 1) << printer.getLastError().toUtf8();
    marlRect page, r;
    printer.getPageRect(page);
    ASSERT_EQ(page.getWidth(), 800);
    ASSERT_EQ(page.getHeight(), 900);
    // The order is left, top, right, bottom, the first and third in percent of the width, the
    // others of the height: 5 gives 40 of 800 and 45 of 900, leaving 720 by 810.
    ASSERT_EQ(printer.getPrintableRect(r, 5, 5, 5, 5), 1);
    EXPECT_EQ(r.getX(), 40);
    EXPECT_EQ(r.getY(), 45);
    EXPECT_EQ(r.getWidth(), 720);
    EXPECT_EQ(r.getHeight(), 810);
    ASSERT_EQ(printer.getPrintableRect(r, 10, 0, 0, 0), 1);
    EXPECT_EQ(r.getX(), 80);
    EXPECT_EQ(r.getWidth(), 720);
}

} // namespace
