/*
 * Runs marlDatabase against real SQLite files in temporary folders and checks what reaches the
 * file, what is refused and which locks remain. Rows are written through a recordset (create,
 * open, add a row, set values, update, close) or by a plain statement. Results are often read back
 * by file path with dumpSqliteRows, so they show the stored state and not what the object
 * remembers. Raw sqlite3 connections play the part of another program that reads, changes or locks
 * the same file. The transaction tests share a fixture that starts each of them with one known
 * row.
 */
#include "ReadOnlyCursor.h"
#include "SqliteFixture.h"
#include "marlStringCipher.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

TEST(DatabaseObject, OpenCreatesTheFileWithTheProfileTablesAndClosesTwice) {
    TempDir dir;
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindSqlite);
    // An empty path is refused before anything else is tried, and the object stays closed.
    EXPECT_EQ(db.open(marlString()), 0);
    EXPECT_EQ(db.isOpen(), 0);
    struct stat info {};
    // The file must not exist yet, so that the same check after the open proves that the open
    // created it.
    EXPECT_NE(stat(dir.file("new.db").c_str(), &info), 0);
    ASSERT_EQ(db.open(dir.wfile("new.db")), 1);
    EXPECT_EQ(stat(dir.file("new.db").c_str(), &info), 0);
    EXPECT_EQ(db.getDatabaseName().toUtf8(), dir.file("new.db"));
    std::vector<marlString> tables;
    db.getTableNames(tables);
    std::vector<std::string> names;
    for (const marlString& t : tables) {
        names.push_back(t.toUtf8());
    }
    // The comparison includes the order. sqlite_sequence is a table that SQLite itself keeps for
    // AUTOINCREMENT columns, and getTableNames does not leave it out.
    EXPECT_EQ(names, (std::vector<std::string>{"BusinessLocation", "BusinessProfile", "sqlite_sequence"}));
    std::vector<RecordsetColumn> columns;
    db.getColumns(columns, marlString(L"BusinessProfile"));
    // This has to be an ASSERT, because index 18 below is valid only when there are 19 columns.
    ASSERT_EQ(columns.size(), 19u);
    EXPECT_EQ(columns[18].name.toUtf8(), "companywebsite");
    EXPECT_EQ(columns[18].width, cipherTextWidth(200)); // kept in cipher form
    EXPECT_EQ(db.close(), 1);
    // Closing an object that is already closed counts as success, so callers need not track the
    // state.
    EXPECT_EQ(db.close(), 1);
    EXPECT_EQ(db.isOpen(), 0);
}

TEST(DatabaseObject, AFolderReachedThroughALinkOpensAndALinkAtTheFileDoesNot) {
    TempDir dir;
    ASSERT_EQ(mkdir(dir.file("disk").c_str(), 0700), 0);
    // "data" is a link to the real folder "disk", as when a data folder has been moved to another
    // drive.
    ASSERT_EQ(symlink(dir.file("disk").c_str(), dir.file("data").c_str()), 0);
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindSqlite);
    ASSERT_EQ(db.open(marlString::fromUtf8(dir.file("data") + "/shop.db")), 1);
    db.close();
    struct stat info {};
    // lstat does not follow a link at the end of the path, so this finds the database itself in
    // the real folder.
    EXPECT_EQ(lstat(dir.file("disk/shop.db").c_str(), &info), 0);
    // A link at the file itself, even to a real database, is refused.
    ASSERT_EQ(symlink(dir.file("disk/shop.db").c_str(), dir.file("linked.db").c_str()), 0);
    // The object was closed before, so isOpen also shows that the refused open left nothing half
    // open.
    EXPECT_EQ(db.open(dir.wfile("linked.db")), 0);
    EXPECT_EQ(db.isOpen(), 0);
}

