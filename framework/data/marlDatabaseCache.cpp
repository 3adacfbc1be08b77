/*
 * Keeps scratch tables in a SQLite file and lets callers page through their rows as numbered
 * recordsets. Opening a recordset runs its query once and spools only the row keys to a temporary
 * file; cell values are fetched when a row enters a small window in memory. Edits stay in that
 * window until the row is written or pushed out, so table, spool and window have to change
 * together. One transaction spans the life of the object and is rolled back at the end. A
 * recordset is created, filtered, opened, used and closed, in that order.
 */
#include "marlDatabaseCache.h"

#include "DatabaseKinds.h"
#include "marlDates.h"
#include "marlFile.h"
#include "marlRowKey.h"
#include "marlSqlText.h"
#include "marlUtf16.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <random>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const wchar_t* const kCacheFileName = L"marlDatabaseCacheCmn.db";
// Identifies a row throughout: createTable puts a unique index on it, the spool stores its values
// and recordsets refuse to set it.
const wchar_t* const kKeyColumn = L"marluid";

// One bound statement, finalized with the object.
class Statement {
public:
    Statement() = default;
    // Has to run before sqlite3_close, which refuses to close a connection that still has
    // statements.
    ~Statement() { reset(); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void reset() {
        if (m_statement)
            sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
    // Compiles the first statement in sql and returns 1, dropping any statement held before. On
    // failure it returns 0, holds nothing and puts a message into error; on success error keeps
    // its old text.
    int prepare(sqlite3* db, const marlString& sql, marlString& error) {
        reset();
        const std::string text = sql.toUtf8();
        // A text without a statement, such as a lone comment, gives SQLITE_OK and a null handle,
        // so the handle is tested too.
        if (!db || sqlite3_prepare_v2(db, text.c_str(), -1, &m_statement, nullptr) != SQLITE_OK ||
            !m_statement) {
            const char* message = db ? sqlite3_errmsg(db) : nullptr;
            error =
                message && *message ? marlString::fromUtf8(message) : marlString(L"Error executing ") + sql;
            reset();
            return 0;
        }
        return 1;
    }
    sqlite3_stmt* get() const { return m_statement; }
    explicit operator bool() const { return m_statement != nullptr; }

private:
    sqlite3_stmt* m_statement = nullptr;
};

// Binds value as UTF-8 at an index that counts from 1. The statement must be fresh or reset, since
// SQLite refuses to bind to one in the middle of a run.
void bindText(sqlite3_stmt* statement, int index, const marlString& value) {
    // SQLite copies the text at once, so one buffer serves every value of every row.
    static thread_local std::string text;
    text.clear();
    // As toUtf8 makes it: the text ends at a NUL.
    for (wchar_t c : value.str()) {
        if (c == 0)
            break;
        if (static_cast<uint32_t>(c) < 0x80)
            text += static_cast<char>(c);
        else
            appendUtf8(text, static_cast<char32_t>(c));
    }
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The column's text, trimmed, into a string whose storage is reused.
void readColumnInto(sqlite3_stmt* statement, int index, marlString& out) {
    const unsigned char* text = sqlite3_column_text(statement, index);
    if (!text) {
        out.assign(nullptr);
        return;
    }
    out.assignUtf8(reinterpret_cast<const char*>(text));
    out.trim();
}

// Whether the column holds the key; keys are digits, so the bytes are compared directly.
bool sameKey(sqlite3_stmt* statement, int index, const marlString& key) {
    const unsigned char* text = sqlite3_column_text(statement, index);
    // Asked after the text, because sqlite3_column_text may convert the value and the count must
    // be that of the UTF-8 form.
    const int bytes = sqlite3_column_bytes(statement, index);
    if (!text)
        return key.isEmpty();
    bool ascii = true;
    for (int i = 0; i < bytes && ascii; ++i)
        ascii = text[i] < 0x80;
    // Beyond ASCII a character takes several bytes, so bytes and key characters no longer line up
    // and the decoded text is compared.
    if (!ascii) {
        marlString value = marlString::fromUtf8(reinterpret_cast<const char*>(text));
        return value.trim().equalsIgnoreCase(key);
    }
    // Skips the spaces at both ends without a copy: one space, 123 and one space make 5 bytes,
    // first stops at 1 and last at 4, and 4 - 1 matches a key of length 3.
    int first = 0, last = bytes;
    while (first < last && text[first] == ' ')
        ++first;
    while (last > first && text[last - 1] == ' ')
        --last;
    if (last - first != key.length())
        return false;
    for (int i = first; i < last; ++i)
        if (toLowerChar(static_cast<wchar_t>(text[i])) != toLowerChar(key.getCharAt(i - first)))
            return false;
    return true;
}

marlString columnText(sqlite3_stmt* statement, int index) {
    const unsigned char* text = sqlite3_column_text(statement, index);
    if (!text)
        return marlString();
    marlString value = marlString::fromUtf8(reinterpret_cast<const char*>(text));
    value.trim();
    return value;
}

// Names the columns an INSERT fills by itself. The list must match kStandardColumns: the SQL
// leaves columns out by this test while the values are bound by role, and a difference would shift
// the parameters.
bool isStandardInsertColumn(const marlString& name) {
    static const wchar_t* const names[] = {L"marluid",        L"lastupdatedate", L"lastupdatetime",
                                           L"updatedatetime", L"locationid",     L"isactive",
                                           L"createddate"};
    for (const wchar_t* n : names)
        if (name.equalsIgnoreCaseChars(n))
            return true;
    return false;
}

// What a result column is to the writes: 0 a column of the owner, else one of the standard
// columns in the order of kStandardColumns.
const wchar_t* const kStandardColumns[] = {L"marluid",        L"lastupdatedate", L"lastupdatetime",
                                           L"updatedatetime", L"locationid",     L"isactive",
                                           L"createddate"};
// The order matters to writeWindowRow: an UPDATE takes the cells of kOwnColumn and of the roles
// from kLocationRole up, but not those in between.
enum ColumnRole {
    kOwnColumn,
    kKeyRole,
    kDateRole,
    kTimeRole,
    kStampRole,
    kLocationRole,
    kActiveRole,
    kCreatedRole
};

// The role is the position plus one: locationid stands at index 4 and gives 5, which is
// kLocationRole.
int columnRole(const marlString& name) {
    for (int i = 0; i < 7; ++i)
        if (name.equalsIgnoreCaseChars(kStandardColumns[i]))
            return i + 1;
    return kOwnColumn;
}

// Picks out the columns whose cells an UPDATE does not use: the three time columns get fresh
// values and the key stays. They have to be exactly the roles kKeyRole to kStampRole, or markers
// and bound values in writeWindowRow part ways.
bool isStampColumn(const marlString& name) {
    return name.equalsIgnoreCaseChars(L"marluid") || name.equalsIgnoreCaseChars(L"lastupdatetime") ||
           name.equalsIgnoreCaseChars(L"updatedatetime") || name.equalsIgnoreCaseChars(L"lastupdatedate");
}

// A spool file of our own: made exclusively, never through a link, readable by the user only.
std::FILE* createSpoolFile(const marlString& folder, marlString& path) {
    static std::mt19937_64 random{std::random_device{}()};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // A random name may be taken already, so up to 100 are tried, each with 8 characters drawn
    // from 62.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "marlrs";
        for (int i = 0; i < 8; ++i)
            name += letters[random() % (sizeof(letters) - 1)];
        name += ".tmp";
        const marlString candidate = folder + marlString::fromUtf8(name);
        const int fd =
            ::open(candidate.toUtf8().c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            // Only a taken name is worth another try. After other errors RecordsetOpen looks at
            // errno, where ENOENT means the folder is gone.
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        // The stream only owns the descriptor. Records go through pread and pwrite on its fileno,
        // so nothing waits in a stdio buffer.
        std::FILE* file = ::fdopen(fd, "w+b");
        if (!file) {
            ::close(fd);
            ::unlink(candidate.toUtf8().c_str());
            return nullptr;
        }
        path = candidate;
        return file;
    }
    return nullptr;
}

// The program's private temporary folder, ending in a slash; empty when none can be made.
marlString temporaryFolder() {
    marlString folder = marlFile::getTempFolder();
    if (!folder.isEmpty() && !folder.endsWith(L"/", true))
        folder += L"/";
    return folder;
}

} // namespace

struct marlDatabaseCache::SpoolRecord {
    // Byte 0 is the changed flag, byte 1 the new flag, bytes 8 to 23 hold two 64-bit integers, and
    // the key takes 100 bytes from 24 on, so kSpoolRecordSize must be at least 124.
    unsigned char bytes[kSpoolRecordSize] = {};

    int changed() const { return bytes[0]; }
    int isNew() const { return bytes[1]; }
    void setChanged(int flag) { bytes[0] = flag ? 1 : 0; }
    void setNew(int flag) { bytes[1] = flag ? 1 : 0; }
    marlString key() const { return readUtf16Field(bytes + 24, 100); }
    // Cut to the field's 49 units and its NUL.
    void setKey(const marlString& key) { writeUtf16Field(key, bytes + 24, 100); }
    // An empty key means the row is not in the table yet. The new flag follows from that alone, so
    // it can be rebuilt from a row's key at any time.
    void init(const marlString& key) {
        std::memset(bytes, 0, sizeof(bytes));
        const int64_t none = -1;
        std::memcpy(bytes + 8, &none, 8);
        std::memcpy(bytes + 16, &none, 8);
        setKey(key);
        setNew(key.isEmpty());
    }
};

// A few spool records held in memory and written back when another part of the file is needed,
// so that a fill or a walk costs one read or write per block instead of one per row.
struct marlDatabaseCache::SpoolBlock {
    // First row of the block, a multiple of kSpoolBlockRecords; -1 when nothing is loaded.
    int64_t start = -1;
    int count = 0;
    // Set while the memory is ahead of the file; the block must be flushed before another takes
    // its place.
    bool dirty = false;
    std::vector<unsigned char> bytes = std::vector<unsigned char>(kSpoolBlockRecords * kSpoolRecordSize);
};

struct marlDatabaseCache::Recordset {
    // The spool file handle inside it also marks the recordset as open, see findOpen.
    RecordsetEntry entry;
    // Statements of the open recordset, prepared on first use.
    Statement selectByKey;
    // The rows of a whole window by their keys, for a jump to a row away from the window.
    Statement selectWindowByKeys;
    Statement insertRow;
    Statement updateRow;
    // Values for the markers of the open's SQL, in their order. They are kept because a walk runs
    // that query again.
    std::vector<marlString> filterParameters;
    int keyColumn = -1;
    std::vector<int> roles; // ColumnRole of each result column
    // The open's query stepped again for a walk in row order, until the table changes.
    Statement sequential;
    // The row that the next step of sequential delivers.
    int64_t sequentialNext = 0;
    // False after a write or a key mismatch, until row 0 is loaded again.
    bool sequentialUsable = true;
    SpoolBlock block;
    // The open reads the whole table in its stored order: no filter, no sort.
    bool wholeTable = false;
    // Where columnIndex last found a column.
    size_t lastColumn = 0;
    // At most kWindowRows rows around the current one, ordered by row index.
    std::deque<RecordsetRow> window;
};

marlDatabaseCache::marlDatabaseCache() {
    m_temporaryFolder = temporaryFolder();
    m_path = m_temporaryFolder + kCacheFileName;
    openFile();
}

// Recordsets go first, because their statements would keep the connection from closing and their
// spool files have to be deleted.
marlDatabaseCache::~marlDatabaseCache() {
    while (!m_recordsets.empty())
        RecordsetClose(m_recordsets.back()->entry.id);
    if (m_db) {
        // The class itself issues no COMMIT, so the rollback takes back the tables and rows made
        // since openFile.
        if (m_open)
            sqlite3_exec(m_db, "ROLLBACK TRANSACTION", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
}

marlDatabaseCache& marlDatabaseCache::shared() {
    static marlDatabaseCache cache;
    return cache;
}

// Opens the cache file and begins the transaction that stays open for the object's life. A
// connection becomes m_db only once that transaction has begun; otherwise it is closed on the
// spot.
void marlDatabaseCache::openFile() {
    if (m_temporaryFolder.isEmpty())
        return;
    // Another running copy of the program holds the shared file inside its transaction: this
    // run takes a file of its own.
    const marlString ownPath = m_temporaryFolder + marlString().format(L"marlDatabaseCacheCmn-%ld.db",
                                                                       static_cast<long>(::getpid()));
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt == 1)
            m_path = ownPath;
        // NOMUTEX turns off SQLite's own locking of the connection, so calls into the object must
        // not overlap between threads. NOFOLLOW refuses a path that is a symbolic link.
        const int flags =
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(m_path.toUtf8().c_str(), &db, flags, nullptr) != SQLITE_OK) {
            // SQLite usually hands out a handle even when opening fails; it carries the message
            // and still has to be closed.
            if (db) {
                m_lastError = marlString::fromUtf8(sqlite3_errmsg(db));
                sqlite3_close(db);
            }
            continue;
        }
        sqlite3_exec(db, "PRAGMA encoding = \"UTF-8\"", nullptr, nullptr, nullptr);
        // Scratch data: nothing here has to survive a crash.
        sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
        // A large preview (an import) is written and read back inside one transaction: keep its
        // pages in memory instead of spilling them to the file and reading them again.
        sqlite3_exec(db, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
        // IMMEDIATE takes the write lock now and not at the first write, so a second copy of the
        // program learns here that the file is in use.
        const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE TRANSACTION", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            m_db = db;
            m_open = 1;
            return;
        }
        m_lastError = marlString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        // Only a lock held elsewhere is cured by using another file.
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            return;
    }
}

// Gives the message of the last recorded failure; later successes do not clear it.
int marlDatabaseCache::getLastError(marlString& out) {
    out = m_lastError;
    return 1;
}

int marlDatabaseCache::executeSql(const marlString& sql) {
    if (!m_open)
        return 0;
    // An unfinished SELECT would make SQLite refuse a DROP TABLE, and the statement may change
    // rows which that SELECT has yet to deliver.
    invalidateSequentialReads();
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        m_lastError = message ? marlString::fromUtf8(message) : marlString(L"Error executing ") + sql;
        sqlite3_free(message);
        return 0;
    }
    return 1;
}

