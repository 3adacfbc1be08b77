/*
 * Checks the .xls writer and reader against each other, against xlrd, xlwt and ssconvert, and
 * against streams put together byte by byte. A test either saves a workbook and loads it into a
 * second marlExcel, so that nothing can come from memory, or lays out the records itself and wraps
 * them with writeWorkbookFile. Rows and columns count from 0, a read from an unknown sheet or cell
 * gives 0 or empty text, and a refused load leaves no sheets behind.
 */
#include "marlExcel.h"
#include "SpreadsheetFiles.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace spreadsheet_test;

namespace {

// The name newWorkbook gives its one sheet; the hand-built streams use the same one.
const marlString kSheet(L"Sheet1");

// Every non-empty cell of every sheet as "row,column,kind,value" lines (kind 1 text, 2 number),
// after a line "name rows columns" per sheet; texts over 100 units are given as their length.
const char* kXlrdDump = R"(
import sys, xlrd
sys.stdout.reconfigure(encoding='utf-8')
book = xlrd.open_workbook(sys.argv[1])
for s in book.sheets():
    print(s.name, s.nrows, s.ncols)
    for r in range(s.nrows):
        for c in range(s.row_len(r)):
            t = s.cell_type(r, c)
            if t == 0:
                continue
            v = s.cell_value(r, c)
            if t == 1 and len(v) > 100:
                v = 'LEN %d %s' % (len(v.encode('utf-16-le')) // 2, hex(ord(v[-1])))
            print('%d,%d,%d,%s' % (r, c, t, v if t == 1 else repr(v)))
)";

// When the script fails, its output becomes the failure message. It is returned even so, and the
// caller's comparison then fails too.
std::string xlrdDump(const std::string& path) {
    int code = 0;
    std::string out = runPython(kXlrdDump, {path}, code);
    EXPECT_EQ(code, 0) << out;
    return out;
}

marlString text(const char* utf8) {
    return marlString::fromUtf8(utf8);
}

class marlExcelTest : public TempHomeTest {
protected:
    std::string file(const std::string& name) { return m_home.path(name); }
    marlString wfile(const std::string& name) { return marlString::fromUtf8(file(name)); }
};

TEST_F(marlExcelTest, NewWorkbookHasOneSheetFoundByItsExactName) {
    marlExcel excel;
    EXPECT_EQ(excel.getSheetName(0).str(), L"");
    ASSERT_EQ(excel.newWorkbook(), 1);
    EXPECT_EQ(excel.getSheetName(0).str(), L"Sheet1");
    EXPECT_EQ(excel.getSheetName(1).str(), L"");
    EXPECT_EQ(excel.getSheetName(-1).str(), L"");
    // One cell at row 2, column 3 makes the size 3 by 4: the counts are the highest index plus
    // one.
    EXPECT_EQ(excel.setCellText(kSheet, 2, 3, L"x"), 1);
    EXPECT_EQ(excel.getRowCount(kSheet), 3u);
    EXPECT_EQ(excel.getColumnCount(kSheet), 4u);

    // Sheet names are compared with their case. An unknown name reads as an empty sheet, and a
    // write to it is refused; no sheet is added.
    const marlString otherCase(L"sheet1");
    EXPECT_EQ(excel.getRowCount(otherCase), 0u);
    EXPECT_EQ(excel.getColumnCount(otherCase), 0u);
    EXPECT_EQ(excel.getCellText(otherCase, 2, 3).str(), L"");
    EXPECT_EQ(excel.setCellText(otherCase, 0, 0, L"y"), 0);
    EXPECT_EQ(excel.setCellNumber(otherCase, 0, 0, 1.0), 0);

    EXPECT_EQ(excel.saveAs(wfile("no such folder/out.xls")), 0);
    EXPECT_FALSE(TempHome::fileExists(file("no such folder/out.xls")));
    EXPECT_EQ(excel.saveAs(marlString()), 0);
}

TEST_F(marlExcelTest, CellsOutsideTheLimitsAreNotWritten) {
    marlExcel excel;
    excel.newWorkbook();
    // 65,535 and 255 are the last row and column of the format's 65,536 by 256 grid.
    EXPECT_EQ(excel.setCellText(kSheet, 65535, 255, L"corner"), 1);
    struct Case {
        int row, column;
    };
    // One step outside each of the four sides; the counts below show that a refused write does not
    // stretch the sheet.
    for (const Case c : {Case{65536, 0}, Case{0, 256}, Case{-1, 0}, Case{0, -1}}) {
        EXPECT_EQ(excel.setCellText(kSheet, c.row, c.column, L"x"), 0) << c.row << "," << c.column;
        EXPECT_EQ(excel.setCellNumber(kSheet, c.row, c.column, 1.0), 0) << c.row << "," << c.column;
        EXPECT_EQ(excel.getCellText(kSheet, c.row, c.column).str(), L"");
    }
    EXPECT_EQ(excel.getRowCount(kSheet), 65536u);
    EXPECT_EQ(excel.getColumnCount(kSheet), 256u);
    ASSERT_EQ(excel.saveAs(wfile("corner.xls")), 1);
    marlExcel back;
    ASSERT_EQ(back.load(wfile("corner.xls")), 1);
    EXPECT_EQ(back.getCellText(kSheet, 65535, 255).str(), L"corner");
    EXPECT_EQ(back.getRowCount(kSheet), 65536u);
    EXPECT_EQ(back.getColumnCount(kSheet), 256u);
}

// What we write, read back by our reader and by xlrd: texts of any character, numbers, an empty
// text that leaves its cell empty, and the last write to a cell holding.
TEST_F(marlExcelTest, RoundTripThroughOurReaderAndXlrd) {
    const marlString mixed = text("Grüße, Ölfaß – 漢字 😀");
    {
        marlExcel excel;
        excel.newWorkbook();
        EXPECT_EQ(excel.setCellText(kSheet, 0, 0, mixed), 1);
        EXPECT_EQ(excel.setCellNumber(kSheet, 0, 1, 2.5), 1);
        EXPECT_EQ(excel.setCellNumber(kSheet, 1, 0, -0.125), 1);
        EXPECT_EQ(excel.setCellNumber(kSheet, 1, 1, 3), 1);
        // Accepted, yet the cell stays empty, so the xlrd dump below has no line for 2,0.
        EXPECT_EQ(excel.setCellText(kSheet, 2, 0, L""), 1);
        EXPECT_EQ(excel.setCellText(kSheet, 2, 2, L"first"), 1);
        EXPECT_EQ(excel.setCellText(kSheet, 1, 2, mixed), 1); // the same text twice in the table
        EXPECT_EQ(excel.setCellText(kSheet, 2, 2, L"last"), 1);
        ASSERT_EQ(excel.saveAs(wfile("mixed.xls")), 1);
    }
    marlExcel back;
    ASSERT_EQ(back.load(wfile("mixed.xls")), 1);
    EXPECT_EQ(back.getSheetName(0).str(), L"Sheet1");
    EXPECT_EQ(back.getRowCount(kSheet), 3u);
    EXPECT_EQ(back.getColumnCount(kSheet), 3u);
    EXPECT_EQ(back.getCellText(kSheet, 0, 0).str(), mixed.str());
    // A number written by setCellNumber reads back with five decimals even when it is whole, so 3
    // becomes 3.00000.
    EXPECT_EQ(back.getCellText(kSheet, 0, 1).str(), L"2.50000");
    EXPECT_EQ(back.getCellText(kSheet, 1, 0).str(), L"-0.12500");
    EXPECT_EQ(back.getCellText(kSheet, 1, 1).str(), L"3.00000");
    EXPECT_EQ(back.getCellText(kSheet, 1, 2).str(), mixed.str());
    EXPECT_EQ(back.getCellText(kSheet, 2, 0).str(), L"");
    EXPECT_EQ(back.getCellText(kSheet, 2, 2).str(), L"last");

    EXPECT_EQ(xlrdDump(file("mixed.xls")), "Sheet1 3 3\n"
                                           "0,0,1,Grüße, Ölfaß – 漢字 😀\n"
                                           "0,1,2,2.5\n"
                                           "1,0,2,-0.125\n"
                                           "1,1,2,3.0\n"
                                           "1,2,1,Grüße, Ölfaß – 漢字 😀\n"
                                           "2,2,1,last\n");
}

// Many and long texts: the shared string table goes on in CONTINUE records, a string split
// between two of them included; a text over 32,767 units is cut there without halving a pair.
TEST_F(marlExcelTest, LongTextsSpanContinueRecordsAndAreCut) {
    std::wstring longText(5000, L'a'); // 10,000 bytes: split over two records
    std::wstring tooLong(32766, L'b');
    // Units 32,767 and 32,768 would hold the pair, and a cut after 32,767 would leave half of it,
    // so 32,766 letters must remain. The one-character literal needs a wchar_t of 32 bits.
    tooLong += L'\U0001F600'; // its pair would straddle unit 32,767
    tooLong += L"tail";
    {
        marlExcel excel;
        excel.newWorkbook();
        // 3,000 different texts, so that sharing cannot shrink the table; the last is 2,999 x 7 =
        // 20,993.
        for (int row = 0; row < 3000; ++row)
            excel.setCellText(kSheet, row, 0, marlString::fromInt(row * 7));
        excel.setCellText(kSheet, 3000, 1, marlString(longText));
        excel.setCellText(kSheet, 3001, 1, marlString(tooLong));
        ASSERT_EQ(excel.saveAs(wfile("long.xls")), 1);
    }
    marlExcel back;
    ASSERT_EQ(back.load(wfile("long.xls")), 1);
    EXPECT_EQ(back.getCellText(kSheet, 2999, 0).str(), L"20993");
    EXPECT_EQ(back.getCellText(kSheet, 3000, 1).str(), longText);
    EXPECT_EQ(back.getCellText(kSheet, 3001, 1).str(), std::wstring(32766, L'b'));

    const std::string dump = xlrdDump(file("long.xls"));
    EXPECT_NE(dump.find("2999,0,1,20993\n"), std::string::npos);
    EXPECT_NE(dump.find("3000,1,1,LEN 5000 0x61\n"), std::string::npos);
    // 0x62 is b, so the cut text ends in a letter and not in half of the pair.
    EXPECT_NE(dump.find("3001,1,1,LEN 32766 0x62\n"), std::string::npos);
}

TEST_F(marlExcelTest, SsconvertReadsOurFile) {
    {
        marlExcel excel;
        excel.newWorkbook();
        excel.setCellText(kSheet, 0, 0, L"Name");
        excel.setCellText(kSheet, 0, 1, L"Price");
        excel.setCellText(kSheet, 1, 0, text("Crème brûlée"));
        excel.setCellNumber(kSheet, 1, 1, 4.75);
        ASSERT_EQ(excel.saveAs(wfile("ours.xls")), 1);
    }
    ASSERT_TRUE(runSsconvert(file("ours.xls"), file("ours.csv")));
    EXPECT_EQ(TempHome::readFile(file("ours.csv")), "Name,Price\n\"Crème brûlée\",4.75\n");
}

// xlwt keeps Latin-1 texts and sheet names in the 8-bit form and whole numbers as RK values.
TEST_F(marlExcelTest, ReadsXlwtFiles) {
    // A raw string, so \xe9 reaches Python as an escape and the script itself stays plain ASCII.
    const char* script = R"(
import sys, xlwt
book = xlwt.Workbook()
s = book.add_sheet('Donn\xe9es')
s.write(0, 0, 'caf\xe9')
s.write(0, 1, 12)
s.write(0, 2, 2.5)
s.write(0, 3, 1.23)
s.write(1, 0, -7)
s.write(1, 1, 123456789012)
s.write(2, 3, 'x')
book.save(sys.argv[1])
)";
    int code = 0;
    const std::string out = runPython(script, {file("xlwt.xls")}, code);
    ASSERT_EQ(code, 0) << out;
    marlExcel excel;
    ASSERT_EQ(excel.load(wfile("xlwt.xls")), 1);
    const marlString sheet = text("Données");
    EXPECT_EQ(excel.getSheetName(0).str(), sheet.str());
    EXPECT_EQ(excel.getRowCount(sheet), 3u);
    EXPECT_EQ(excel.getColumnCount(sheet), 4u);
    EXPECT_EQ(excel.getCellText(sheet, 0, 0).str(), text("café").str());
    // An RK value stored as an integer reads back without decimals.
    EXPECT_EQ(excel.getCellText(sheet, 0, 1).str(), L"12");
    EXPECT_EQ(excel.getCellText(sheet, 0, 2).str(), L"2.50000");
    EXPECT_EQ(excel.getCellText(sheet, 0, 3).str(), L"1.23000");
    EXPECT_EQ(excel.getCellText(sheet, 1, 0).str(), L"-7");
    // Too large for the 30 bits of an RK integer, so it is stored as a floating-point number and
    // gets the five decimals.
    EXPECT_EQ(excel.getCellText(sheet, 1, 1).str(), L"123456789012.00000");
    EXPECT_EQ(excel.getCellText(sheet, 2, 3).str(), L"x");
    EXPECT_EQ(excel.getCellText(sheet, 1, 3).str(), L"");
}