TEST(DatabaseObject, AFileOnALocalDiskIsReadThroughAMapping) {
    TempDir dir;
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindSqlite);
    ASSERT_EQ(db.open(dir.wfile("shop.db")), 1);
    ReadOnlyCursor cursor;
    // The limit for mapped reading belongs to a connection, so the question has to go through the
    // object's own one. SQLite answers 0 when mapping is off.
    ASSERT_EQ(cursor.execute(db.getNativeConnection(), kDatabaseKindSqlite, marlString(L"PRAGMA mmap_size")),
              1);
    ASSERT_EQ(cursor.moveNext(), 1);
    EXPECT_GT(cursor.getColumnValueAt(0).toInt64(), 0);
}

// Money rounded in a statement comes out as the program rounds it: the decimal a person reads,
// halves away from zero, no negative zero; NULL stays NULL and the type stays a real number.
TEST(DatabaseObject, ARoundingInAStatementIsTheProgramsRounding) {
    TempDir dir;
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindSqlite);
    ASSERT_EQ(db.open(dir.wfile("round.db")), 1);
    // Values such as 1.005 and 2.675 have no exact binary form, and the nearest double lies just
    // below them. Rounding that double as it stands would give 1.0 and 2.67, while the program
    // expects 1.01 and 2.68. The table also covers a text argument, an integer, a very large
    // number, a missing digit count, and a negative one, which works like 0.
    const struct {
        const wchar_t* expression;
        const char* shown;
    } cases[] = {
        {L"ROUND(1.005,2)", "1.01"},     {L"ROUND(0.145,2)", "0.15"},    {L"ROUND(2.675,2)", "2.68"},
        {L"ROUND(1.45*0.1,2)", "0.15"},  {L"ROUND(-1.005,2)", "-1.01"},  {L"ROUND(-0.001,2)", "0.0"},
        {L"ROUND(19.994,2)", "19.99"},   {L"ROUND(3*19.99,2)", "59.97"}, {L"ROUND(2.5,0)", "3.0"},
        {L"ROUND(-2.5,0)", "-3.0"},      {L"ROUND(7,2)", "7.0"},         {L"ROUND('2.345',2)", "2.35"},
        {L"ROUND(1.2345,-1)", "1.0"},    {L"ROUND(NULL,2)", "NULL"},     {L"ROUND(1.5,NULL)", "NULL"},
        {L"ROUND(1e300,2)", "1.0e+300"}, {L"ROUND(2.5)", "3.0"},
    };
    for (const auto& c : cases) {
        ReadOnlyCursor cursor;
        // Each expression is evaluated twice, once for its text and once for its type. COALESCE
        // turns a NULL into the word NULL, so the same comparison serves those rows too.
        const marlString sql = L"SELECT COALESCE(CAST(" + marlString(c.expression) +
                               L" AS TEXT),'NULL'), typeof(" + marlString(c.expression) + L")";
        ASSERT_EQ(cursor.execute(db.getNativeConnection(), kDatabaseKindSqlite, sql), 1) << sql.toUtf8();
        ASSERT_EQ(cursor.moveNext(), 1);
        EXPECT_EQ(cursor.getColumnValueAt(0).toUtf8(), c.shown) << sql.toUtf8();
        // Even ROUND(7,2), which starts from an integer, has to come back as a real number; only
        // the NULL rows have another type.
        EXPECT_EQ(cursor.getColumnValueAt(1).toUtf8(), std::string(c.shown) == "NULL" ? "null" : "real")
            << sql.toUtf8();
    }
}