// Creates the table with the seven standard columns that writeWindowRow fills; the owner's columns
// follow through addColumn. The call fails when the table exists already.
int marlDatabaseCache::createTable(const marlString& table) {
    if (!m_open)
        return 0;
    const marlString sql = marlString(L"CREATE TABLE ") + table + L"(" + kKeyColumn + L" " + L"VARCHAR" +
                           L"(40), lastupdatedate " + L"VARCHAR" + L"(20),lastupdatetime " + L"VARCHAR" +
                           L"(20), updatedatetime " + L"VARCHAR" + L"(17), locationid " + L"VARCHAR" +
                           L"(20), isactive " + L"VARCHAR" + L"(1), CreatedDate " + L"VARCHAR" + L"(10))";
    if (!executeSql(sql))
        return 0;
    // The table counts as made even if an index fails: those results are not looked at, and the
    // message from before is put back.
    const marlString keep = m_lastError;
    executeSql(marlString(L"CREATE") + L" UNIQUE INDEX " + table + L"_" + kKeyColumn + L" ON " + table +
               L"(" + kKeyColumn + L")");
    executeSql(marlString(L"CREATE") + L" INDEX " + table + L"_lastupdatedate ON " + table +
               L"(lastupdatedate)");
    m_lastError = keep;
    return 1;
}

