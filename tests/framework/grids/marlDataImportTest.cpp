/*
 * Runs small text files and workbooks, written by the tests themselves, through the importer and
 * compares what its listener received. The importer pushes: a record reaches importRow with the
 * line it begins on, an unreadable one reaches refuseRow, and importRow's return value decides
 * whether the import goes on. An import returns 1 even when records were refused or the listener
 * stopped it, and 0 for unusable arguments or files. The header calls fill a vector of names
 * instead and return their count, or 0 on failure.
 */
#include "marlDataImport.h"
#include "TempHome.h"
#include "marlExcel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps every record as its values joined by '|', and stops when told to.
class RecordCollector : public marlDataImportListener {
public:
    // Returns 1 to go on and 0 to stop. records and lines grow together, so one index in both
    // belongs to one record.
    int importRow(std::vector<marlString> values, long line) override {
        lines.push_back(line);
        std::string joined;
        for (size_t i = 0; i < values.size(); ++i)
            joined += (i ? "|" : "") + values[i].toUtf8();
        records.push_back(joined);
        // The record is stored before this check, so the one that reaches the limit is kept; 0
        // means no limit.
        return stopAfter > 0 && static_cast<int>(records.size()) >= stopAfter ? 0 : 1;
    }
    // Returns 1, so a refusal does not end the import.
    int refuseRow(long line, const marlString& reason) override {
        refusals.push_back(std::to_string(line) + ": " + reason.toUtf8());
        return 1;
    }
    std::vector<std::string> records;
    std::vector<long> lines;
    std::vector<std::string> refusals;
    int stopAfter = 0;
};

class marlDataImportTest : public TempHomeTest {
protected:
    marlString write(const std::string& name, const std::string& bytes) {
        const std::string path = m_home.path(name);
        EXPECT_TRUE(TempHome::writeFile(path, bytes));
        return marlString::fromUtf8(path);
    }
    marlDataImport importer;
};

using Records = std::vector<std::string>;

TEST_F(marlDataImportTest, TextRecords) {
    struct Case {
        const char* name;
        std::string bytes;
        wchar_t delimiter;
        // Counts the delimiters a record may hold, so a record has up to one value more: with 2,
        // a,b,c,d,e gives a|b|c, and the third comma starts d|e.
        int fieldCount;
        // Lines passed over at the start; an empty line counts as one.
        int skip;
        Records records;
    };
    // One byte that is not valid UTF-8 changes how the whole file is read: because of the lone E9,
    // C3 AF becomes two characters and not one. The control character case splits its literal,
    // since a c straight after \x02 would be read as part of the hex escape.
    const Case cases[] = {
        {"header skipped", "a,b,c\n1,2,3\n", L',', 3, 1, {"1|2|3"}},
        {"a quoted delimiter is kept", "\"x, y\",z\n", L',', 2, 0, {"x, y|z"}},
        // The delimiter inside quotes does not count: the record is not cut at the inner comma.
        {"quoted delimiter does not end the record",
         "\"Smith, John\",42,NY\n",
         L',',
         2,
         0,
         {"Smith, John|42|NY"}},
        {"quoted line breaks, LF and CR LF, are kept as LF",
         "\"2 Elm\nBack door\",x\r\n\"a\r\nb\",y\r\n",
         L',',
         2,
         0,
         {"2 Elm\nBack door|x", "a\nb|y"}},
        {"a quote inside an unquoted field is a character", "12\" ruler,3\n", L',', 2, 0, {"12\" ruler|3"}},
        {"characters after the closing quote join the field", "\"a\"b,c\n", L',', 2, 0, {"ab|c"}},
        {"doubled quote inside quotes", "\"12\"\" ruler\",3\n", L',', 2, 0, {"12\" ruler|3"}},
        {"quoted empty field", "a,\"\",c\n", L',', 3, 0, {"a||c"}},
        {"empty middle and trailing delimiter", "1,,3\n1,2,\n", L',', 3, 0, {"1||3", "1|2"}},
        {"too many delimiters start a new record", "a,b,c,d,e\n", L',', 2, 0, {"a|b|c", "d|e"}},
        {"empty line counts for the skip", "\nx,y\n", L',', 2, 1, {"x|y"}},
        {"empty lines hand nothing over", "a\n\n\nb\n", L',', 1, 0, {"a", "b"}},
        {"last line without a line end", "a;b\nc;d", L';', 2, 0, {"a|b", "c|d"}},
        {"CR LF is one line end", "h1,h2\r\nx,y\r\n", L',', 2, 1, {"x|y"}},
        {"lone CR ends a line", "a,b\rc,d", L',', 2, 0, {"a|b", "c|d"}},
        {"tab delimiter, other control characters dropped",
         "a\tb\x01\x02"
         "c\n",
         L'\t',
         2,
         0,
         {"a|bc"}},
        {"tabs dropped with another delimiter", "a\t|b\n", L'|', 2, 0, {"a|b"}},
        {"bytes of a file that is not UTF-8 are characters",
         "\xC3\xAFname,caf\xE9\n",
         L',',
         2,
         0,
         {"\u00C3\u00AFname|caf\u00E9"}},
        {"a UTF-8 file", "name,Zo\xC3\xAB\n", L',', 2, 0, {"name|Zo\u00EB"}},
        {"the byte-order mark is dropped", "\xEF\xBB\xBFname,caf\xC3\xA9\n", L',', 2, 0, {"name|caf\u00E9"}},
        {"spaces are kept", " a , b \n", L',', 2, 0, {" a | b "}},
    };
    for (const Case& c : cases) {
        // The collector is new for each case but the importer is shared, so nothing may carry over
        // inside it from one file to the next.
        RecordCollector collector;
        EXPECT_EQ(
            importer.importTextRows(write("in.txt", c.bytes), c.delimiter, c.fieldCount, c.skip, &collector),
            1)
            << c.name;
        EXPECT_EQ(collector.records, c.records) << c.name;
    }
}