TEST(DatabaseObject, KindsDialectsAndLengthFunction) {
    marlDatabase db;
    // A new object is set to SQLite and location "1" without any call, and several tests here rely
    // on that by not setting a kind.
    EXPECT_EQ(db.getDatabaseType(), kDatabaseKindSqlite);
    EXPECT_EQ(db.getSqlDialect(), kDialectSqlite);
    EXPECT_EQ(db.getLocationId().toUtf8(), "1");
    db.setDatabaseType(kDatabaseKindOdbc);
    EXPECT_EQ(db.getSqlDialect(), kDialectSqlServer);
    EXPECT_EQ(db.getLengthFunctionName().toUtf8(), "LEN");
    db.setDatabaseType(kDatabaseKindMariaDb);
    EXPECT_EQ(db.getSqlDialect(), kDialectMariaDb);
    EXPECT_EQ(db.getLengthFunctionName().toUtf8(), "LENGTH");
    // An unknown kind is stored unchanged and is given the MariaDB dialect.
    db.setDatabaseType(4711);
    EXPECT_EQ(db.getDatabaseType(), 4711);
    EXPECT_EQ(db.getSqlDialect(), kDialectMariaDb);
    // The function name follows the kind that is set now, so nothing of the earlier kinds is left
    // over.
    db.setDatabaseType(kDatabaseKindSqlite);
    EXPECT_EQ(db.getLengthFunctionName().toUtf8(), "LENGTH");
}

TEST(DatabaseObject, MariaDbKindServesNothing) {
    marlDatabase db;
    // The kind can be chosen and has a dialect, but connect, open and createTable all fail with it
    // and no native handle exists.
    db.setDatabaseType(kDatabaseKindMariaDb);
    marlString none;
    EXPECT_EQ(db.connect(marlString(L"x"), none, none, 0, none, none, 0), 0);
    EXPECT_EQ(db.open(marlString(L"x")), 0);
    EXPECT_EQ(db.isOpen(), 0);
    EXPECT_EQ(db.createTable(marlString(L"t")), 0);
    EXPECT_EQ(db.getNativeHandle(), nullptr);
}

// A value that could be misread is put in braces, and a closing brace inside it is doubled. The
// password in the last case ends in one brace, so the text ends in three: two for the password's
// own and one that closes the value. Plain values go in without braces.
TEST(DatabaseObject, ConnectionTextForBothLoginsKeepsEachValueWhole) {
    marlString provider(L"{SQL Server}");
    EXPECT_EQ(marlDatabase::buildConnectionText(provider, marlString(L"10.0.0.5"), marlString(L"Salon"),
                                                marlString(L"sa"), marlString(L"pw"), 0)
                  .toUtf8(),
              "Driver={SQL Server};Server=10.0.0.5;Database=Salon;Uid=sa;Pwd=pw;");
    // With 1 as the last argument the login is left to the system, and the user and password
    // passed in must not show up in the text.
    std::string trusted =
        marlDatabase::buildConnectionText(provider, marlString(L"srv"), marlString(L"Salon"),
                                          marlString(L"sa"), marlString(L"pw"), 1)
            .toUtf8();
    EXPECT_EQ(trusted, "Driver={SQL Server};Server=srv;Database=Salon;Trusted_Connection=1;");
    EXPECT_EQ(trusted.find("Uid="), std::string::npos);
    EXPECT_EQ(trusted.find("Pwd="), std::string::npos);
    // A password that holds ';' cannot add an attribute of its own.
    EXPECT_EQ(marlDatabase::buildConnectionText(provider, marlString(L"srv"), marlString(L"Salon"),
                                                marlString(L"sa"), marlString(L"a;Trusted_Connection=1}"), 0)
                  .toUtf8(),
              "Driver={SQL Server};Server=srv;Database=Salon;Uid=sa;Pwd={a;Trusted_Connection=1}}};");
}

TEST(DatabaseObject, FailedOpenOfAnUnreachablePathKeepsTheObjectClosed) {
    TempDir dir;
    marlDatabase db;
    marlString none;
    // For SQLite the first argument is the file path and the server values stay empty. The missing
    // folders are not created, so the connection fails.
    EXPECT_EQ(db.connect(dir.wfile("no/such/folder/x.db"), none, none, 0, none, none, 0), 0);
    EXPECT_EQ(db.isOpen(), 0);
}

