// The grid cache on a real SQLite file in a private TMPDIR.
#include "DataTestSupport.h"
#include "TempHome.h"
#include "marlDatabaseCache.h"
#include "marlFile.h"
#include "marlRowKey.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The tests build their caches in the home that TempHomeTest sets up, and three helpers cover the
// usual round trip. makeTable fills a table and hands back the recordset it used, still open;
// readAll walks a recordset by row number; filtered runs a query of its own over the same table. A
// recordset id belongs to the cache that created it, so the helpers take the two together.
class DatabaseCacheTest : public TempHomeTest {
protected:
    // A cache table "T" with the columns Name and Amount and one row per name.
    uint32_t makeTable(marlDatabaseCache& cache, const std::vector<const wchar_t*>& names) {
        // The steps use EXPECT because the ASSERT macros need a function that returns void. A
        // failed step is therefore reported while the later ones still run.
        EXPECT_EQ(cache.createTable(L"T"), 1);
        EXPECT_EQ(cache.addColumn(L"T", L"Name", L"varchar", 80, 100, 0, 0, 0, 0, 0, L""), 1);
        // The decimal column is accepted with 0 in the place where Name gives 100. For a varchar a
        // 0 in that place is refused, which ColumnsAndWritesThatAreRefused checks.
        EXPECT_EQ(cache.addColumn(L"T", L"Amount", L"decimal", 80, 0, 0, 0, 0, 0, 0, L""), 1);
        uint32_t id = 0;
        EXPECT_EQ(cache.RecordsetCreate(id), 1);
        EXPECT_EQ(cache.RecordsetOpen(id, L"T", L"", 1), 1);
        for (const wchar_t* name : names) {
            EXPECT_EQ(cache.RecordsetAddNew(id), 1);
            EXPECT_EQ(cache.RecordsetSetColumnValue(id, L"Name", name), 1);
            marlString uid;
            EXPECT_EQ(cache.RecordsetUpdate(id, uid), 1);
            // RecordsetUpdate hands back an empty key when the row had nothing to write, so a key
            // that is not empty shows that the row went into the table.
            EXPECT_FALSE(uid.isEmpty());
        }
        // Callers pick a row with RecordsetMoveTo before they read it or change an existing one.
        // They close the recordset themselves or leave it to the end of the cache.
        return id;
    }

    // Reads one column of every row in row order. The walk moves the recordset's current row, so a
    // test that goes on with a particular row has to move back to it first. An empty recordset
    // gives an empty list and is not moved.
    std::vector<std::string> readAll(marlDatabaseCache& cache, uint32_t id, const wchar_t* column = L"Name") {
        std::vector<std::string> out;
        int64_t count = 0;
        cache.RecordsetGetRecordCount(id, count);
        for (int64_t row = 0; row < count; ++row) {
            marlString value;
            EXPECT_EQ(cache.RecordsetMoveTo(id, row), 1);
            EXPECT_EQ(cache.RecordsetGetColumnValue(id, column, value), 1);
            out.push_back(value.toUtf8());
        }
        return out;
    }

    // Opens a second recordset on T, sorted by Name, and returns the names that pass the filter.
    // It goes through the table, so it finds a changed name only after RecordsetUpdate has written
    // it. The recordset is closed again, and the one from makeTable stays usable beside it.
    std::vector<std::string> filtered(marlDatabaseCache& cache, const wchar_t* op, const wchar_t* value) {
        uint32_t id = 0;
        EXPECT_EQ(cache.RecordsetCreate(id), 1);
        // The filter has to be in place before the open, because the open runs the query.
        cache.RecordsetAddFilterColumn(id, L"Name", op, value, 0, 0);
        EXPECT_EQ(cache.RecordsetOpen(id, L"T", L"Name", 1), 1);
        std::vector<std::string> rows = readAll(cache, id);
        cache.RecordsetClose(id);
        return rows;
    }
};

TEST_F(DatabaseCacheTest, LivesInThePrivateTemporaryFolder) {
    marlDatabaseCache cache;
    ASSERT_EQ(cache.isOpen(), 1);
    // rfind with start position 0 can match only at the beginning, so a result of 0 means that the
    // path starts with the temporary folder.
    EXPECT_EQ(cache.getFilePath().toUtf8().rfind(m_home.tmpDir(), 0), 0u) << cache.getFilePath().toUtf8();
    EXPECT_TRUE(cache.getFilePath().endsWith(L"/marlDatabaseCacheCmn.db", true));
}