TEST_F(marlExcelTest, ReadsSsconvertFiles) {
    ASSERT_TRUE(TempHome::writeFile(file("in.csv"), "Item,Qty,Price\nWidget,12,2.5\nGadget,-3,0.1\n"));
    ASSERT_TRUE(runSsconvert(file("in.csv"), file("gnumeric.xls")));
    marlExcel excel;
    ASSERT_EQ(excel.load(wfile("gnumeric.xls")), 1);
    // The sheet name is ssconvert's choice, so it is taken from the file.
    const marlString sheet = excel.getSheetName(0);
    EXPECT_FALSE(sheet.isEmpty());
    EXPECT_EQ(excel.getRowCount(sheet), 3u);
    EXPECT_EQ(excel.getColumnCount(sheet), 3u);
    EXPECT_EQ(excel.getCellText(sheet, 0, 2).str(), L"Price");
    EXPECT_EQ(excel.getCellText(sheet, 1, 0).str(), L"Widget");
    EXPECT_EQ(excel.getCellText(sheet, 1, 1).str(), L"12");
    EXPECT_EQ(excel.getCellText(sheet, 1, 2).str(), L"2.50000");
    EXPECT_EQ(excel.getCellText(sheet, 2, 0).str(), L"Gadget");
    EXPECT_EQ(excel.getCellText(sheet, 2, 1).str(), L"-3");
    EXPECT_EQ(excel.getCellText(sheet, 2, 2).str(), L"0.10000");
}