TEST(DatabaseObject, DeletingAnOpenObjectWritesPendingChangesAndClosesTheFile) {
    TempDir dir;
    std::string path = dir.file("d.db");
    {
        marlDatabase db;
        ASSERT_EQ(db.open(marlString::fromUtf8(path)), 1);
        ASSERT_EQ(db.createTable(marlString(L"T")), 1);
        ASSERT_EQ(db.addColumn(marlString(L"T"), marlString(L"Name"), marlString(L"varchar"), 0, 20, 0, 0, 0,
                               0, 0, marlString()),
                  1);
        uint32_t id = 0;
        ASSERT_EQ(db.RecordsetCreate(id), 1);
        ASSERT_EQ(db.RecordsetOpen(id, marlString(L"T"), marlString(), 1), 1);
        ASSERT_EQ(db.RecordsetAddNew(id), 1);
        // RecordsetUpdate is left out on purpose in both blocks: the row is still pending when the
        // object goes, and writing it is up to the closing.
        ASSERT_EQ(db.RecordsetSetColumnValue(id, marlString(L"Name"), marlString(L"kept")), 1);
        // The transaction starts after T and its column were made, so those stay in the file. The
        // pending row is written inside the transaction and disappears with it.
        ASSERT_EQ(db.beginTransaction(), 1); // the close must also end this
    }
    EXPECT_EQ(dumpSqliteRows(path, "SELECT Name FROM T"), (std::vector<std::string>{}))
        << "an open transaction is rolled back by closing";
    {
        marlDatabase db;
        ASSERT_EQ(db.open(marlString::fromUtf8(path)), 1);
        uint32_t id = 0;
        ASSERT_EQ(db.RecordsetCreate(id), 1);
        ASSERT_EQ(db.RecordsetOpen(id, marlString(L"T"), marlString(), 1), 1);
        ASSERT_EQ(db.RecordsetAddNew(id), 1);
        ASSERT_EQ(db.RecordsetSetColumnValue(id, marlString(L"Name"), marlString(L"kept")), 1);
    }
    // The same steps without an open transaction keep the row.
    EXPECT_EQ(dumpSqliteRows(path, "SELECT Name FROM T"), (std::vector<std::string>{"kept"}));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // SQLite grants an exclusive lock only when no other connection holds any lock on the file, so
    // success here shows that the deleted object let go of it.
    EXPECT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK)
        << "no lock is left behind";
    sqlite3_close(other);
}

TEST(DatabaseObject, StatementsKeptForReuseHoldNoLockAndStayWithTheirFile) {
    TempDir dir;
    marlDatabase db;
    // Adds one row through a recordset of its own and hands back the result of the update. It uses
    // whichever file db has open at the time of the call.
    auto insertName = [&db](const wchar_t* name) {
        uint32_t id = 0;
        db.RecordsetCreate(id);
        db.RecordsetOpenEmpty(id, marlString(L"T"));
        db.RecordsetAddNew(id);
        db.RecordsetSetColumnValue(id, marlString(L"Name"), marlString(name));
        marlString uid, nativeId;
        int ok = db.RecordsetUpdate(id, uid, nativeId);
        db.RecordsetClose(id);
        return ok;
    };
    // The second round opens b.db on the same object without closing a.db first. Each file gets
    // its own name as a row, so a row that ended up in the wrong file would be noticed.
    for (const char* file : {"a.db", "b.db"}) {
        ASSERT_EQ(db.open(dir.wfile(file)), 1);
        ASSERT_EQ(db.createTable(marlString(L"T")), 1);
        ASSERT_EQ(db.addColumn(marlString(L"T"), marlString(L"Name"), marlString(L"varchar"), 0, 20, 0, 0, 0,
                               0, 0, marlString()),
                  1);
        ASSERT_EQ(insertName(marlString::fromUtf8(file).c_str()), 1);
        // Columns and values are passed as two lists that belong together by position. The call
        // also leaves a second kind of statement behind before the lock is tested.
        ASSERT_EQ(db.recordExists(marlString(L"T"), {marlString(L"Name")}, {marlString::fromUtf8(file)}), 1);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(dir.file(file).c_str(), &other), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK)
            << "a statement kept for its next use holds no lock";
        sqlite3_close(other);
    }
    // The second open replaced the first file: its statements went with it.
    ASSERT_EQ(insertName(L"later"), 1);
    // "later" must be in b.db alone. An insert statement still bound to the first file would have
    // put it here.
    EXPECT_EQ(dumpSqliteRows(dir.file("a.db"), "SELECT Name FROM T"), (std::vector<std::string>{"a.db"}));
    EXPECT_EQ(dumpSqliteRows(dir.file("b.db"), "SELECT Name FROM T ORDER BY NativeID"),
              (std::vector<std::string>{"b.db", "later"}));
}