TEST_F(DatabaseCacheTest, QuotesPercentAndUnderscoreInFiltersMatchThemselves) {
    marlDatabaseCache cache;
    const uint32_t id =
        makeTable(cache, {L"O'Neil", L"50%", L"500", L"a_b", L"axb", L"x'; DROP TABLE T; --"});
    // All six rows are still there, so the name that carries a DROP TABLE was stored as plain
    // text.
    EXPECT_EQ(readAll(cache, id).size(), 6u);
    EXPECT_EQ(filtered(cache, L"contains", L"'"),
              (std::vector<std::string>{"O'Neil", "x'; DROP TABLE T; --"}));
    // Only "50%" holds the two characters 0 and %. If the percent sign acted as a LIKE wildcard,
    // "500" would match as well.
    EXPECT_EQ(filtered(cache, L"contains", L"0%"), std::vector<std::string>{"50%"});
    // An underscore taken as "any one character" would let "axb" through here, and in the endsWith
    // check below too.
    EXPECT_EQ(filtered(cache, L"startsWith", L"a_"), std::vector<std::string>{"a_b"});
    EXPECT_EQ(filtered(cache, L"endsWith", L"_b"), std::vector<std::string>{"a_b"});
    EXPECT_EQ(filtered(cache, L"=", L"O'Neil"), std::vector<std::string>{"O'Neil"});
    // Six rows less the one that equals "500" leaves five.
    EXPECT_EQ(filtered(cache, L"<>", L"500").size(), 5u);
    // A stored row with a quote in it is updated by its key.
    ASSERT_EQ(cache.RecordsetMoveTo(id, 0), 1);
    // The new name has two quotes in a row and a single one later. It must come back exactly so:
    // quoting for SQL may neither fold the pair into one nor double it for good.
    ASSERT_EQ(cache.RecordsetSetColumnValue(id, L"Name", L"O''Brien's"), 1);
    marlString uid;
    ASSERT_EQ(cache.RecordsetUpdate(id, uid), 1);
    EXPECT_EQ(filtered(cache, L"=", L"O''Brien's"), std::vector<std::string>{"O''Brien's"});
    marlString sql;
    cache.RecordsetGetSqlText(id, sql);
    // The standard columns come first and the table's own follow in the order they were added.
    // There is no WHERE or ORDER BY, since makeTable opens without a filter and with an empty sort
    // column.
    EXPECT_EQ(sql.toUtf8(), "SELECT marluid,lastupdatedate,lastupdatetime,updatedatetime,locationid,isactive,"
                            "CreatedDate,Name,Amount FROM T");
}

TEST_F(DatabaseCacheTest, SpoolRecordsAndTheirFile) {
    marlDatabaseCache cache;
    const uint32_t id = makeTable(cache, {L"first"});
    ASSERT_EQ(cache.RecordsetAddNew(id), 1); // a second row, not written
    marlString path;
    // Asking for the path also writes the buffered records out, so the file can be read straight
    // afterwards.
    ASSERT_EQ(cache.RecordsetGetSpoolPath(id, path), 1);
    const std::string spool = path.toUtf8();
    EXPECT_EQ(TempHome::fileMode(spool), 0600);
    EXPECT_EQ(marlFile::getFileName(path).left(6).toUtf8(), "marlrs");
    struct stat info {};
    ASSERT_EQ(::lstat(spool.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));

    const std::string bytes = TempHome::readFile(spool);
    // Two rows take 256 bytes, 128 for each record, so row 1 starts at byte 128. Within a record,
    // byte 0 is the changed mark, byte 1 the new mark, and the key starts at byte 24.
    ASSERT_EQ(bytes.size(), 256u);
    // Row 0: written, keyed.
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 0);
    int64_t first = 0, second = 0;
    // The two eight-byte numbers sit at offsets 8 and 16 of the record. They are copied out with
    // memcpy because a character buffer may not be read through an int64_t pointer.
    std::memcpy(&first, bytes.data() + 8, 8);
    std::memcpy(&second, bytes.data() + 16, 8);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(second, -1);
    marlString uid;
    ASSERT_EQ(cache.RecordsetMoveTo(id, 0), 1);
    ASSERT_EQ(cache.RecordsetGetColumnValue(id, L"marluid", uid), 1);
    // The station part starts at index 17, so a key needs at least 18 characters to hold any of
    // it.
    ASSERT_GE(uid.length(), 18);
    // The time stamp, then the station part of this process, as the keys of the database.
    EXPECT_EQ(uid.mid(17, kRowKeyStationDigits).str(), rowKeyStationPart());
    // The key is stored with two bytes for a character, the low byte first. Character 17, for
    // example, lies at bytes 58 and 59, which is 24 + 2 * 17 and the byte after it.
    for (int i = 0; i < uid.length(); ++i) {
        EXPECT_EQ(bytes[24 + 2 * i], static_cast<char>(uid.getCharAt(i)));
        EXPECT_EQ(bytes[25 + 2 * i], 0);
    }
    // A zero follows the last character and ends the key, so a reader of the record needs no
    // separate length.
    EXPECT_EQ(bytes[24 + 2 * uid.length()], 0);
    // Row 1: new, no key; setting a value marks it changed.
    EXPECT_EQ(bytes[128 + 1], 1);
    EXPECT_EQ(bytes[128 + 24], 0);
    ASSERT_EQ(cache.RecordsetMoveTo(id, 1), 1);
    ASSERT_EQ(cache.RecordsetSetColumnValue(id, L"Name", L"second"), 1);
    ASSERT_EQ(cache.RecordsetGetSpoolPath(id, path), 1); // writes the buffered records out
    EXPECT_EQ(TempHome::readFile(spool)[128], 1);

    ASSERT_EQ(cache.RecordsetClose(id), 1);
    // The spool file lives only as long as its recordset: the close removes it.
    EXPECT_FALSE(TempHome::fileExists(spool));
}