// Adds a column of one of two types. A decimal becomes decimal(30,2) whatever the width, and a
// varchar of width 40 becomes varchar(40). Other types, or a varchar without a positive width,
// return 0 and leave m_lastError alone.
int marlDatabaseCache::addColumn(const marlString& table, const marlString& column,
                                 const marlString& typeName, int, int width, int, int, int, int, int,
                                 const marlString&) {
    marlString sql;
    if (typeName.equalsIgnoreCaseChars(L"decimal")) {
        sql.format(L"ALTER TABLE %s add %s %s", table.c_str(), column.c_str(), L"decimal(30,2)");
    } else if (typeName.equalsIgnoreCaseChars(L"varchar") && width > 0) {
        sql.format(L"ALTER TABLE %s add %s %s(%d)", table.c_str(), column.c_str(), L"varchar", width);
    } else {
        return 0;
    }
    return executeSql(sql);
}

// Adds the column only when the table has none of that name, so the call can be repeated. A column
// that is there counts as success whatever its type or width.
int marlDatabaseCache::addMissingColumns(const marlString& table, const marlString& column,
                                         const marlString& typeName, int displayWidth, int width, int unused1,
                                         int unused2, int unused3, int unused4, int unused5,
                                         const marlString& unusedText) {
    if (!m_open)
        return 0;
    Statement info;
    if (!info.prepare(m_db, marlString(L"PRAGMA table_info(") + table + L")", m_lastError))
        return 0;
    // Field 1 of a table_info row is the column's name.
    while (sqlite3_step(info.get()) == SQLITE_ROW)
        if (columnText(info.get(), 1).equalsIgnoreCase(column))
            return 1;
    return addColumn(table, column, typeName, displayWidth, width, unused1, unused2, unused3, unused4,
                     unused5, unusedText);
}

// A table that does not exist counts as dropped.
int marlDatabaseCache::dropTable(const marlString& table) {
    return executeSql(marlString(L"DROP TABLE IF EXISTS ") + table);
}

// Makes only the entry and its id; spool file and query come with RecordsetOpen. Without a
// temporary folder no spool could be made, so the call fails at once and leaves outId unset.
int marlDatabaseCache::RecordsetCreate(uint32_t& outId) {
    static uint32_t nextId = 1;
    if (m_temporaryFolder.isEmpty())
        return 0;
    auto rs = std::make_unique<Recordset>();
    rs->entry.id = nextId++;
    outId = rs->entry.id;
    m_recordsets.push_back(std::move(rs));
    return 1;
}

// The pointer stays good while other recordsets come and go, since the list holds owning pointers
// and not the objects themselves. It ends with RecordsetClose.
marlDatabaseCache::Recordset* marlDatabaseCache::find(uint32_t id) {
    for (auto& rs : m_recordsets)
        if (rs->entry.id == id)
            return rs.get();
    return nullptr;
}

// Calls that work on rows go through here and so fail on a recordset that was created but not
// opened.
marlDatabaseCache::Recordset* marlDatabaseCache::findOpen(uint32_t id) {
    Recordset* rs = find(id);
    return rs && rs->entry.spoolFile ? rs : nullptr;
}

// Collects a condition for the coming RecordsetOpen. It is refused once the recordset is open,
// because SQL and spool are already built from the earlier filters.
int marlDatabaseCache::RecordsetAddFilterColumn(uint32_t id, const marlString& column, const marlString& op,
                                                const marlString& value, int kept, int) {
    Recordset* rs = find(id);
    if (!rs || rs->entry.spoolFile)
        return 0;
    rs->entry.filters.emplace_back(column, op, value, kept, 0);
    return 1;
}

// Ends the walks of all recordsets, not just one, because several may read the table about to be
// written. Each walk can start again at row 0.
void marlDatabaseCache::invalidateSequentialReads() {
    for (auto& rs : m_recordsets) {
        rs->sequential.reset();
        rs->sequentialUsable = false;
    }
}

// Takes back an open but keeps the id, the filters and the last SQL. Changed rows in the window
// and unflushed spool records are dropped, so anything worth keeping must be written before.
void marlDatabaseCache::closeSpool(Recordset& rs) {
    rs.sequential.reset();
    rs.selectByKey.reset();
    rs.selectWindowByKeys.reset();
    rs.insertRow.reset();
    rs.updateRow.reset();
    if (rs.entry.spoolFile) {
        std::fclose(rs.entry.spoolFile);
        rs.entry.spoolFile = nullptr;
    }
    if (!rs.entry.spoolPath.isEmpty()) {
        ::unlink(rs.entry.spoolPath.toUtf8().c_str());
        rs.entry.spoolPath = marlString();
    }
    rs.window.clear();
    // A fresh block starts at -1, so no record of the old file can pass for one of the next.
    rs.block = SpoolBlock();
}