// Look-ups repeated on one table reuse the query, its column list and the rows read before; two
// tables taking turns, and a column that another station adds meanwhile, must still read right.
TEST(DatabaseObject, RepeatedLookUpsReadTheirOwnTableAndAColumnAddedElsewhere) {
    TempDir dir;
    const std::string path = dir.file("shop.db");
    marlDatabase db;
    ASSERT_EQ(db.open(marlString::fromUtf8(path)), 1);
    for (const wchar_t* table : {L"T", L"U"}) {
        ASSERT_EQ(db.createTable(marlString(table)), 1);
        // T gets Name and U gets Title, so a column list kept for one table gives a wrong answer
        // when it is used for the other.
        ASSERT_EQ(db.addColumn(marlString(table), marlString(table[0] == L'T' ? L"Name" : L"Title"),
                               marlString(L"varchar"), 0, 20, 0, 0, 0, 0, 0, marlString()),
                  1);
    }
    ASSERT_EQ(db.executeDdl(marlString(L"INSERT INTO T(marluid, locationid, Name) VALUES('t1', '1', 'tea')")),
              1);
    ASSERT_EQ(
        db.executeDdl(marlString(L"INSERT INTO U(marluid, locationid, Title) VALUES('u1', '1', 'urn')")), 1);
    // Looks one row up by its key and returns one column. The answer is "(none)" when no row is
    // found and also when the row exists but has no such column, because value then keeps its
    // starting text.
    auto lookUp = [&db](const wchar_t* table, const wchar_t* uid, const wchar_t* column) {
        uint32_t id = 0;
        db.RecordsetCreate(id);
        db.RecordsetAddFilterColumn(id, marlString(L"marluid"), marlString(L"="), marlString(uid), 0, 0);
        marlString value = L"(none)";
        if (db.RecordsetOpen(id, marlString(table), marlString(), 0) && db.RecordsetMoveFirst(id))
            db.RecordsetGetColumnValue(id, marlString(column), value);
        db.RecordsetClose(id);
        return value.toUtf8();
    };
    // The first round fills what is kept for reuse and the next two run on it, with the tables
    // taking turns in each.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(lookUp(L"T", L"t1", L"Name"), "tea");
        EXPECT_EQ(lookUp(L"U", L"u1", L"Title"), "urn");
        EXPECT_EQ(lookUp(L"T", L"u1", L"Name"), "(none)");
        EXPECT_EQ(lookUp(L"U", L"u1", L"Name"), "(none)") << "T's columns are not U's";
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Another connection adds Code and fills it in one step. The exclusive lock can be had only if
    // the look-ups left none of their own.
    EXPECT_EQ(
        sqlite3_exec(other,
                     "BEGIN EXCLUSIVE; ALTER TABLE T ADD COLUMN Code varchar(20); UPDATE T SET Code='c1'; "
                     "COMMIT;",
                     nullptr, nullptr, nullptr),
        SQLITE_OK)
        << "a look-up leaves no lock behind";
    sqlite3_close(other);
    // The column list read earlier does not contain Code, so this works only if the object notices
    // the changed table.
    EXPECT_EQ(lookUp(L"T", L"t1", L"Code"), "c1");
    EXPECT_EQ(lookUp(L"T", L"t1", L"Name"), "tea");
    EXPECT_EQ(lookUp(L"U", L"u1", L"Title"), "urn");
}