// A long-running till can lose its private temporary folder to a cleaner: the next list opened
// makes it again instead of failing.
TEST_F(DatabaseCacheTest, AListOpensAfterThePrivateFolderWasRemoved) {
    marlDatabaseCache cache;
    const uint32_t before = makeTable(cache, {L"first"});
    // The first list is closed before the folder goes, so the test is about opening a new list and
    // not about one that loses its spool file while in use.
    ASSERT_EQ(cache.RecordsetClose(before), 1);
    const std::string folder = marlFile::getFolder(cache.getFilePath()).toUtf8();
    ASSERT_FALSE(folder.empty());
    std::error_code error;
    // Only the names on disk disappear. The cache still has its database open, and Linux keeps an
    // unlinked file usable through open handles, which is why "first" can still be read below.
    ASSERT_GT(std::filesystem::remove_all(folder, error), 0u) << error.message();
    uint32_t id = 0;
    ASSERT_EQ(cache.RecordsetCreate(id), 1);
    ASSERT_EQ(cache.RecordsetOpen(id, L"T", L"", 1), 1);
    ASSERT_EQ(cache.RecordsetAddNew(id), 1);
    ASSERT_EQ(cache.RecordsetSetColumnValue(id, L"Name", L"second"), 1);
    marlString uid;
    ASSERT_EQ(cache.RecordsetUpdate(id, uid), 1);
    EXPECT_EQ(readAll(cache, id), (std::vector<std::string>{"first", "second"}));
    marlString spool;
    ASSERT_EQ(cache.RecordsetGetSpoolPath(id, spool), 1);
    EXPECT_EQ(TempHome::fileMode(spool.toUtf8()), 0600);
    // The folder that was made again has to be as private as before: 0700 for the folder and 0600
    // for the spool file in it.
    EXPECT_EQ(TempHome::fileMode(folder), 0700);
    EXPECT_EQ(cache.RecordsetClose(id), 1);
}

TEST_F(DatabaseCacheTest, RollsEverythingBackWhenItGoes) {
    std::string path;
    {
        marlDatabaseCache cache;
        // The path is copied out because the cache is gone by the time the file is examined.
        path = cache.getFilePath().toUtf8();
        makeTable(cache, {L"a", L"b"});
    }
    // sqlite_master lists the tables of the file. With no entry in it, even the CREATE TABLE was
    // undone, not just the two rows.
    EXPECT_TRUE(dumpSqliteRows(path, "SELECT name FROM sqlite_master").empty());
    marlDatabaseCache again;
    uint32_t id = 0;
    ASSERT_EQ(again.RecordsetCreate(id), 1);
    // A new cache starts without T, so the open fails and the recordset created for it stays
    // closed.
    EXPECT_EQ(again.RecordsetOpen(id, L"T", L"", 1), 0);
    EXPECT_EQ(again.RecordsetIsOpen(id), 0);
}

