/*
 * Builds printer files byte by byte in a temporary data folder and checks what the loaders for the
 * kitchen, station and report printers make of them. The fixture first points the application at
 * that folder, then each test writes a file and loads a record by role. Missing files, missing
 * roles, bad field values and a count larger than the file are covered. The last test takes the
 * fixed-size UTF-16 text fields by themselves, without a file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "App_Software.h"
#include "TempHome.h"
#include "marlApplication.h"
#include "marlLog.h"
#include "marlPrinterRecord.h"
#include "marlUtf16.h"

namespace {

// One printer in the order its fields lie in the record. The flags are "Y" or "N" as text, and
// margins is a single text with the sides as left|top|right|bottom.
struct RawPrinter {
    std::wstring name;
    const wchar_t* receipt;
    const wchar_t* active;
    const wchar_t* extra;
    int32_t type;
    std::wstring port;
    std::wstring font;
    double fontSize;
    std::wstring margins;
};

// Stores the low byte first whatever the machine's own order: 0x7FFFFFFF becomes FF FF FF 7F. The
// four bytes must already exist in the string, as nothing here makes it longer.
void putInt32(std::string& bytes, size_t at, int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
}

// The size is in bytes, not characters: a 4-byte flag field holds one UTF-16 unit and its closing
// NUL.
void putText(std::string& bytes, size_t at, int size, const std::wstring& text) {
    writeUtf16Field(marlString(text.c_str()), reinterpret_cast<unsigned char*>(&bytes[at]), size);
}

// The file as the printer set-up writes it, with a count that may claim more records than follow.
std::string printersFile(const std::vector<RawPrinter>& printers, int32_t count) {
    // A 4-byte count, then 1720 bytes for each printer: two printers make 3444 bytes, the second
    // starting at 1724. The zero fill matters because the fields below end at byte 1258 of a
    // record and the rest is never written.
    std::string bytes(4 + 1720 * printers.size(), '\0');
    putInt32(bytes, 0, count);
    for (size_t i = 0; i < printers.size(); ++i) {
        const RawPrinter& p = printers[i];
        const size_t at = 4 + 1720 * i;
        putText(bytes, at, 1024, p.name);
        putText(bytes, at + 1024, 4, p.receipt);
        putText(bytes, at + 1028, 4, p.active);
        putText(bytes, at + 1032, 4, p.extra);
        putInt32(bytes, at + 1036, p.type);
        putText(bytes, at + 1040, 60, p.port);
        putText(bytes, at + 1100, 100, p.font);
        // Copied as bytes because the place is not aligned for a double: in the first record it is
        // byte 1204, which 8 does not divide.
        std::memcpy(&bytes[at + 1200], &p.fontSize, 8);
        putText(bytes, at + 1208, 50, p.margins);
    }
    return bytes;
}

class PrinterRecordTest : public TempHomeTest {
protected:
    void SetUp() override {
        App_Software::getInstance().setSalonEdition();
        TempHome::makeFolders(m_home.dataFolder());
        const marlString data = marlString::fromUtf8(m_home.dataFolder());
        marlApplication::getInstance().initFoldersAndLog(data, data + L"/images", data + L"/ToviSalon.ini");
    }
    // The application object is shared by the whole process, so its folders are emptied again and
    // do not point later tests at this test's folder.
    void TearDown() override { marlApplication::getInstance().initFoldersAndLog(L"", L"", L""); }
    // A failed ASSERT_TRUE leaves just this helper: the test is marked as failed, but its
    // remaining lines still run.
    void writePrinters(const std::vector<RawPrinter>& printers, int32_t count) {
        ASSERT_TRUE(
            TempHome::writeFile(m_home.dataFolder() + "/marlPrinters.dat", printersFile(printers, count)));
    }
};

void expectDefaults(const marlPrinterRecord& r) {
    EXPECT_EQ(r.isActive, 1);
    EXPECT_EQ(r.isReceiptPrinter, 0);
    EXPECT_EQ(r.fontName.str(), L"Arial");
    EXPECT_EQ(r.fontSize, 10.0);
    EXPECT_EQ(r.marginLeft, 5.0);
    EXPECT_EQ(r.marginBottom, 5.0);
}

TEST_F(PrinterRecordTest, MissingRoleGivesDefaults) {
    marlPrinterRecord kitchen;
    // An old name shows that a load that finds nothing resets the record it was given instead of
    // leaving earlier values in it.
    kitchen.printerName = L"stale";
    EXPECT_FALSE(loadKitchenPrinterSettings(kitchen)); // no file at all
    expectDefaults(kitchen);
    EXPECT_TRUE(kitchen.printerName.isEmpty());
    // A fresh install's missing file is no failure, so nothing goes to the log.
    EXPECT_EQ(TempHome::readFile(getLogFilePath().toUtf8()).find("marlPrinters.dat"), std::string::npos);
    // The file is readable now, but its one record has type 11, which the station loader takes and
    // the kitchen loader does not. A missing role ends like a missing file: false, with defaults.
    writePrinters({{L"Receipts", L"Y", L"N", L"N", 11, L"COM1", L"Courier New", 12.0, L"1|2|3|4"}}, 1);
    EXPECT_FALSE(loadKitchenPrinterSettings(kitchen));
    expectDefaults(kitchen);
}

TEST_F(PrinterRecordTest, FirstRecordOfTheRoleIsTaken) {
    // Both records have type 11, so their order decides: the first is taken although it is the
    // inactive one. The spaces around its font name must be gone after loading.
    writePrinters({{L"Receipts", L"Y", L"N", L"Y", 11, L"COM1", L"  Courier New ", 12.0, L"1|2|3|4"},
                   {L"Second station", L"N", L"Y", L"N", 11, L"", L"Arial", 9.0, L""}},
                  2);
    marlPrinterRecord station;
    ASSERT_TRUE(loadStationPrinterSettings(station));
    EXPECT_EQ(station.printerName.str(), L"Receipts");
    EXPECT_EQ(station.isReceiptPrinter, 1); // the flags lie in the order receipt, active, third
    EXPECT_EQ(station.isActive, 0);
    EXPECT_EQ(station.extraFlag, 1);
    EXPECT_EQ(station.printerType, 11);
    EXPECT_EQ(station.portName.str(), L"COM1");
    EXPECT_EQ(station.fontName.str(), L"Courier New");
    EXPECT_EQ(station.fontSize, 12.0);
    EXPECT_EQ(station.marginLeft, 1.0);
    EXPECT_EQ(station.marginTop, 2.0);
    EXPECT_EQ(station.marginRight, 3.0);
    EXPECT_EQ(station.marginBottom, 4.0);
}

TEST_F(PrinterRecordTest, FieldsOutOfRangeFallBack) {
    struct Case {
        std::wstring font;
        double size;
        std::wstring margins;
        double expectedSize;
        double left, top, right, bottom;
    };
    // Sizes from 8 to 48 are kept, both ends included; 7.9 and 48.5 become 10. Empty margin parts
    // are skipped, not counted as a side: "0||7|x|9" is read as 0, 7, x, 9, where 0 and x are no
    // valid margins and become 5, giving 5, 7, 5, 9. Sides not given are 5 too, and a fifth part
    // is ignored.
    const std::vector<Case> cases = {
        {L"   ", 7.9, L"0||7|x|9", 10.0, 5, 7, 5, 9},
        {L"Tahoma", 48.0, L"-3|8", 48.0, 5, 8, 5, 5},
        {L"Tahoma", 48.5, L"|||", 10.0, 5, 5, 5, 5},
        {L"Tahoma", 8.0, L"10|20|30|40|50", 8.0, 10, 20, 30, 40},
    };
    for (const Case& c : cases) {
        writePrinters({{L"Office", L"N", L"Y", L"N", 10, L"", c.font, c.size, c.margins}}, 1);
        marlPrinterRecord report;
        ASSERT_TRUE(loadReportPrinterSettings(report));
        const std::wstring expectedFont = c.font == L"   " ? L"Arial" : c.font;
        EXPECT_EQ(report.fontName.str(), expectedFont);
        EXPECT_EQ(report.fontSize, c.expectedSize) << c.size;
        EXPECT_EQ(report.marginLeft, c.left);
        EXPECT_EQ(report.marginTop, c.top);
        EXPECT_EQ(report.marginRight, c.right);
        EXPECT_EQ(report.marginBottom, c.bottom);
    }
}

TEST_F(PrinterRecordTest, CountBeyondTheFileKeepsWhatWasRead) {
    // A count far larger than the file must end at the first missing record, not loop on.
    writePrinters({{L"Office", L"N", L"Y", L"N", 10, L"", L"Arial", 10.0, L""}}, 0x7FFFFFFF);
    std::vector<marlPrinterRecord> records;
    // False tells of the short file, yet the record read before the end stays in the list, which
    // is why the report loader below still succeeds.
    EXPECT_FALSE(readPrinterRecordsFile(getPrintersFilePath(), records));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].printerName.str(), L"Office");
    marlPrinterRecord report;
    EXPECT_TRUE(loadReportPrinterSettings(report));
}

TEST(Utf16FieldTest, FieldsRoundTripAndCut) {
    struct Case {
        std::wstring text;
        int size;
        std::wstring expected;
    };
    // Sizes are in bytes, two to a unit: 8 bytes hold three units and the NUL. The emoji takes two
    // units, so "ab" with it would need 10 bytes.
    const std::vector<Case> cases = {
        {L"", 8, L""},
        {L"abc", 8, L"abc"},
        {L"abcd", 8, L"abc"},                             // one unit is kept for the NUL
        {L"\u00e9\U0001F600x", 10, L"\u00e9\U0001F600x"}, // a pair counts as one character
        {L"ab\U0001F600", 8, L"ab"},                      // a pair that does not fit is left out whole
    };
    for (const Case& c : cases) {
        // Filled with 0xAA so that a zero in the last byte can only come from the writer.
        std::vector<unsigned char> field(static_cast<size_t>(c.size), 0xAA);
        writeUtf16Field(marlString(c.text.c_str()), field.data(), c.size);
        EXPECT_EQ(readUtf16Field(field.data(), c.size).str(), c.expected);
        EXPECT_EQ(field[field.size() - 1], 0) << "the rest of the field is zero";
    }
    // The first unit is 0xD800, low byte first, the front half of a pair with no second half after
    // it. It is read as U+FFFD, and the "a" behind it is kept.
    const unsigned char loneSurrogate[] = {0x00, 0xD8, 'a', 0, 0, 0};
    EXPECT_EQ(readUtf16Field(loneSurrogate, 6).str(), L"\uFFFDa");
    const unsigned char full[] = {'a', 0, 'b', 0};
    EXPECT_EQ(readUtf16Field(full, 4).str(), L"ab"); // no NUL: the field's end closes it
}

} // namespace