// Every test starts with the single row A, whose key is 'u0'. One test reuses that key to provoke
// a failure.
class TransactionTest : public SqliteFixture {
protected:
    void SetUp() override {
        // The base class has to go first, since it prepares the database in which the table is
        // made.
        SqliteFixture::SetUp();
        makeTable("Orders", {"Code", "Amount"});
        ASSERT_EQ(
            db.executeDdl(marlString(L"INSERT INTO Orders(marluid, Code, Amount) VALUES('u0', 'A', '1')")),
            1);
    }

    // Adds one order and returns 1 when it was written. It neither starts nor ends a transaction,
    // so the row shares the fate of the one that is active.
    int insert(const wchar_t* code) {
        uint32_t id = 0;
        db.RecordsetCreate(id);
        db.RecordsetOpenEmpty(id, marlString(L"Orders"));
        db.RecordsetAddNew(id);
        db.RecordsetSetColumnValue(id, marlString(L"Code"), marlString(code));
        marlString uid, nativeId;
        int ok = db.RecordsetUpdate(id, uid, nativeId);
        db.RecordsetClose(id);
        return ok;
    }
};

TEST_F(TransactionTest, CommitKeepsAndRollbackDropsTheRows) {
    ASSERT_EQ(db.beginTransaction(), 1);
    ASSERT_EQ(insert(L"B"), 1);
    ASSERT_EQ(db.commitTransaction(), 1);
    ASSERT_EQ(db.beginTransaction(), 1);
    ASSERT_EQ(insert(L"C"), 1);
    ASSERT_EQ(db.rollbackTransaction(), 1);
    EXPECT_EQ(rows("SELECT Code FROM Orders ORDER BY NativeID"), (std::vector<std::string>{"A", "B"}));
    // Both transactions are over, so there is nothing to commit; the call fails and SQLite's own
    // message can be read.
    EXPECT_EQ(db.commitTransaction(), 0);
    EXPECT_NE(lastError().find("no transaction is active"), std::string::npos);
}

TEST_F(TransactionTest, AFailureHalfWayLeavesTheFileAsItWas) {
    const std::string all = "SELECT * FROM Orders ORDER BY NativeID";
    // The snapshot takes all columns, so it would also show a changed amount or time stamp and not
    // just an extra row.
    std::vector<std::string> before = rows(all);
    ASSERT_EQ(db.beginTransaction(), 1);
    ASSERT_EQ(insert(L"B"), 1);
    ASSERT_EQ(db.executeDdl(marlString(L"UPDATE Orders SET Amount='9' WHERE Code='A'")), 1);
    // The third step fails: a second row with an existing key.
    EXPECT_EQ(db.executeDdl(marlString(L"INSERT INTO Orders(marluid, Code) VALUES('u0', 'dup')")), 0);
    EXPECT_NE(lastError().find("UNIQUE constraint failed"), std::string::npos) << lastError();
    // SQLite undoes only the statement that broke the constraint and keeps the transaction open.
    // The rollback therefore still has something to end, and it takes back the new row B and the
    // changed amount of A.
    ASSERT_EQ(db.rollbackTransaction(), 1);
    EXPECT_EQ(rows(all), before);
}