TEST_F(DatabaseCacheTest, ASecondHolderOfTheFileMakesThisRunUseItsOwn) {
    marlDatabaseCache first;
    ASSERT_EQ(first.isOpen(), 1);
    // The first cache has to be alive here, since its hold on the usual file is what sends the
    // second one to a name with the process id in it.
    marlDatabaseCache second;
    ASSERT_EQ(second.isOpen(), 1);
    EXPECT_TRUE(second.getFilePath().endsWith(
        marlString().format(L"/marlDatabaseCacheCmn-%d.db", static_cast<int>(::getpid())).c_str(), true))
        << second.getFilePath().toUtf8();
    makeTable(second, {L"x"});
}

TEST_F(DatabaseCacheTest, ColumnsAndWritesThatAreRefused) {
    marlDatabaseCache cache;
    const uint32_t id = makeTable(cache, {L"a"});
    // Three refusals: a type the cache does not take, a varchar of width 0, and a name that the
    // table already has.
    EXPECT_EQ(cache.addColumn(L"T", L"Other", L"text", 80, 10, 0, 0, 0, 0, 0, L""), 0);
    EXPECT_EQ(cache.addColumn(L"T", L"Other", L"varchar", 80, 0, 0, 0, 0, 0, 0, L""), 0);
    EXPECT_EQ(cache.addColumn(L"T", L"Name", L"varchar", 80, 10, 0, 0, 0, 0, 0, L""), 0);
    // Where addColumn refuses an existing column, addMissingColumns reports success. The name is
    // matched without regard to case, so "name" counts as Name.
    EXPECT_EQ(cache.addMissingColumns(L"T", L"name", L"varchar", 80, 10, 0, 0, 0, 0, 0, L""), 1);
    EXPECT_EQ(cache.createTable(L"T"), 0);
    marlString error;
    cache.getLastError(error);
    EXPECT_NE(error.toUtf8().find("already exists"), std::string::npos);
    ASSERT_EQ(cache.RecordsetMoveTo(id, 0), 1);
    // The key column cannot be written by hand, in whatever case its name is given.
    EXPECT_EQ(cache.RecordsetSetColumnValue(id, L"MARLUID", L"x"), 0);
    EXPECT_EQ(cache.RecordsetSetColumnValue(id, L"NoSuch", L"x"), 0);
    // The table has one row, so 0 is the only valid position; 1 and -1 lie just past either end.
    EXPECT_EQ(cache.RecordsetMoveTo(id, 1), 0);
    EXPECT_EQ(cache.RecordsetMoveTo(id, -1), 0);
    // An unchanged row writes nothing and hands back no key.
    marlString uid = L"stale";
    EXPECT_EQ(cache.RecordsetUpdate(id, uid), 1);
    // The old content of uid must be cleared, or a caller could take "stale" for the key of a row
    // just written.
    EXPECT_TRUE(uid.isEmpty());
    EXPECT_EQ(cache.RecordsetGetColumnValue(999, L"Name", uid), 0);
    // A new row stamps the standard columns.
    ASSERT_EQ(cache.RecordsetMoveTo(id, 0), 1);
    marlString location, active;
    cache.RecordsetGetColumnValue(id, L"locationid", location);
    cache.RecordsetGetColumnValue(id, L"isactive", active);
    EXPECT_EQ(location.toUtf8(), "1");
    EXPECT_EQ(active.toUtf8(), "Y");
}