// Globals with the sheet list and a shared string table; the sheet's records come from `cells`.
std::vector<uint8_t> workbookStream(const std::vector<std::vector<uint8_t>>& sst,
                                    const std::vector<std::pair<uint16_t, std::vector<uint8_t>>>& cells,
                                    bool withDimensions = true) {
    // The two substreams follow in file order, the globals and then the sheet. sheetStartsHere
    // comes right before the sheet's BOF, as that is the position its entry in the sheet list has
    // to give.
    StreamBuilder b;
    b.bof(0x0005).boundSheet(u"Sheet1", true);
    // The first piece becomes the SST record (0x00FC) and each later one a CONTINUE (0x003C); with
    // no pieces the stream has no string table.
    for (size_t i = 0; i < sst.size(); ++i)
        b.record(i == 0 ? 0x00FC : 0x003C, sst[i]);
    b.eof().sheetStartsHere(0).bof(0x0010);
    // Always 4 by 4, whatever the cells; a caller that wants the size taken from the cells leaves
    // the record out.
    if (withDimensions)
        b.dimensions(4, 4);
    for (const auto& [type, data] : cells)
        b.record(type, data);
    b.eof();
    return b.bytes();
}

// Takes ints so that characters and numbers can be mixed in one list; each keeps its low 8 bits.
std::vector<uint8_t> bytesOf(std::initializer_list<int> values) {
    std::vector<uint8_t> v;
    for (int x : values)
        v.push_back(static_cast<uint8_t>(x));
    return v;
}