TEST_F(TransactionTest, ACommitThatFailsRollsBackInsteadOfLeavingTheTransactionOpen) {
    const std::string all = "SELECT * FROM Orders ORDER BY NativeID";
    std::vector<std::string> before = rows(all);
    // Another connection in the middle of a read holds the file's shared lock.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
    sqlite3_stmt* reading = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(reader, "SELECT * FROM Orders", -1, &reading, nullptr), SQLITE_OK);
    // One step without finishing the statement keeps the read going, and with it the shared lock.
    ASSERT_EQ(sqlite3_step(reading), SQLITE_ROW);

    ASSERT_EQ(db.beginTransaction(), 1);
    // The insert succeeds although the other connection is reading, since the writer needs the
    // file for itself only at the commit.
    ASSERT_EQ(insert(L"B"), 1);
    // After a commit refused for a lock SQLite leaves the transaction open, so commitTransaction
    // has to roll back itself.
    EXPECT_EQ(db.commitTransaction(), 0);
    EXPECT_NE(lastError().find("locked"), std::string::npos) << lastError();
    // The statement is finished first, because sqlite3_close refuses a connection that still has
    // one. This also frees the lock for the insert below.
    sqlite3_finalize(reading);
    sqlite3_close(reader);

    EXPECT_EQ(rows(all), before);
    ASSERT_EQ(insert(L"C"), 1) << "no transaction is left open";
    // B is missing for good. Had the transaction stayed open, C would have joined it and B would
    // be back in this list.
    EXPECT_EQ(rows("SELECT Code FROM Orders ORDER BY NativeID"), (std::vector<std::string>{"A", "C"}));
}

TEST(DatabaseObject, ClosedObjectRefusesStatementsAndTransactions) {
    marlDatabase db;
    EXPECT_EQ(db.executeDdl(marlString(L"SELECT 1")), 0);
    EXPECT_EQ(db.beginTransaction(), 0);
    EXPECT_EQ(db.commitTransaction(), 0);
    EXPECT_EQ(db.rollbackTransaction(), 0);
    EXPECT_EQ(db.createTable(marlString(L"t")), 0);
    EXPECT_EQ(db.addColumn(marlString(L"t"), marlString(L"c"), marlString(L"varchar"), 0, 10, 0, 0, 0, 0, 0,
                           marlString()),
              0);
    std::vector<marlString> tables;
    db.getTableNames(tables);
    // getTableNames has no result to check, so the empty list is the sign that nothing was read.
    EXPECT_TRUE(tables.empty());
    EXPECT_EQ(db.runMaintenance(), 0);
    EXPECT_EQ(db.backupTo(marlString(L"/tmp")), 0);
    EXPECT_EQ(db.exportToSqlServer(marlString(L"x"), marlString(L"y")), 0);
}

} // namespace

namespace {

TEST(DatabaseObject, AWriteWaitsForAnotherProgramsReadToEnd) {
    TempDir dir;
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindSqlite);
    ASSERT_EQ(db.open(dir.wfile("shared.db")), 1);
    ASSERT_EQ(db.executeStatement(marlString(L"CREATE TABLE t(v TEXT)"), SqlParameters()), 1);

    // A reader of another connection keeps its shared lock for a moment.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dir.file("shared.db").c_str(), &reader, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    // BEGIN keeps the shared lock after the SELECT has ended; without it the lock would be gone
    // before the write starts.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT * FROM t;", nullptr, nullptr, nullptr), SQLITE_OK);
    // The reader lets go after 200 milliseconds. The write starts meanwhile and has to wait for
    // that rather than fail at once, unlike the commit test, where the reader holds on until the
    // commit has returned.
    std::thread release([reader] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    });
    // The result is stored and checked after the join. An ASSERT that returned here would destroy
    // a running thread object, which ends the whole program.
    const int written = db.executeStatement(marlString(L"INSERT INTO t VALUES('x')"), SqlParameters());
    // The thread still uses the reader's connection for its COMMIT, so it has to be finished
    // before that connection is closed.
    release.join();
    sqlite3_close(reader);
    EXPECT_EQ(written, 1);
    EXPECT_EQ(dumpSqliteRows(dir.file("shared.db"), "SELECT v FROM t"), std::vector<std::string>{"x"});
}

} // namespace