// Builds the SELECT, runs it and leaves the keys in a new spool. It fails if the recordset is
// unknown or already open, or if the table has no columns to list, which is how a missing table
// shows. After success the current row is the last one, or 0 when there are no rows.
int marlDatabaseCache::RecordsetOpen(uint32_t id, const marlString& table, const marlString& orderBy,
                                     int ascending) {
    Recordset* rs = find(id);
    if (!rs || rs->entry.spoolFile)
        return 0;
    RecordsetEntry& e = rs->entry;
    e.spoolFile = createSpoolFile(m_temporaryFolder, e.spoolPath);
    if (!e.spoolFile && errno == ENOENT) {
        // The private folder went while the program ran (a cleaner of the temporary files): it is
        // made again. The open file of the cache itself lives on without its name.
        m_temporaryFolder = temporaryFolder();
        if (!m_temporaryFolder.isEmpty())
            e.spoolFile = createSpoolFile(m_temporaryFolder, e.spoolPath);
    }
    if (!e.spoolFile)
        return 0;
    e.tableName = table;
    e.lastSql = marlString();
    e.recordCount = 0;
    e.currentRow = 0;
    e.columns.clear();
    rs->window.clear();

    std::vector<marlString> names;
    Statement info;
    if (m_open && info.prepare(m_db, marlString(L"PRAGMA table_info(") + table + L")", m_lastError))
        while (sqlite3_step(info.get()) == SQLITE_ROW)
            names.push_back(columnText(info.get(), 1));
    if (names.empty()) {
        closeSpool(*rs);
        return 0;
    }
    marlString sql = L"SELECT ";
    for (size_t i = 0; i < names.size(); ++i)
        sql += (i ? L"," : L"") + names[i];
    sql += marlString(L" FROM ") + table;
    rs->filterParameters.clear();
    if (!e.filters.empty()) {
        sql += L" WHERE ";
        // This clause belongs to the escaping that sqlEscapeLike does below, so both must be asked
        // for the same dialect.
        const marlString escape = sqlLikeEscapeClause(kDialectSqlite);
        for (size_t i = 0; i < e.filters.size(); ++i) {
            const RecordsetFilter& f = e.filters[i];
            if (i)
                sql += L" and ";
            const marlString literal = sqlEscapeLike(f.value, kDialectSqlite);
            // For a plain value ab, contains binds %ab%, startsWith binds ab% and endsWith binds
            // %ab. Each branch adds one marker and one value, which keeps the two in step.
            if (f.op.equalsIgnoreCaseChars(L"contains")) {
                sql += f.column + L" LIKE ?" + escape;
                rs->filterParameters.push_back(marlString(L"%") + literal + L"%");
            } else if (f.op.equalsIgnoreCaseChars(L"startsWith") || f.op.equalsIgnoreCaseChars(L"%")) {
                sql += f.column + L" LIKE ?" + escape;
                rs->filterParameters.push_back(literal + L"%");
            } else if (f.op.equalsIgnoreCaseChars(L"endsWith")) {
                sql += f.column + L" LIKE ?" + escape;
                rs->filterParameters.push_back(marlString(L"%") + literal);
            } else if (f.op.equalsIgnoreCaseChars(L"<>")) {
                // In SQL a comparison with NULL is not true, so a plain <> would lose the rows
                // that have no value.
                sql += marlString(L"(") + f.column + L"<>? or " + f.column + L" IS NULL  )";
                rs->filterParameters.push_back(f.value);
            } else {
                // The operator goes into the SQL as given: a column qty with >= becomes qty>=?
                // there.
                sql += f.column + f.op + L"?";
                rs->filterParameters.push_back(f.value);
            }
        }
    }
    if (!orderBy.isEmpty())
        sql += marlString(L" ORDER BY ") + orderBy + (ascending ? L" ASC" : L" DESC");
    e.lastSql = sql;
    rs->wholeTable = e.filters.empty() && orderBy.isEmpty();
    if (!fillSpool(*rs)) {
        closeSpool(*rs);
        return 0;
    }
    return 1;
}

// Runs the open's query and appends one record per row, so recordCount must be 0 on entry. It also
// sets up the columns, their roles and the state of the walk, on which the row methods rely.
int marlDatabaseCache::fillSpool(Recordset& rs) {
    RecordsetEntry& e = rs.entry;
    Statement select;
    if (!m_open || !select.prepare(m_db, e.lastSql, m_lastError))
        return 0;
    for (size_t i = 0; i < rs.filterParameters.size(); ++i)
        bindText(select.get(), static_cast<int>(i) + 1, rs.filterParameters[i]);
    e.columns.clear();
    int keyColumn = -1;
    // The columns come from the compiled query, so they are known even when it yields no row.
    const int count = sqlite3_column_count(select.get());
    for (int i = 0; i < count; ++i) {
        RecordsetColumn column;
        column.name = marlString::fromUtf8(sqlite3_column_name(select.get(), i));
        if (column.name.equalsIgnoreCaseChars(kKeyColumn))
            keyColumn = i;
        e.columns.push_back(column);
    }
    int rc;
    rs.keyColumn = keyColumn;
    rs.roles.clear();
    for (const RecordsetColumn& column : e.columns)
        rs.roles.push_back(columnRole(column.name));
    rs.sequential.reset();
    rs.sequentialNext = 0;
    rs.sequentialUsable = true;
    // Only the keys are kept. Of a whole table they are read alone, in the same stored order
    // (no index, which could give another), without the other columns' values.
    sqlite3_stmt* stepped = select.get();
    // The key's position in the statement that is stepped: keyColumn in the full query, 0 in the
    // one that reads keys alone. If the short one cannot be prepared, the full one serves.
    int keyAt = keyColumn;
    Statement keys;
    if (rs.wholeTable && keyColumn >= 0 &&
        keys.prepare(m_db, marlString(L"SELECT ") + kKeyColumn + L" FROM " + e.tableName + L" NOT INDEXED",
                     m_lastError)) {
        stepped = keys.get();
        keyAt = 0;
    }
    marlString key;
    while ((rc = sqlite3_step(stepped)) == SQLITE_ROW) {
        if (keyAt >= 0)
            readColumnInto(stepped, keyAt, key);
        if (!appendSpoolRecord(rs, key))
            return 0;
    }
    // Errors end the loop too; only SQLITE_DONE shows that the rows are complete.
    if (rc != SQLITE_DONE) {
        m_lastError = marlString::fromUtf8(sqlite3_errmsg(m_db));
        return 0;
    }
    return 1;
}