TEST_F(DatabaseCacheTest, ChangedRowsAreWrittenBeforeTheyLeaveTheWindow) {
    marlDatabaseCache cache;
    // Sixty rows are more than the window holds, so reading down to the end pushes rows 0 and 1
    // out of it.
    std::vector<const wchar_t*> names(60, L"old");
    const uint32_t id = makeTable(cache, names);
    // Typed into rows 0 and 1, not written; then the user scrolls far down and back.
    for (int64_t row : {0, 1}) {
        ASSERT_EQ(cache.RecordsetMoveTo(id, row), 1);
        ASSERT_EQ(cache.RecordsetSetColumnValue(id, L"Name", row == 0 ? L"typed0" : L"typed1"), 1);
    }
    // This goes down one row at a time, so the window slides along; the jumps further down test
    // the other way of leaving it.
    for (int64_t row = 2; row < 60; ++row) {
        marlString value;
        ASSERT_EQ(cache.RecordsetMoveTo(id, row), 1);
        ASSERT_EQ(cache.RecordsetGetColumnValue(id, L"Name", value), 1);
    }
    std::vector<std::string> rows = readAll(cache, id);
    EXPECT_EQ(rows[0], "typed0");
    EXPECT_EQ(rows[1], "typed1");
    // A jump away and a deletion keep typed values too.
    ASSERT_EQ(cache.RecordsetMoveTo(id, 5), 1);
    ASSERT_EQ(cache.RecordsetSetColumnValue(id, L"Name", L"typed5"), 1);
    ASSERT_EQ(cache.RecordsetMoveTo(id, 6), 1);
    ASSERT_EQ(cache.RecordsetSetColumnValue(id, L"Name", L"typed6"), 1);
    ASSERT_EQ(cache.RecordsetMoveTo(id, 3), 1);
    ASSERT_EQ(cache.RecordsetDeleteRow(id), 1);
    rows = readAll(cache, id);
    // Row 3 is gone, so the later rows move up by one: typed5 is now at 4, typed6 at 5, and the
    // last valid row is 58.
    ASSERT_EQ(rows.size(), 59u);
    EXPECT_EQ(rows[4], "typed5");
    EXPECT_EQ(rows[5], "typed6");
    ASSERT_EQ(cache.RecordsetMoveTo(id, 58), 1);
    ASSERT_EQ(cache.RecordsetSetColumnValue(id, L"Name", L"typed58"), 1);
    ASSERT_EQ(cache.RecordsetMoveTo(id, 10), 1);
    marlString value;
    // Reading at row 10 makes the recordset serve a place 48 rows away before it returns to the
    // typed row.
    ASSERT_EQ(cache.RecordsetGetColumnValue(id, L"Name", value), 1);
    ASSERT_EQ(cache.RecordsetMoveTo(id, 58), 1);
    ASSERT_EQ(cache.RecordsetGetColumnValue(id, L"Name", value), 1);
    EXPECT_EQ(value.toUtf8(), "typed58");
}

// A grid filled row by row and then read through from its first row (an import's preview and
// its save) reads what the table holds now, also where the table's order is no longer the rows'.
TEST_F(DatabaseCacheTest, AReadThroughAfterWritesSeesTheTableAsItIs) {
    {
        marlDatabaseCache cache;
        std::vector<std::wstring> texts;
        for (int i = 0; i < 60; ++i)
            texts.push_back(L"n" + std::to_wstring(i));
        // The pointers are taken only after texts is complete. A push_back that makes the vector
        // grow would move the strings and leave earlier pointers dangling.
        std::vector<const wchar_t*> names;
        for (const std::wstring& text : texts)
            names.push_back(text.c_str());
        const uint32_t id = makeTable(cache, names);
        // Typed into a row of the window, not written yet.
        ASSERT_EQ(cache.RecordsetMoveTo(id, 45), 1);
        ASSERT_EQ(cache.RecordsetSetColumnValue(id, L"Name", L"typed45"), 1);
        std::vector<std::string> expected(texts.size());
        for (size_t i = 0; i < texts.size(); ++i)
            expected[i] = marlString(texts[i].c_str()).toUtf8();
        expected[45] = "typed45";
        EXPECT_EQ(readAll(cache, id), expected);
        ASSERT_EQ(cache.RecordsetMoveTo(id, 50), 1);
        ASSERT_EQ(cache.RecordsetSetColumnValue(id, L"Name", L"typed50"), 1);
        expected[50] = "typed50";
        // The second pass checks that a complete read before it does not hide a value typed
        // afterwards.
        EXPECT_EQ(readAll(cache, id), expected);
    }
    // Rows added after the open go at the end, wherever the sorted or filtered query puts them.
    const struct {
        // A null op means that no filter is added. In the first case "a-added" would sort before
        // "n0", and in the second it does not pass the filter, yet both expect it as the last row.
        const wchar_t* op;
        const wchar_t* value;
        const wchar_t* sortColumn;
        std::vector<std::string> rows;
    } cases[] = {
        {nullptr, nullptr, L"Name", {"n0", "n1", "n2", "a-added"}},
        {L"startsWith", L"n", L"", {"n0", "n1", "n2", "a-added"}},
    };
    for (const auto& c : cases) {
        // Each case has its own cache. The one before has been rolled back when it went out of
        // scope, so T can be created again.
        marlDatabaseCache own;
        const uint32_t first = makeTable(own, {L"n0", L"n1", L"n2"});
        own.RecordsetClose(first);
        uint32_t other = 0;
        ASSERT_EQ(own.RecordsetCreate(other), 1);
        if (c.op)
            own.RecordsetAddFilterColumn(other, L"Name", c.op, c.value, 0, 0);
        ASSERT_EQ(own.RecordsetOpen(other, L"T", c.sortColumn, 1), 1);
        ASSERT_EQ(own.RecordsetAddNew(other), 1);
        ASSERT_EQ(own.RecordsetSetColumnValue(other, L"Name", L"a-added"), 1);
        marlString uid;
        ASSERT_EQ(own.RecordsetUpdate(other, uid), 1);
        EXPECT_EQ(readAll(own, other), c.rows) << (c.op ? "filtered" : "sorted");
    }
}