// Each record names the line it begins on; one that cannot be read is refused by that line and
// takes nothing of the lines after it.
TEST_F(marlDataImportTest, RecordsThatCannotBeReadAreRefusedByTheirLine) {
    struct Case {
        const char* name;
        std::string bytes;
        Records records;
        // One line number for each record, counted from 1 with the header included.
        std::vector<long> lines;
        Records refusals;
    };
    const Case cases[] = {
        {"lines of records spanning lines",
         "h1,h2\r\n\"a\nb\nc\",1\r\nd,2\r\n",
         {"a\nb\nc|1", "d|2"},
         {2, 5},
         {}},
        {"a quote that never closes",
         "h1,h2\nP1,\"Big mug,3\nP2,Bowl\nP3,Cup\n",
         {"P2|Bowl", "P3|Cup"},
         {3, 4},
         {"2: A quoted field is not closed"}},
        {"an unclosed quote on the last line",
         "h\nP1,1\nP2,\"x",
         {"P1|1"},
         {2},
         {"3: A quoted field is not closed"}},
        {"a NUL byte",
         std::string("h\nP1,a\0b\nP2,c\n", 14),
         {"P2|c"},
         {3},
         {"2: The line holds a NUL byte"}},
        {"a NUL byte inside quotes",
         std::string("h\n\"a\0\",b\nc,d", 12),
         {"c|d"},
         {3},
         {"2: The line holds a NUL byte"}},
        {"records cut by the field count share their line", "h\na,b,c,d\n", {"a|b|c", "d"}, {2, 2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordCollector collector;
        // The result stays 1 when records are refused; the refusals show in the collector.
        ASSERT_EQ(importer.importTextRows(write("in.csv", c.bytes), L',', 2, 1, &collector), 1);
        EXPECT_EQ(collector.records, c.records);
        EXPECT_EQ(collector.lines, c.lines);
        EXPECT_EQ(collector.refusals, c.refusals);
    }
    // A header that cannot be read gives no names.
    std::vector<marlString> names;
    EXPECT_EQ(importer.readTextHeader(write("h.csv", "\"a,b\nc,d\n"), L',', names), 0);
}

TEST_F(marlDataImportTest, LongLinesContinueAcrossReads) {
    std::string line;
    // The 600 values and their commas come to 2,890 characters, and the quoted value is number
    // 601. Its inner comma must not count: as delimiter 601 it would cut the record and leave
    // three records.
    for (int i = 0; i < 600; ++i)
        line += "v" + std::to_string(i) + ",";
    line += "\"quoted, over the piece\"\n";
    RecordCollector collector;
    ASSERT_EQ(importer.importTextRows(write("long.txt", line + "x\n"), L',', 600, 0, &collector), 1);
    ASSERT_EQ(collector.records.size(), 2u);
    EXPECT_EQ(collector.records[0].substr(0, 9), "v0|v1|v2|");
    EXPECT_EQ(collector.records[0].substr(collector.records[0].size() - 27), "v599|quoted, over the piece");
    EXPECT_EQ(collector.records[1], "x");
}

TEST_F(marlDataImportTest, ListenerStopsTheImport) {
    RecordCollector collector;
    collector.stopAfter = 2;
    // A stop asked for by the listener is still a success.
    EXPECT_EQ(importer.importTextRows(write("three.txt", "1\n2\n3\n"), L',', 1, 0, &collector), 1);
    EXPECT_EQ(collector.records, (Records{"1", "2"}));
}

TEST_F(marlDataImportTest, RefusedArguments) {
    RecordCollector collector;
    const marlString path = write("a.txt", "a,b\n");
    EXPECT_EQ(importer.importTextRows(marlString(), L',', 2, 0, &collector), 0);
    EXPECT_EQ(importer.importTextRows(path, L',', 0, 0, &collector), 0);
    EXPECT_EQ(importer.importTextRows(path, L',', 2, 0, nullptr), 0);
    EXPECT_EQ(importer.importTextRows(marlString::fromUtf8(m_home.path("none.txt")), L',', 2, 0, &collector),
              0);
    EXPECT_TRUE(collector.records.empty());
    EXPECT_EQ(importer.importExcelRows(marlString(), L"Sheet1", 0, &collector), 0);
    EXPECT_EQ(importer.importExcelRows(path, L"Sheet1", 0, &collector), 0);
    // Filled beforehand to show that a failed read empties the vector.
    std::vector<marlString> names{L"old"};
    EXPECT_EQ(importer.readExcelHeader(path, L"Sheet1", names), 0);
    EXPECT_TRUE(names.empty());
}

TEST_F(marlDataImportTest, TextHeader) {
    struct Case {
        const char* name;
        std::string bytes;
        Records names;
    };
    // Spaces are cut from the last name alone. A delimiter at the end gives an empty last name,
    // where importTextRows hands over none (1,2, gives 1|2). An empty first line gives one empty
    // name, so the count is 1.
    const Case cases[] = {
        {"spaces kept but on the last", "Name, Phone, City \nx\n", {"Name", " Phone", "City"}},
        {"quotes", "\"Last, First\",\"12\"\" ruler\",\"\"\r\n", {"Last, First", "12\" ruler", ""}},
        {"a quoted line break", "\"Street\naddress\",City\nx,y\n", {"Street\naddress", "City"}},
        {"empty first line", "\nName\n", {""}},
        {"trailing delimiter", "a,b,", {"a", "b", ""}},
    };
    for (const Case& c : cases) {
        std::vector<marlString> names{L"old"};
        const int count = importer.readTextHeader(write("h.txt", c.bytes), L',', names);
        Records got;
        for (const marlString& n : names)
            got.push_back(n.toUtf8());
        EXPECT_EQ(count, static_cast<int>(c.names.size())) << c.name;
        EXPECT_EQ(got, c.names) << c.name;
    }
    std::string longLine(5000, 'x');
    std::vector<marlString> names;
    // The line is cut at 4,095 characters, so the first name loses 905 of its 5,000, and y, beyond
    // the cut, does not become a name.
    EXPECT_EQ(importer.readTextHeader(write("long.txt", longLine + ",y\n"), L',', names), 1);
    EXPECT_EQ(names[0].length(), 4095);
    // A quote still open where the header is cut: no names, as at the end of a small file.
    EXPECT_EQ(importer.readTextHeader(write("open.txt", "\"" + longLine + ",y\nx\n"), L',', names), 0);
    EXPECT_EQ(importer.readTextHeader(write("empty.txt", ""), L',', names), 0);
    EXPECT_EQ(importer.readTextHeader(marlString(), L',', names), 0);
}

TEST_F(marlDataImportTest, ExcelRowsAndHeader) {
    const marlString path = marlString::fromUtf8(m_home.path("in.xls"));
    {
        marlExcel excel;
        excel.newWorkbook();
        const marlString s(L"Sheet1");
        excel.setCellText(s, 0, 0, L" Name ");
        excel.setCellText(s, 0, 1, L"Qty");
        excel.setCellText(s, 0, 2, L"\tPrice");
        excel.setCellText(s, 1, 0, L"Widget");
        excel.setCellNumber(s, 1, 1, 12);
        excel.setCellNumber(s, 1, 2, 2.5);
        excel.setCellText(s, 4, 0, L"Last");
        ASSERT_EQ(excel.saveAs(path), 1);
    }
    std::vector<marlString> names;
    ASSERT_EQ(importer.readExcelHeader(path, L"Sheet1", names), 3);
    // The header loses its outer spaces but keeps a tab.
    EXPECT_EQ(names[0].str(), L"Name");
    EXPECT_EQ(names[2].str(), L"\tPrice");
    EXPECT_EQ(importer.readExcelHeader(path, L"Other", names), 0);

    RecordCollector collector;
    // Skips the header row. Unlike the empty lines of a text file, the unwritten rows 2 and 3 are
    // handed over, as three empty values each. Numbers come as text with five decimals, 12 as
    // 12.00000.
    ASSERT_EQ(importer.importExcelRows(path, L"Sheet1", 1, &collector), 1);
    EXPECT_EQ(collector.records, (Records{"Widget|12.00000|2.50000", "||", "||", "Last||"}));

    RecordCollector stopper;
    stopper.stopAfter = 2;
    ASSERT_EQ(importer.importExcelRows(path, L"Sheet1", 0, &stopper), 1);
    EXPECT_EQ(stopper.records.size(), 2u);

    RecordCollector none;
    // An unknown sheet counts as one without rows: 1 here, where readExcelHeader returns 0.
    EXPECT_EQ(importer.importExcelRows(path, L"Other", 0, &none), 1);
    EXPECT_TRUE(none.records.empty());
}

} // namespace