// Adds a record after the last and makes it current: with 3 records the new one is row 3 and the
// count becomes 4. The count rises only after the write has worked.
int marlDatabaseCache::appendSpoolRecord(Recordset& rs, const marlString& key) {
    SpoolRecord record;
    record.init(key);
    if (!writeSpoolRecord(rs, rs.entry.recordCount, record))
        return 0;
    rs.entry.recordCount += 1;
    rs.entry.currentRow = rs.entry.recordCount - 1;
    return 1;
}

// Brings the block with this row into memory; callers then work at row minus start. The old block
// is written out first, and if that fails it stays loaded so that its records are not lost.
int marlDatabaseCache::loadSpoolBlock(Recordset& rs, int64_t row) {
    SpoolBlock& block = rs.block;
    if (block.start >= 0 && row >= block.start && row < block.start + kSpoolBlockRecords)
        return 1;
    if (!flushSpoolBlock(rs))
        return 0;
    std::FILE* file = rs.entry.spoolFile;
    if (!file)
        return 0;
    // Rounds down to a block's first row: with 100 records to a block, row 250 would give 250 - 50
    // = 200.
    block.start = row - row % kSpoolBlockRecords;
    const ssize_t got = ::pread(::fileno(file), block.bytes.data(), block.bytes.size(),
                                static_cast<off_t>(block.start) * kSpoolRecordSize);
    if (got < 0) {
        // The buffer's content is unknown after a failed read, so it must not pass for a loaded
        // block.
        block.start = -1;
        return 0;
    }
    // Past the end of the file pread gives 0 bytes. The block is then empty with count 0, ready
    // for the first record appended to it.
    block.count = static_cast<int>(got / kSpoolRecordSize);
    return 1;
}

// Writes the records in use to their place in the file and keeps the block loaded. After a failed
// or short write dirty stays set, so the next flush tries again.
int marlDatabaseCache::flushSpoolBlock(Recordset& rs) {
    SpoolBlock& block = rs.block;
    if (!block.dirty)
        return 1;
    std::FILE* file = rs.entry.spoolFile;
    const size_t bytes = static_cast<size_t>(block.count) * kSpoolRecordSize;
    if (!file || ::pwrite(::fileno(file), block.bytes.data(), bytes,
                          static_cast<off_t>(block.start) * kSpoolRecordSize) != static_cast<ssize_t>(bytes))
        return 0;
    block.dirty = false;
    return 1;
}

// Hands out a copy, which stays valid when another block is loaded. A row beyond the records in
// its block fails.
int marlDatabaseCache::readSpoolRecord(Recordset& rs, int64_t row, SpoolRecord& record) {
    if (row < 0 || !loadSpoolBlock(rs, row))
        return 0;
    const int slot = static_cast<int>(row - rs.block.start);
    if (slot >= rs.block.count)
        return 0;
    std::memcpy(record.bytes, rs.block.bytes.data() + static_cast<size_t>(slot) * kSpoolRecordSize,
                kSpoolRecordSize);
    return 1;
}

// Changes the block in memory only; the file follows when another block is needed or the spool
// path is asked for.
int marlDatabaseCache::writeSpoolRecord(Recordset& rs, int64_t row, const SpoolRecord& record) {
    if (row < 0 || !loadSpoolBlock(rs, row))
        return 0;
    SpoolBlock& block = rs.block;
    const int slot = static_cast<int>(row - block.start);
    // Slots skipped between the last record and this one get zeros, not bytes left from an earlier
    // block.
    if (slot > block.count)
        std::memset(block.bytes.data() + static_cast<size_t>(block.count) * kSpoolRecordSize, 0,
                    static_cast<size_t>(slot - block.count) * kSpoolRecordSize);
    std::memcpy(block.bytes.data() + static_cast<size_t>(slot) * kSpoolRecordSize, record.bytes,
                kSpoolRecordSize);
    // Overwriting a record leaves the count alone, while writing slot 5 raises a count of 5 to 6.
    block.count = std::max(block.count, slot + 1);
    block.dirty = true;
    return 1;
}

int marlDatabaseCache::RecordsetIsOpen(uint32_t id) {
    return findOpen(id) ? 1 : 0;
}

int marlDatabaseCache::RecordsetGetRecordCount(uint32_t id, int64_t& out) {
    Recordset* rs = findOpen(id);
    if (!rs)
        return 0;
    out = rs->entry.recordCount;
    return 1;
}

int marlDatabaseCache::RecordsetGetCurrentRow(uint32_t id, int64_t& out) {
    Recordset* rs = findOpen(id);
    if (!rs)
        return 0;
    out = rs->entry.currentRow;
    return 1;
}

// Only sets the number; the row is fetched when a cell is next read or set. A row out of range is
// refused and the current one stays.
int marlDatabaseCache::RecordsetMoveTo(uint32_t id, int64_t row) {
    Recordset* rs = findOpen(id);
    if (!rs || row < 0 || row >= rs->entry.recordCount)
        return 0;
    rs->entry.currentRow = row;
    return 1;
}

