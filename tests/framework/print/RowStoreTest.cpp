// The report row store, checked byte by byte in its files.
#include "TempHome.h"
#include "marlFileDB.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// Gives the bytes a row's text has in the detail file: two per character, low byte first, so "ab"
// becomes 61 00 62 00. This holds for ASCII input only, because each char is taken as a whole
// character.
std::string utf16le(const std::string& ascii) {
    std::string bytes;
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// Builds one 16-byte record of the header file: where a text starts in the detail file and how
// long it is, both counted in bytes. Shifting puts the lowest byte first whatever the byte order
// of the machine, so indexRecord(4, 6) is 04, seven zeros, 06, seven zeros.
std::string indexRecord(uint64_t offset, uint64_t length) {
    std::string bytes;
    for (uint64_t value : {offset, length})
        for (int i = 0; i < 8; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

class RowStore : public TempHomeTest {};

TEST_F(RowStore, FilesHoldTheIndexAndTheTexts) {
    // Declared outside the block so that the paths outlive the store and can still be checked
    // after its destructor has run.
    std::string header;
    std::string detail;
    std::string folder;
    {
        marlFileDB store;
        ASSERT_TRUE(store.createTable(marlString(L"Report")));
        // Table names match without regard to case, while the files keep the spelling of the first
        // createTable, hence "Report_hdr2001.drn" further down.
        EXPECT_TRUE(store.createTable(marlString(L"REPORT"))) << "an existing table is kept";
        ASSERT_TRUE(store.appendRow(marlString(L"report"), marlString(L"ab")));
        ASSERT_TRUE(store.appendRow(marlString(L"Report"), marlString(L"cde")));
        EXPECT_EQ(store.getRowCount(marlString(L"REPORT")), 2);

        const marlFileDB::Table* table = store.findTable(marlString(L"report"));
        ASSERT_NE(table, nullptr);
        header = table->headerPath.toUtf8();
        detail = table->detailPath.toUtf8();
        folder = store.getFolder().toUtf8();
        EXPECT_EQ(header, folder + "/Report_hdr2001.drn");
        EXPECT_EQ(detail, folder + "/Report_dtl2001.drn");
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(folder.rfind(m_home.tmpDir(), 0), 0u) << "inside the private temporary folder: " << folder;
        EXPECT_EQ(TempHome::fileMode(folder), 0700);
        EXPECT_EQ(TempHome::fileMode(header), 0600);
        EXPECT_EQ(TempHome::fileMode(detail), 0600);

        // Rows are written in batches; a read writes what is pending first.
        marlString row;
        ASSERT_TRUE(store.readRow(marlString(L"Report"), 1, row));
        EXPECT_EQ(row.toUtf8(), "cde");
        // "ab" takes 4 bytes at offset 0, so "cde" follows at offset 4 with 6 bytes. The raw files
        // are compared only after the readRow above has written out the pending rows.
        EXPECT_EQ(TempHome::readFile(header), indexRecord(0, 4) + indexRecord(4, 6));
        EXPECT_EQ(TempHome::readFile(detail), utf16le("abcde"));

        // After a reset new index records start again at 0 while the texts go on at the end.
        EXPECT_TRUE(store.resetTable(marlString(L"Report")));
        EXPECT_EQ(store.getRowCount(marlString(L"Report")), 0);
        EXPECT_FALSE(store.readRow(marlString(L"Report"), 0, row));
        ASSERT_TRUE(store.appendRow(marlString(L"Report"), marlString(L"x")));
        EXPECT_EQ(store.getRowCount(marlString(L"Report")), 1);
        ASSERT_TRUE(store.readRow(marlString(L"Report"), 0, row));
        EXPECT_EQ(row.toUtf8(), "x");
        // The new text starts at 10, behind the 4 + 6 bytes of the old rows. Only the first 16
        // bytes are compared, which leaves open what follows the new record.
        EXPECT_EQ(TempHome::readFile(header).substr(0, 16), indexRecord(10, 2));
        EXPECT_EQ(TempHome::readFile(detail), utf16le("abcdex"));
    }
    EXPECT_FALSE(TempHome::fileExists(header));
    EXPECT_FALSE(TempHome::fileExists(detail));
    EXPECT_FALSE(TempHome::fileExists(folder)) << "the store's folder goes with it";
}

TEST_F(RowStore, RefusalsChangeNothing) {
    marlFileDB store;
    // The text marks the output argument: as long as it is still there, no refused read has
    // written to it.
    marlString row(L"unchanged");
    EXPECT_FALSE(store.appendRow(marlString(L"Missing"), marlString(L"x")));
    EXPECT_FALSE(store.readRow(marlString(L"Missing"), 0, row));
    EXPECT_EQ(store.getRowCount(marlString(L"Missing")), 0);
    // Unlike an append or a read, resetting an unknown table counts as success.
    EXPECT_TRUE(store.resetTable(marlString(L"Missing")));
    // The table name becomes part of the file names, so one that leads out of the folder is
    // refused, as is an empty one.
    EXPECT_FALSE(store.createTable(marlString(L"../escape")));
    EXPECT_FALSE(store.createTable(marlString()));

    ASSERT_TRUE(store.createTable(marlString(L"T")));
    EXPECT_FALSE(store.appendRow(marlString(L"T"), marlString()));
    EXPECT_EQ(store.getRowCount(marlString(L"T")), 0);
    // The emoji lies outside the 16-bit range and needs two UTF-16 units, so this row also covers
    // texts whose characters are not all one unit long.
    ASSERT_TRUE(store.appendRow(marlString(L"T"), marlString(L"Grüße 😀")));
    // With one row stored, 0 is the only valid index; -1 and 1 are its nearest neighbours on
    // either side.
    EXPECT_FALSE(store.readRow(marlString(L"T"), -1, row));
    EXPECT_FALSE(store.readRow(marlString(L"T"), 1, row));
    EXPECT_EQ(row.toUtf8(), "unchanged");
    ASSERT_TRUE(store.readRow(marlString(L"T"), 0, row));
    EXPECT_EQ(row.toUtf8(), "Grüße 😀");
}

TEST_F(RowStore, IndexRecordPastTheDetailFileIsAFailedRead) {
    marlFileDB store;
    ASSERT_TRUE(store.createTable(marlString(L"T")));
    ASSERT_TRUE(store.appendRow(marlString(L"T"), marlString(L"abc")));
    ASSERT_TRUE(store.appendRow(marlString(L"T"), marlString(L"def")));
    marlString row(L"unchanged");
    // This read has to come before the file is altered: it writes out both pending rows, so no
    // later batch can replace the forged records.
    ASSERT_TRUE(store.readRow(marlString(L"T"), 1, row));
    EXPECT_EQ(row.toUtf8(), "def");
    row = marlString(L"unchanged");
    const std::string header = store.findTable(marlString(L"T"))->headerPath.toUtf8();
    const int fd = ::open(header.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    // The detail file holds 12 bytes, two texts of 6. The first record starts inside it but ends
    // at 14; the second starts at 0 with a length of 2^62, so checking the offset alone would
    // catch neither.
    const std::string pastTheEnd = indexRecord(10, 4) + indexRecord(0, uint64_t(1) << 62);
    ASSERT_EQ(::pwrite(fd, pastTheEnd.data(), pastTheEnd.size(), 0), 32);
    ::close(fd);
    EXPECT_FALSE(store.readRow(marlString(L"T"), 0, row));
    EXPECT_FALSE(store.readRow(marlString(L"T"), 1, row));
    EXPECT_EQ(row.toUtf8(), "unchanged");
}

TEST_F(RowStore, ManyRowsOverSeveralBatches) {
    marlFileDB store;
    ASSERT_TRUE(store.createTable(marlString(L"T")));
    const int rows = 30000;
    for (int i = 0; i < rows; ++i)
        ASSERT_TRUE(
            store.appendRow(marlString(L"T"), marlString::fromUtf8("row number " + std::to_string(i))));
    // Counted before any read, so rows still waiting in a batch have to be included.
    EXPECT_EQ(store.getRowCount(marlString(L"T")), rows);
    marlString row;
    for (int i : {0, 12345, rows - 1}) {
        ASSERT_TRUE(store.readRow(marlString(L"T"), i, row)) << i;
        EXPECT_EQ(row.toUtf8(), "row number " + std::to_string(i));
    }
    // Appends after a read and after a reset go where they belong.
    ASSERT_TRUE(store.appendRow(marlString(L"T"), marlString(L"after the read")));
    // Indexes start at 0, so the row appended after 30000 others is number 30000.
    ASSERT_TRUE(store.readRow(marlString(L"T"), rows, row));
    EXPECT_EQ(row.toUtf8(), "after the read");
    store.resetTable(marlString(L"T"));
    ASSERT_TRUE(store.appendRow(marlString(L"T"), marlString(L"first again")));
    ASSERT_TRUE(store.readRow(marlString(L"T"), 0, row));
    EXPECT_EQ(row.toUtf8(), "first again");
    // Index 1 was valid before the reset; the old rows must not show through behind the single new
    // one.
    EXPECT_FALSE(store.readRow(marlString(L"T"), 1, row));
}

// Both stores use the same table name, so only their separate folders keep the rows of one out of
// the other.
TEST_F(RowStore, TwoStoresKeepApart) {
    marlFileDB first;
    marlFileDB second;
    ASSERT_TRUE(first.createTable(marlString(L"marlReportViewer")));
    ASSERT_TRUE(second.createTable(marlString(L"marlReportViewer")));
    ASSERT_TRUE(first.appendRow(marlString(L"marlReportViewer"), marlString(L"one")));
    EXPECT_NE(first.getFolder().toUtf8(), second.getFolder().toUtf8());
    EXPECT_EQ(second.getRowCount(marlString(L"marlReportViewer")), 0);
}

} // namespace