// Jumps about a long table (a page down, back up, near the end) read each row's own values, also
// a typed row that the jump before wrote back.
TEST_F(DatabaseCacheTest, JumpsReadTheRowsTheyLandOn) {
    marlDatabaseCache cache;
    std::vector<std::wstring> texts;
    for (int i = 0; i < 200; ++i)
        texts.push_back(L"n" + std::to_wstring(i));
    std::vector<const wchar_t*> names;
    for (const std::wstring& text : texts)
        names.push_back(text.c_str());
    const uint32_t id = makeTable(cache, names);
    std::vector<std::string> expected;
    for (const std::wstring& text : texts)
        expected.push_back(marlString(text.c_str()).toUtf8());
    ASSERT_EQ(cache.RecordsetMoveTo(id, 130), 1);
    // The value is typed but not updated, so the jump to row 10 has to write it back before row
    // 130 is dropped.
    ASSERT_EQ(cache.RecordsetSetColumnValue(id, L"Name", L"typed130"), 1);
    expected[130] = "typed130";
    // The jumps go both ways, and some overlap what was just read: 75 reads up to row 134, and 131
    // then starts inside that stretch, right after the typed row. From 190 and 152 the run of 60
    // is cut off at row 200.
    for (int64_t jump : {10, 120, 190, 75, 131, 0, 152}) {
        for (int64_t row = jump; row < std::min<int64_t>(jump + 60, 200); ++row) {
            marlString value;
            ASSERT_EQ(cache.RecordsetMoveTo(id, row), 1);
            ASSERT_EQ(cache.RecordsetGetColumnValue(id, L"Name", value), 1);
            EXPECT_EQ(value.toUtf8(), expected[static_cast<size_t>(row)]) << "after a jump to " << jump;
        }
    }
    EXPECT_EQ(readAll(cache, id), expected);
}

TEST_F(DatabaseCacheTest, DeletesOneRowOrAll) {
    marlDatabaseCache cache;
    const uint32_t id =
        makeTable(cache, {L"r0", L"r1", L"r2", L"r3", L"r4", L"r5", L"r6", L"r7", L"r8", L"r9"});
    ASSERT_EQ(cache.RecordsetMoveTo(id, 3), 1);
    ASSERT_EQ(cache.RecordsetDeleteRow(id), 1);
    int64_t count = 0;
    cache.RecordsetGetRecordCount(id, count);
    EXPECT_EQ(count, 9);
    marlString value;
    ASSERT_EQ(cache.RecordsetGetColumnValue(id, L"Name", value), 1);
    // The current row number stays 3 after the deletion, and the row that moved up into that place
    // is "r4".
    EXPECT_EQ(value.toUtf8(), "r4");
    ASSERT_EQ(cache.RecordsetDeleteAll(id), 1);
    cache.RecordsetGetRecordCount(id, count);
    EXPECT_EQ(count, 0);
    int64_t current = 0;
    cache.RecordsetGetCurrentRow(id, current);
    // With no rows left there is no current row, which is reported as -1.
    EXPECT_EQ(current, -1);
    uint32_t other = 0;
    cache.RecordsetCreate(other);
    // A fresh recordset reads the table itself, so a count of 0 shows that the rows were deleted
    // there and not just dropped from the first list.
    ASSERT_EQ(cache.RecordsetOpen(other, L"T", L"", 1), 1);
    cache.RecordsetGetRecordCount(other, count);
    EXPECT_EQ(count, 0);
}

} // namespace