// Fills out in one of three ways: blank cells for a row without a key, the next step of the open's
// query for a walk, or a lookup by key. Returns 0 when the spool has no such record or the table
// no longer has the key.
int marlDatabaseCache::loadRow(Recordset& rs, int64_t row, RecordsetRow& out) {
    SpoolRecord record;
    if (!readSpoolRecord(rs, row, record))
        return 0;
    const RecordsetEntry& e = rs.entry;
    out.cacheNumber = row;
    out.changed = record.changed();
    out.marluid = record.key();
    out.values.resize(e.columns.size());
    if (out.marluid.isEmpty()) {
        for (marlString& value : out.values)
            value.assign(nullptr);
        return 1;
    }
    // A walk in row order steps the open's own query instead of looking each row up. A write
    // ends the walk; one from the first row starts the query afresh, which then sees the table
    // as it is (a grid filled row by row and then read through, as an import's preview is).
    if (row == 0 && !rs.sequential) {
        rs.sequentialNext = 0;
        rs.sequentialUsable = true;
    }
    if (row == rs.sequentialNext && rs.sequentialUsable) {
        if (!rs.sequential) {
            // A new query delivers its first row first, so a walk can only begin at row 0.
            if (row != 0 || !rs.sequential.prepare(m_db, e.lastSql, m_lastError)) {
                rs.sequentialUsable = false;
            } else {
                for (size_t i = 0; i < rs.filterParameters.size(); ++i)
                    bindText(rs.sequential.get(), static_cast<int>(i) + 1, rs.filterParameters[i]);
            }
        }
        // The key check catches a query that now yields other rows than the spool recorded, as
        // after an insert or delete. The walk then ends and the row is looked up by key.
        if (rs.sequentialUsable && sqlite3_step(rs.sequential.get()) == SQLITE_ROW && rs.keyColumn >= 0 &&
            sameKey(rs.sequential.get(), rs.keyColumn, out.marluid)) {
            for (size_t i = 0; i < e.columns.size(); ++i)
                readColumnInto(rs.sequential.get(), static_cast<int>(i), out.values[i]);
            // After rows 0, 1 and 2 this is 3. A jump to row 9 is answered by key and leaves the
            // query where it is, so row 3 can still continue the walk.
            rs.sequentialNext += 1;
            return 1;
        }
        rs.sequential.reset();
        rs.sequentialUsable = false;
    }
    if (!rs.selectByKey) {
        marlString sql = L"SELECT ";
        for (size_t i = 0; i < e.columns.size(); ++i)
            sql += (i ? L"," : L"") + e.columns[i].name;
        sql += marlString(L" FROM ") + e.tableName + L" WHERE " + kKeyColumn + L"=?";
        if (!m_open || !rs.selectByKey.prepare(m_db, sql, m_lastError))
            return 0;
    }
    sqlite3_stmt* select = rs.selectByKey.get();
    sqlite3_reset(select);
    bindText(select, 1, out.marluid);
    const int found = sqlite3_step(select) == SQLITE_ROW;
    if (found)
        for (size_t i = 0; i < e.columns.size(); ++i)
            readColumnInto(select, static_cast<int>(i), out.values[i]);
    // Ends the read, which would otherwise stay open on the table until the next lookup.
    sqlite3_reset(select);
    return found;
}

// Returns the row's slot in the window, loading it if needed, or -1. The window holds neighbouring
// rows without gaps: with rows 10 to 19 in it, row 13 is slot 3, rows 9 and 20 are added at an
// end, and a row farther off replaces the whole window.
int marlDatabaseCache::placeInWindow(Recordset& rs, int64_t row) {
    std::deque<RecordsetRow>& window = rs.window;
    if (!window.empty()) {
        const int64_t first = window.front().cacheNumber;
        const int64_t last = window.back().cacheNumber;
        if (row >= first && row <= last)
            return static_cast<int>(row - first);
        if (row == first - 1 || row == last + 1) {
            const bool atFront = row == first - 1;
            RecordsetRow loaded;
            if (window.size() >= static_cast<size_t>(kWindowRows)) {
                // The row that leaves takes its unwritten values to the table first; its
                // storage is reused for the row that comes in.
                RecordsetRow& leaving = atFront ? window.back() : window.front();
                marlString ignored;
                // If this write fails, the row stays in the window with its values.
                if (leaving.changed && !writeWindowRow(rs, leaving, ignored))
                    return -1;
                loaded = std::move(leaving);
                if (atFront)
                    window.pop_back();
                else
                    window.pop_front();
            }
            if (!loadRow(rs, row, loaded))
                return -1;
            if (atFront) {
                window.push_front(std::move(loaded));
                return 0;
            }
            window.push_back(std::move(loaded));
            return static_cast<int>(window.size()) - 1;
        }
    }
    // A jump drops the whole window, so changed rows are written first, and a failed write cancels
    // the jump.
    if (!flushWindow(rs))
        return -1;
    // A jump reads the window's rows from here on with one statement; a walk from the top steps
    // the open's own query instead (loadRow).
    if (row > 0 && loadWindow(rs, row))
        return 0;
    RecordsetRow loaded;
    if (!loadRow(rs, row, loaded))
        return -1;
    window.push_back(std::move(loaded));
    return 0;
}

// Fills the window, which must be empty, with kWindowRows rows from row on. It returns 0 and adds
// nothing when too few rows remain, a key is missing or the table does not answer for each key;
// the caller then loads the single row.
int marlDatabaseCache::loadWindow(Recordset& rs, int64_t row) {
    const RecordsetEntry& e = rs.entry;
    if (rs.keyColumn < 0 || row + kWindowRows > e.recordCount)
        return 0;
    std::vector<RecordsetRow> rows(kWindowRows);
    for (int i = 0; i < kWindowRows; ++i) {
        SpoolRecord record;
        if (!readSpoolRecord(rs, row + i, record))
            return 0;
        rows[i].cacheNumber = row + i;
        rows[i].changed = record.changed();
        rows[i].marluid = record.key();
        // A row not yet written to the table is left to the one-row path.
        if (rows[i].marluid.isEmpty())
            return 0;
        rows[i].values.resize(e.columns.size());
    }
    if (!rs.selectWindowByKeys) {
        marlString sql = L"SELECT ";
        for (size_t i = 0; i < e.columns.size(); ++i)
            sql += (i ? L"," : L"") + e.columns[i].name;
        sql += marlString(L" FROM ") + e.tableName + L" WHERE " + kKeyColumn + L" IN (";
        // The number of markers is fixed, so the prepared statement serves later jumps as well.
        for (int i = 0; i < kWindowRows; ++i)
            sql += i ? L",?" : L"?";
        sql += L")";
        if (!m_open || !rs.selectWindowByKeys.prepare(m_db, sql, m_lastError))
            return 0;
    }
    sqlite3_stmt* select = rs.selectWindowByKeys.get();
    sqlite3_reset(select);
    for (int i = 0; i < kWindowRows; ++i)
        bindText(select, i + 1, rows[i].marluid);
    // An IN query answers in an order of its own, so each result is matched to its slot by key.
    // Two slots with the same key get only one answer; the count then falls short and the rows are
    // not taken.
    std::vector<bool> filled(kWindowRows, false);
    int found = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
        for (int i = 0; i < kWindowRows; ++i) {
            if (filled[i] || !sameKey(select, rs.keyColumn, rows[i].marluid))
                continue;
            for (size_t c = 0; c < e.columns.size(); ++c)
                readColumnInto(select, static_cast<int>(c), rows[i].values[c]);
            filled[i] = true;
            ++found;
            break;
        }
    }
    sqlite3_reset(select);
    // Every key answers once, or the rows are read one by one.
    if (found != kWindowRows)
        return 0;
    for (RecordsetRow& loaded : rows)
        rs.window.push_back(std::move(loaded));
    return 1;
}

// Writes the changed rows, then empties the window. On a failure the window is kept; rows already
// written have lost their changed flag and are not written twice.
int marlDatabaseCache::flushWindow(Recordset& rs) {
    for (RecordsetRow& row : rs.window) {
        marlString ignored;
        if (row.changed && !writeWindowRow(rs, row, ignored))
            return 0;
    }
    rs.window.clear();
    return 1;
}