// Lets a record be written as the sum of its fields. The left side is a copy that grows and is
// returned, so neither operand changes.
std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<uint8_t> u32(uint32_t x) {
    std::vector<uint8_t> v;
    put32(v, x);
    return v;
}

std::vector<uint8_t> u16(uint16_t x) {
    std::vector<uint8_t> v;
    put16(v, x);
    return v;
}

// Streams built record by record: every cell record the reader knows and the string forms.
TEST_F(marlExcelTest, ReadsHandBuiltRecords) {
    // Strings: "ab" + continued "cd" 16-bit; a rich string with two runs; an extended string.
    std::vector<uint8_t> sst1 = u32(3) + u32(3) + u16(4) + bytesOf({0x00, 'a', 'b'});
    // The string of 4 characters began in sst1 with two 8-bit ones. A piece that goes on inside a
    // string starts with a flag byte of its own, here 1 for 16-bit units, low byte first, so the
    // width changes half way.
    std::vector<uint8_t> sst2 = bytesOf({0x01, 'c', 0, 0x4E, 0x6F}); // "c" and U+6F4E in 16-bit form
    // Flag 8 announces formatting runs: their count, 2, follows the flag, and their 4 bytes each
    // come after the text. A reader that did not step over these 8 bytes would take them for the
    // next string.
    sst2 = sst2 + u16(2) + bytesOf({0x08}) + u16(2) + bytesOf({'R', 'x'}) + u32(0x11111111) + u32(0x22222222);
    // Flag 4 announces an extra block: its size, 3, precedes the text and its bytes follow it.
    sst2 = sst2 + u16(1) + bytesOf({0x04}) + u32(3) + bytesOf({'E', 9, 9, 9});
    std::vector<uint8_t> mulrk = cellStart(1, 0);
    // MULRK has just the row and first column in front, so the start is cut to 4 bytes. Pairs of
    // format index and RK value follow, then the last column, 2.
    mulrk.resize(4);
    // The low two bits of an RK value are flags: 2 marks an integer, 1 a value to be divided by
    // 100. So (-1234 << 2) | 3 is -12.34, and 0x40040000, with neither, is the upper half of the
    // double 2.5.
    mulrk = mulrk + u16(15) + u32((42u << 2) | 2) + u16(15) + u32((static_cast<uint32_t>(-1234) << 2) | 3) +
            u16(15) + u32(0x40040000u) /* 2.5 */ + u16(2);
    std::vector<uint8_t> number = cellStart(3, 3);
    putDouble(number, 1e300);
    const std::vector<uint8_t> stream = workbookStream(
        {sst1, sst2},
        {
            {0x00FD, cellStart(0, 0) + u32(0)},
            {0x00FD, cellStart(0, 1) + u32(1)},
            {0x00FD, cellStart(0, 2) + u32(2)},
            {0x00FD, cellStart(0, 3) + u32(99)},                                         // no such string
            {0x0204, cellStart(2, 0) + u16(3) + bytesOf({0, 'c', 233, 'z'})},            // 8-bit LABEL
            {0x00D6, cellStart(2, 1) + u16(1) + bytesOf({1, 'Q', 0}) + u16(1) + u32(0)}, // RSTRING
            {0x0006, cellStart(2, 2) + std::vector<uint8_t>(14, 0)},                     // FORMULA
            {0x0205, cellStart(2, 3) + bytesOf({1, 0})},                                 // BOOLERR
            {0x0201, cellStart(3, 0)},                                                   // BLANK
            {0x027E, cellStart(3, 1) + u32((5u << 2) | 2)},                              // RK 5
            {0x027E, cellStart(3, 2) + u32((250u << 2) | 3)},                            // RK 2.5 x100
            {0x00BD, mulrk},
            {0x0203, number},
            {0x0203, cellStart(9, 300) + std::vector<uint8_t>(8, 0)}, // column beyond the limit
        });
    ASSERT_TRUE(writeWorkbookFile(file("hand.xls"), stream));
    marlExcel excel;
    ASSERT_EQ(excel.load(wfile("hand.xls")), 1);
    // The size comes from the DIMENSIONS record; the number at row 9, column 300 does not stretch
    // it.
    EXPECT_EQ(excel.getRowCount(kSheet), 4u);
    EXPECT_EQ(excel.getColumnCount(kSheet), 4u);
    struct Case {
        int row, column;
        const wchar_t* text;
    };
    // Cells that bring no text here read as empty and do not stop the load: string 99 of a table
    // of three, the formula, the boolean, the blank, and column 300.
    const Case cases[] = {
        {0, 0, L"abc\u6F4E"}, {0, 1, L"Rx"}, {0, 2, L"E"},         {0, 3, L""},        {2, 0, L"c\u00E9z"},
        {2, 1, L"Q"},         {2, 2, L""},   {2, 3, L""},          {3, 0, L""},        {3, 1, L"5"},
        {3, 2, L"2.50000"},   {1, 0, L"42"}, {1, 1, L"-12.34000"}, {1, 2, L"2.50000"}, {9, 300, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(excel.getCellText(kSheet, c.row, c.column).str(), c.text) << c.row << "," << c.column;
    // Written out in full, 1e300 has 301 digits before the point, and a double holds it only
    // nearly, so just the first five are compared.
    EXPECT_EQ(excel.getCellText(kSheet, 3, 3).str().substr(0, 5), L"10000");
}

TEST_F(marlExcelTest, SizeFromDimensionsClampedOrFromTheCells) {
    StreamBuilder huge;
    huge.bof(0x0005).boundSheet(u"Sheet1", false).eof().sheetStartsHere(0).bof(0x0010);
    // The record claims far more rows and columns than the format allows; the size is clamped, and
    // the cell inside is still read.
    huge.dimensions(0xFFFFFFFFu, 0xFFFF).record(0x027E, cellStart(7, 2) + u32((1u << 2) | 2)).eof();
    ASSERT_TRUE(writeWorkbookFile(file("huge.xls"), huge.bytes()));
    marlExcel excel;
    ASSERT_EQ(excel.load(wfile("huge.xls")), 1);
    EXPECT_EQ(excel.getRowCount(kSheet), 65536u);
    EXPECT_EQ(excel.getColumnCount(kSheet), 256u);
    EXPECT_EQ(excel.getCellText(kSheet, 7, 2).str(), L"1");

    ASSERT_TRUE(writeWorkbookFile(
        file("nodim.xls"), workbookStream({}, {{0x027E, cellStart(7, 2) + u32((1u << 2) | 2)}}, false)));
    // Loads into the object that held the huge sheet, so 8 by 3 also shows that a load replaces
    // what was there.
    ASSERT_EQ(excel.load(wfile("nodim.xls")), 1);
    EXPECT_EQ(excel.getRowCount(kSheet), 8u);
    EXPECT_EQ(excel.getColumnCount(kSheet), 3u);
}

// Files that are no BIFF8 workbook, or lie about their sizes, load as nothing.
TEST_F(marlExcelTest, RefusedFilesLeaveAnEmptyWorkbook) {
    // One string and one cell that points at it. This stream must load, or the damaged copies
    // below would prove nothing.
    const std::vector<uint8_t> good =
        workbookStream({u32(1) + u32(1) + u16(1) + bytesOf({0, 'a'})}, {{0x00FD, cellStart(0, 0) + u32(0)}});
    std::vector<uint8_t> encrypted;
    {
        StreamBuilder b;
        // 0x002F is FILEPASS, the record that marks an encrypted workbook.
        b.bof(0x0005).record(0x002F, u16(0) + u16(0)).boundSheet(u"Sheet1", true).eof();
        b.sheetStartsHere(0).bof(0x0010).eof();
        encrypted = b.bytes();
    }
    std::vector<uint8_t> biff5;
    {
        StreamBuilder b;
        // 0x0500 is the BIFF5 version number, here in both BOF records.
        b.bof(0x0005, 0x0500).boundSheet(u"Sheet1", true).eof().sheetStartsHere(0).bof(0x0010, 0x0500).eof();
        biff5 = b.bytes();
    }
    std::vector<uint8_t> badOffset = good;
    // The first BOUNDSHEET8 follows the 20-byte BOF; point its offset past the end.
    badOffset[24] = 0xFF;
    // The record's header fills bytes 20 to 23, so its offset starts at 24. Two low bytes of FF
    // make it at least 65,535, beyond this short stream.
    badOffset[25] = 0xFF;
    // The closing EOF record is 4 bytes long, so this also takes 2 bytes from the cell record
    // before it.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 6);
    // A shared string table whose CONTINUE claims more bytes than the stream has left.
    std::vector<uint8_t> cutContinue;
    {
        StreamBuilder b;
        b.bof(0x0005)
            .boundSheet(u"Sheet1", true)
            .record(0x00FC, u32(1) + u32(1) + u16(4) + bytesOf({0, 'a'}));
        // Joined on by hand, as the length must be untrue: 100 claimed and 2 present.
        cutContinue = b.bytes() + u16(0x003C) + u16(100) + bytesOf({0, 'b'});
    }
    // Two sheets whose entries point at one substream.
    std::vector<uint8_t> shared;
    {
        StreamBuilder b;
        b.bof(0x0005).boundSheet(u"Sheet1", true).boundSheet(u"Sheet2", true).eof();
        b.sheetStartsHere(0).sheetStartsHere(1).bof(0x0010).dimensions(1, 1).eof();
        shared = b.bytes();
    }
    // Claims 4,294,967,295 strings and a first one of 65,535 characters, but holds one character.
    // Unlike a record longer than the stream, this does not get the file refused.
    std::vector<uint8_t> hugeString =
        workbookStream({u32(1) + u32(0xFFFFFFFFu) + u16(0xFFFF) + bytesOf({1, 'a', 0})},
                       {{0x00FD, cellStart(0, 0) + u32(0)}});

    struct Case {
        const char* name;
        std::vector<uint8_t> stream;
        const char* streamName;
        int loads;
    };
    // The book stream case holds the good bytes under the name older workbooks use, so the name
    // alone gets it refused.
    const Case cases[] = {
        {"good", good, "Workbook", 1},
        {"encrypted", encrypted, "Workbook", 0},
        {"biff5", biff5, "Workbook", 0},
        {"book stream", good, "Book", 0},
        {"sheet offset outside", badOffset, "Workbook", 0},
        {"truncated", truncated, "Workbook", 0},
        {"continue cut short", cutContinue, "Workbook", 0},
        {"sheets sharing a substream", shared, "Workbook", 0},
        {"string longer than the table", hugeString, "Workbook", 1},
    };
    for (const Case& c : cases) {
        const std::string path = file(std::string(c.name) + ".xls");
        ASSERT_TRUE(writeWorkbookFile(path, c.stream, c.streamName)) << c.name;
        marlExcel excel;
        // Gives the object a sheet first, so that a refused load has something to clear.
        excel.newWorkbook();
        EXPECT_EQ(excel.load(marlString::fromUtf8(path)), c.loads) << c.name;
        if (c.loads == 0) {
            EXPECT_EQ(excel.getSheetName(0).str(), L"") << c.name;
            EXPECT_EQ(excel.getRowCount(kSheet), 0u) << c.name;
        }
    }
    marlExcel excel;
    ASSERT_TRUE(TempHome::writeFile(file("text.xls"), "Name,Price\nWidget,2.50\n"));
    EXPECT_EQ(excel.load(wfile("text.xls")), 0);
    EXPECT_EQ(excel.load(wfile("missing.xls")), 0);
    EXPECT_EQ(excel.load(marlString()), 0);
}

// A directory entry that claims a stream far larger than the file is refused before anything
// is allocated for it.
TEST_F(marlExcelTest, StreamLargerThanItsFileIsRefused) {
    {
        marlExcel excel;
        excel.newWorkbook();
        excel.setCellText(kSheet, 0, 0, L"x");
        ASSERT_EQ(excel.saveAs(wfile("big.xls")), 1);
    }
    std::string bytes = TempHome::readFile(file("big.xls"));
    // The directory stores names in 16-bit units; the length is given because the literal is full
    // of NULs.
    const std::string entryName("W\0o\0r\0k\0b\0o\0o\0k\0", 16);
    // The name opens the directory entry, so this position is also where the entry starts.
    const size_t entry = bytes.find(entryName);
    ASSERT_NE(entry, std::string::npos);
    // The stream size sits at byte 120 of the 128-byte directory entry.
    for (int i = 0; i < 4; ++i)
        bytes[entry + 120 + static_cast<size_t>(i)] = static_cast<char>((0x7FFFFFF0u >> (8 * i)) & 0xFF);
    // The size now reads 0x7FFFFFF0, close to 2 GiB, stored low byte first as F0 FF FF 7F.
    ASSERT_TRUE(TempHome::writeFile(file("big.xls"), bytes));
    marlExcel excel;
    EXPECT_EQ(excel.load(wfile("big.xls")), 0);
    EXPECT_EQ(excel.getSheetName(0).str(), L"");
}

} // namespace