int marlDatabaseCache::columnIndex(Recordset& rs, const marlString& column) const {
    // A grid reads a row's cells column after column: the one after the last found comes first.
    const std::vector<RecordsetColumn>& columns = rs.entry.columns;
    const size_t count = columns.size();
    const size_t next = rs.lastColumn + 1 < count ? rs.lastColumn + 1 : 0;
    for (size_t n = 0; n < count; ++n) {
        // Wraps around: with 5 columns and 3 found last, the order is 4, 0, 1, 2, 3.
        const size_t i = (next + n) % count;
        if (columns[i].name.equalsIgnoreCase(column)) {
            rs.lastColumn = i;
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Reading a cell may move the window and so write changed rows to the table. Fails for an unknown
// column or a row that cannot be loaded.
int marlDatabaseCache::RecordsetGetColumnValue(uint32_t id, const marlString& column, marlString& out) {
    Recordset* rs = findOpen(id);
    if (!rs)
        return 0;
    const int slot = placeInWindow(*rs, rs->entry.currentRow);
    const int index = columnIndex(*rs, column);
    if (slot < 0 || index < 0)
        return 0;
    out = rs->window[slot].values[index];
    return 1;
}

// Changes the cell in the window only. The table gets it through RecordsetUpdate,
// RecordsetWriteChangedRows or when the row leaves the window. The key is refused because rows are
// found by it.
int marlDatabaseCache::RecordsetSetColumnValue(uint32_t id, const marlString& column,
                                               const marlString& value) {
    Recordset* rs = findOpen(id);
    if (!rs || column.equalsIgnoreCaseChars(kKeyColumn))
        return 0;
    const int slot = placeInWindow(*rs, rs->entry.currentRow);
    const int index = columnIndex(*rs, column);
    if (slot < 0 || index < 0)
        return 0;
    RecordsetRow& row = rs->window[slot];
    row.values[index] = value;
    // The window row mirrors its spool record: only the first change is written to it.
    if (row.changed)
        return 1;
    SpoolRecord record;
    record.init(row.marluid);
    record.setChanged(1);
    if (!writeSpoolRecord(*rs, row.cacheNumber, record))
        return 0;
    row.changed = 1;
    return 1;
}

// The new row exists only in the spool, with an empty key, until a cell is set and the row is
// written.
int marlDatabaseCache::RecordsetAddNew(uint32_t id) {
    Recordset* rs = findOpen(id);
    if (!rs)
        return 0;
    return appendSpoolRecord(*rs, marlString());
}

// Inserts or updates one row, then brings its spool record and the window row in line with the
// table. A row without changes returns 1 with outUid empty, so a row from RecordsetAddNew with no
// cell set is not inserted.
int marlDatabaseCache::writeWindowRow(Recordset& rs, RecordsetRow& windowRow, marlString& outUid) {
    outUid = marlString();
    if (!windowRow.changed)
        return 1;
    if (!m_open)
        return 0;
    SpoolRecord record;
    // The key chooses the path: an empty one makes isNew true and leads to the INSERT.
    record.init(windowRow.marluid);
    invalidateSequentialReads();
    const RecordsetEntry& e = rs.entry;
    marlString stamp;
    getCurrentTimestampMs(stamp);
    // The first 8 characters are the date and the next 9 the time, 17 in all, which is the width
    // createTable gives updatedatetime.
    const marlString date = stamp.left(8);
    const marlString time = stamp.mid(8, 9);
    marlString key = windowRow.marluid;
    sqlite3_stmt* statement = nullptr;
    int next = 1;
    if (record.isNew()) {
        std::wstring made;
        makeRowKey(made, stamp.str());
        key = marlString(made);
        if (!rs.insertRow) {
            marlString names = marlString(kKeyColumn) +
                               L", lastupdatedate,lastupdatetime,updatedatetime,locationid,"
                               L"isactive,createddate";
            // Seven names stand before the owner's columns but only five markers, since location
            // and active are constants. With two columns of the owner, 5 + 2 = 7 values are bound.
            marlString markers = L"?,?,?,?,'1','Y',?";
            for (const RecordsetColumn& c : e.columns) {
                if (isStandardInsertColumn(c.name))
                    continue;
                names += marlString(L",") + c.name;
                markers += L",?";
            }
            const marlString sql =
                marlString(L"INSERT INTO ") + e.tableName + L"(" + names + L") VALUES(" + markers + L")";
            if (!rs.insertRow.prepare(m_db, sql, m_lastError))
                return 0;
        }
        statement = rs.insertRow.get();
        sqlite3_reset(statement);
        bindText(statement, next++, key);
        bindText(statement, next++, date);
        bindText(statement, next++, time);
        bindText(statement, next++, stamp);
        // The date goes in a second time, for createddate.
        bindText(statement, next++, date);
        for (size_t i = 0; i < e.columns.size(); ++i)
            if (rs.roles[i] == kOwnColumn)
                bindText(statement, next++, windowRow.values[i]);
    } else {
        if (!rs.updateRow) {
            // Markers follow the order of e.columns, and the binding loop below keeps to it. A
            // table from createTable with one added column takes 3 time values, 4 cells and the
            // key, 8 in all.
            marlString sql = marlString(L"UPDATE ") + e.tableName +
                             L" SET lastupdatedate=?,lastupdatetime=?,updatedatetime=?";
            for (const RecordsetColumn& c : e.columns)
                if (!isStampColumn(c.name))
                    sql += marlString(L",") + c.name + L"=?";
            sql += marlString(L" WHERE ") + kKeyColumn + L"= ?";
            if (!rs.updateRow.prepare(m_db, sql, m_lastError))
                return 0;
        }
        statement = rs.updateRow.get();
        sqlite3_reset(statement);
        bindText(statement, next++, date);
        bindText(statement, next++, time);
        bindText(statement, next++, stamp);
        for (size_t i = 0; i < e.columns.size(); ++i)
            if (rs.roles[i] == kOwnColumn || rs.roles[i] >= kLocationRole)
                bindText(statement, next++, windowRow.values[i]);
        bindText(statement, next++, key);
    }
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) {
        m_lastError = marlString::fromUtf8(sqlite3_errmsg(m_db));
        return 0;
    }
    // Follows the write to the table, so a failed write leaves the row marked as changed. The
    // stored key lets later loads find an inserted row.
    record.setChanged(0);
    record.setNew(0);
    record.setKey(key);
    if (!writeSpoolRecord(rs, windowRow.cacheNumber, record))
        return 0;
    windowRow.changed = 0;
    windowRow.marluid = key;
    // The window row shows what the table now holds.
    const bool inserted = statement == rs.insertRow.get();
    for (size_t i = 0; i < e.columns.size(); ++i) {
        marlString& value = windowRow.values[i];
        switch (rs.roles[i]) {
        case kKeyRole:
            value = key;
            break;
        case kDateRole:
            value = date;
            break;
        case kTimeRole:
            value = time;
            break;
        case kStampRole:
            value = stamp;
            break;
        // An UPDATE wrote the window's own value, so only after an INSERT does the constant have
        // to be shown; the next two roles work alike.
        case kLocationRole:
            if (inserted)
                value = L"1";
            break;
        case kActiveRole:
            if (inserted)
                value = L"Y";
            break;
        case kCreatedRole:
            if (inserted)
                value = date;
            break;
        default:
            break;
        }
    }
    outUid = key;
    return 1;
}

// Writes the current row and hands out its key. Result 1 with an empty outUid means there was
// nothing to write.
int marlDatabaseCache::RecordsetUpdate(uint32_t id, marlString& outUid) {
    outUid = marlString();
    Recordset* rs = findOpen(id);
    if (!rs || rs->entry.currentRow < 0 || rs->entry.currentRow >= rs->entry.recordCount)
        return 0;
    const int slot = placeInWindow(*rs, rs->entry.currentRow);
    if (slot < 0)
        return 0;
    return writeWindowRow(*rs, rs->window[slot], outUid);
}

// Looking through the window is enough, since placeInWindow writes changed rows before they leave
// it. The first failure stops the loop, and rows written before it stay written.
int marlDatabaseCache::RecordsetWriteChangedRows(uint32_t id) {
    Recordset* rs = findOpen(id);
    if (!rs)
        return 0;
    for (RecordsetRow& row : rs->window) {
        marlString ignored;
        if (row.changed && !writeWindowRow(*rs, row, ignored))
            return 0;
    }
    return 1;
}

// Runs a statement whose one marker takes the key. Finding no such row also ends in SQLITE_DONE
// and counts as success, which lets a new row be deleted before it was ever written.
int marlDatabaseCache::runSingleKeyStatement(const marlString& sql, const marlString& key) {
    Statement statement;
    invalidateSequentialReads();
    if (!m_open || !statement.prepare(m_db, sql, m_lastError))
        return 0;
    bindText(statement.get(), 1, key);
    if (sqlite3_step(statement.get()) != SQLITE_DONE) {
        m_lastError = marlString::fromUtf8(sqlite3_errmsg(m_db));
        return 0;
    }
    return 1;
}

// Deletes the current row from the table and closes the gap in the spool. The current number
// stays: with row 2 of 5 deleted, the former row 3 becomes current.
int marlDatabaseCache::RecordsetDeleteRow(uint32_t id) {
    Recordset* rs = findOpen(id);
    if (!rs)
        return 0;
    RecordsetEntry& e = rs->entry;
    const int64_t row = e.currentRow;
    if (row < 0 || row >= e.recordCount)
        return 0;
    SpoolRecord record;
    if (!readSpoolRecord(*rs, row, record))
        return 0;
    if (!runSingleKeyStatement(marlString(L"DELETE FROM ") + e.tableName + L" WHERE " + kKeyColumn + L"=?",
                               record.key()))
        return 0;
    // The other rows of the window keep what the user typed: write them before the window goes.
    for (RecordsetRow& windowRow : rs->window) {
        marlString ignored;
        if (windowRow.cacheNumber != row && windowRow.changed)
            writeWindowRow(*rs, windowRow, ignored);
    }
    // The writes above address spool records by the old row numbers, so they come before the
    // records move up. After the move the numbers in the window would be wrong.
    rs->window.clear();
    // Moves each later record up by one: with row 2 of 5 deleted, 3 goes to 2 and 4 to 3. The work
    // grows with the number of rows behind the deleted one.
    for (int64_t k = row; k + 1 < e.recordCount; ++k) {
        SpoolRecord next;
        if (!readSpoolRecord(*rs, k + 1, next) || !writeSpoolRecord(*rs, k, next)) {
            // A spool moved only in part no longer matches its row numbers, so it is filled again
            // from the query. The call still returns 0.
            e.recordCount = 0;
            e.currentRow = 0;
            e.columns.clear();
            fillSpool(*rs);
            return 0;
        }
    }
    e.recordCount -= 1;
    return 1;
}

// Deletes the rows listed in the spool key by key, so rows of the table that the filters left out
// stay. Values still waiting in the window are dropped.
int marlDatabaseCache::RecordsetDeleteAll(uint32_t id) {
    Recordset* rs = findOpen(id);
    if (!rs)
        return 0;
    RecordsetEntry& e = rs->entry;
    Statement statement;
    invalidateSequentialReads();
    const marlString sql = marlString(L"DELETE FROM ") + e.tableName + L" WHERE " + kKeyColumn + L"=?";
    // Without rows the loop does not run, so no statement is needed.
    if (e.recordCount > 0 && (!m_open || !statement.prepare(m_db, sql, m_lastError)))
        return 0;
    for (int64_t k = 0; k < e.recordCount; ++k) {
        SpoolRecord record;
        if (!readSpoolRecord(*rs, k, record))
            return 0;
        sqlite3_reset(statement.get());
        bindText(statement.get(), 1, record.key());
        if (sqlite3_step(statement.get()) != SQLITE_DONE) {
            m_lastError = marlString::fromUtf8(sqlite3_errmsg(m_db));
            return 0;
        }
    }
    e.recordCount = 0;
    // An empty recordset has no current row; RecordsetAddNew makes it 0 again.
    if (e.currentRow >= 0)
        e.currentRow = -1;
    rs->window.clear();
    return 1;
}

// Writes no changes, so RecordsetWriteChangedRows has to come first if they matter. The id finds
// nothing afterwards.
int marlDatabaseCache::RecordsetClose(uint32_t id) {
    for (auto it = m_recordsets.begin(); it != m_recordsets.end(); ++it) {
        if ((*it)->entry.id == id) {
            closeSpool(**it);
            m_recordsets.erase(it);
            return 1;
        }
    }
    return 0;
}

// Needs no open recordset, so the SQL can still be read after RecordsetOpen failed to run it.
// Filter values appear as markers.
int marlDatabaseCache::RecordsetGetSqlText(uint32_t id, marlString& out) {
    Recordset* rs = find(id);
    if (!rs)
        return 0;
    out = rs->entry.lastSql;
    return 1;
}

// The block in memory may be ahead of the file, so it is flushed before the path is given out. The
// file lasts only until the recordset closes.
int marlDatabaseCache::RecordsetGetSpoolPath(uint32_t id, marlString& out) {
    Recordset* rs = findOpen(id);
    if (!rs || !flushSpoolBlock(*rs))
        return 0;
    out = rs->entry.spoolPath;
    return 1;
}

int marlDatabaseCache::returnZeroThreeArgs(uint32_t, const marlString&, const marlString&) {
    return 0;
}
