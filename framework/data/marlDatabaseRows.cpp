// Row operations of the database object: recordset opens and pages, inserts (where every row
// gets its marluid), updates, deletes, existence checks and the text export. Every value is bound.
#include "marlDatabase.h"

#include "DatabaseKinds.h"
#include "ReadOnlyCursor.h"
#include "marlDates.h"
#include "marlRowKey.h"
#include "marlSqlText.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

const wchar_t* const kNewRecordset = L"NEWRECORDSET";

bool isStandardColumn(const marlString& name, bool includeRowFlags) {
    static const wchar_t* const kAlways[] = {L"marluid", L"NativeID", L"lastupdatedate", L"lastupdatetime",
                                             L"updatedatetime"};
    static const wchar_t* const kOnInsert[] = {L"locationid", L"isactive", L"createddate"};
    for (const wchar_t* column : kAlways) {
        if (name.equalsIgnoreCaseChars(column)) {
            return true;
        }
    }
    if (includeRowFlags) {
        for (const wchar_t* column : kOnInsert) {
            if (name.equalsIgnoreCaseChars(column)) {
                return true;
            }
        }
    }
    return false;
}

// A value goes in as a number when its column is numeric, else as text, unchanged.
void bindValue(SqlParameters& parameters, int index, const std::vector<RecordsetColumn>& columns,
               const ColumnValuePair& pair) {
    for (const RecordsetColumn& column : columns) {
        if (column.name.equalsIgnoreCase(pair.name)) {
            if (column.numeric) {
                parameters.setNumber(index, roundToDecimals(pair.value.toDouble(-1), 6));
                return;
            }
            break;
        }
    }
    parameters.setText(index, pair.value);
}

// The decimal text of a number, without leading zeros.
void appendDecimal(std::wstring& out, int64_t value) {
    wchar_t digits[24];
    int n = 0;
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        digits[n++] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (value < 0) {
        out += L'-';
    }
    while (n > 0) {
        out += digits[--n];
    }
}

void appendDigits(std::wstring& out, int value, int width) {
    wchar_t digits[12];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    }
    out.append(digits, static_cast<size_t>(width));
}

// A condition that more terms may be joined to with AND: no clause of its own after it.
bool isPlainCondition(const marlString& condition) {
    static const wchar_t* const kClauseWords[] = {L"group by", L"order by", L"having", L"limit", L"union",
                                                  L"offset",   L"fetch",    L"--",     L"/*"};
    // Folded once, then searched for each word as it is.
    marlString folded = condition;
    folded.toLower();
    for (const wchar_t* word : kClauseWords) {
        if (folded.str().find(word) != std::wstring::npos) {
            return false;
        }
    }
    return true;
}

bool isPlainName(const marlString& name) {
    if (name.isEmpty()) {
        return false;
    }
    for (wchar_t c : name.str()) {
        if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
              c == L'_')) {
            return false;
        }
    }
    return true;
}

// The SELECT and WHERE of a recordset's pages, along the index chosen for its search if any.
marlString pageStatement(const RecordsetEntry& entry) {
    if (entry.pageIndexHint.isEmpty()) {
        return entry.lastSql;
    }
    return entry.pageSource + entry.pageIndexHint + L" WHERE " + entry.pageCondition;
}

// Whether a read gave the columns that the recordset holds already, name for name.
bool sameColumnNames(const std::vector<RecordsetColumn>& held, const std::vector<RecordsetColumn>& read) {
    if (held.size() != read.size()) {
        return false;
    }
    for (size_t c = 0; c < held.size(); ++c) {
        if (held[c].name.str() != read[c].name.str()) {
            return false;
        }
    }
    return true;
}

int findCursorColumn(const std::vector<RecordsetColumn>& columns, const marlString& name) {
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name.equalsIgnoreCase(name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void addStored(SqlParameters& parameters, const SqlParameter& value) {
    if (value.isNumber) {
        parameters.addNumber(value.number);
    } else {
        parameters.addText(value.text);
    }
}

// One index range of the rows after a page's last row: a condition and the values it binds.
struct KeysetRange {
    marlString condition;
    SqlParameters values;
};

// The rows after the key on the order column C and NativeID, as ranges that an index on
// (C, NativeID) walks in order, the next one read only when a page runs past the one before:
// the values beyond the key, then the NULLs where they sort. On SQLite the row value is one exact
// range; a server's range is bounded by the key's value and passes over the key's ties read
// before. NULL sorts below every value on SQLite, SQL Server and MariaDB alike: first when
// ascending, last when descending.
std::vector<KeysetRange> keysetRanges(const marlString& column, int ascending, const PageKey& key,
                                      bool rowValues) {
    const wchar_t* after = ascending ? L" > ?" : L" < ?";
    std::vector<KeysetRange> ranges;
    auto add = [&ranges](marlString condition) -> SqlParameters& {
        ranges.push_back({std::move(condition), SqlParameters()});
        return ranges.back().values;
    };
    if (column.equalsIgnoreCaseChars(L"NativeID")) {
        addStored(add(L"NativeID" + marlString(after)), key.nativeId);
        return ranges;
    }
    if (key.orderIsNull) {
        addStored(add(column + L" IS NULL AND NativeID" + after), key.nativeId);
        if (ascending) {
            add(column + L" IS NOT NULL");
        }
        return ranges;
    }
    if (rowValues) {
        SqlParameters& values =
            add(L"(" + column + L", NativeID)" + (ascending ? L" > (?, ?)" : L" < (?, ?)"));
        addStored(values, key.orderValue);
        addStored(values, key.nativeId);
    } else {
        SqlParameters& values = add(column + (ascending ? L" >= ?" : L" <= ?") + L" AND (" + column + after +
                                    L" OR NativeID" + after + L")");
        addStored(values, key.orderValue);
        addStored(values, key.orderValue);
        addStored(values, key.nativeId);
    }
    if (!ascending) {
        add(column + L" IS NULL");
    }
    return ranges;
}

// The schema version read once for a whole open, its read shared by the open's statements.
class SchemaVersionHold {
public:
    SchemaVersionHold(NativeConnection& connection, bool sqlite)
        : m_connection(sqlite ? &connection : nullptr) {
        if (m_connection != nullptr) {
            m_connection->holdSqliteSchemaVersion();
        }
    }
    ~SchemaVersionHold() {
        if (m_connection != nullptr) {
            m_connection->releaseSqliteSchemaVersion();
        }
    }
    SchemaVersionHold(const SchemaVersionHold&) = delete;
    SchemaVersionHold& operator=(const SchemaVersionHold&) = delete;

private:
    NativeConnection* m_connection;
};

// Whether the row whose order value and NativeID are (value, nativeId) comes before the one of
// (bestValue, bestNativeId) in the default order, updatedatetime DESC then NativeID DESC, as
// SQLite orders stored values: NULL below numbers, numbers below texts.
bool sortsBefore(bool valued, const SqlParameter& value, const SqlParameter& nativeId, bool bestValued,
                 const SqlParameter& bestValue, const SqlParameter& bestNativeId) {
    auto compare = [](bool aValued, const SqlParameter& a, bool bValued, const SqlParameter& b) {
        if (aValued != bValued) {
            return aValued ? 1 : -1;
        }
        if (!aValued) {
            return 0;
        }
        if (a.isNumber != b.isNumber) {
            return a.isNumber ? -1 : 1;
        }
        if (a.isNumber) {
            return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
        }
        // Code point order, which is the byte order of the UTF-8 that SQLite compares.
        return a.text.str().compare(b.text.str());
    };
    const int order = compare(valued, value, bestValued, bestValue);
    return order > 0 || (order == 0 && compare(true, nativeId, true, bestNativeId) > 0);
}

class ExportFile {
public:
    explicit ExportFile(const marlString& path) {
        // Never overwrites a file and never follows a link planted where the file should go.
        int fd = ::open(path.toUtf8().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            m_file = fdopen(fd, "w");
            if (m_file == nullptr) {
                ::close(fd);
            }
        }
    }
    ~ExportFile() {
        if (m_file != nullptr) {
            std::fclose(m_file);
        }
    }
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    bool isOpen() const { return m_file != nullptr; }
    void writeLine(const marlString& text) {
        std::string bytes = text.toUtf8();
        bytes += "\r\n";
        std::fwrite(bytes.data(), 1, bytes.size(), m_file);
    }
    bool close() {
        bool ok = std::fclose(m_file) == 0;
        m_file = nullptr;
        return ok;
    }

private:
    std::FILE* m_file = nullptr;
};

} // namespace

bool marlDatabase::listColumnsOfTable(const marlString& table, std::vector<RecordsetColumn>& columns) {
    getColumns(columns, table);
    if (columns.empty()) {
        setLastErrorText(L"Table " + table + L" does not contain any columns - Invalid table");
        return false;
    }
    return true;
}

bool marlDatabase::pagesWithOffsetFetch() const {
    return getDatabaseType() == kDatabaseKindOdbc && getSqlDialect() == kDialectSqlServer;
}

marlString marlDatabase::orderClause(RecordsetEntry* entry) const {
    if (!entry->distinctText.isEmpty()) {
        entry->orderByColumn = entry->distinctText;
        entry->ascending = 0;
    } else if (entry->orderByColumn.isEmpty()) {
        entry->orderByColumn = L"updatedatetime";
        entry->ascending = 0;
    }
    const wchar_t* direction = entry->ascending ? L" ASC" : L" DESC";
    marlString clause = L" ORDER BY " + entry->orderByColumn + direction;
    // Rows with equal order values (a batch saved in one millisecond) keep one order from page to
    // page only with a unique last key. Distinct rows are unique in their own columns already.
    if (entry->distinctText.isEmpty() && !entry->orderByColumn.equalsIgnoreCaseChars(L"NativeID")) {
        clause += L", NativeID";
        clause += direction;
    }
    return clause;
}

int marlDatabase::openWithWhere(uint32_t id, const marlString& table, const marlString& whereText,
                                const SqlParameters& parameters, int64_t pageStart, int pageSize) {
    const SchemaVersionHold hold(m_native, getDatabaseType() == kDatabaseKindSqlite);
    std::vector<RecordsetColumn> listed;
    const std::vector<RecordsetColumn>& columns = columnsOf(table, listed);
    if (columns.empty()) {
        setLastErrorText(L"Table " + table + L" does not contain any columns - Invalid table");
        return 0;
    }
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr) {
        return 0;
    }
    entry->lastSql = marlString();
    marlString select;
    if (entry->distinctText.isEmpty()) {
        select = L"SELECT ";
        for (size_t i = 0; i < columns.size(); ++i) {
            if (i > 0) {
                select += L",";
            }
            select += columns[i].name;
        }
    } else {
        select = L"SELECT DISTINCT " + entry->distinctText;
    }
    marlString from = L" FROM " + table;
    if (!whereText.isEmpty()) {
        from += L" WHERE " + whereText;
    }
    entry->recordCount = 0;
    entry->countPending = 0;
    entry->tableName = table;
    entry->pageSource = select;
    entry->pageSource += L" FROM ";
    entry->pageSource += table;
    entry->lastSql = select;
    entry->lastSql += from;
    entry->lastSqlParameters = parameters;
    entry->pageCondition = whereText;
    entry->keysetAllowed = entry->distinctText.isEmpty() && isPlainCondition(whereText) ? 1 : 0;
    entry->lastKey.valid = false;
    entry->countsWithPage = getDatabaseType() == kDatabaseKindSqlite && entry->distinctText.isEmpty() &&
                                    (entry->searchPaging || holdsContainsSearch(whereText))
                                ? 1
                                : 0;
    entry->pageMatches = -1;
    entry->pageIndexHint = marlString();

    if (!openRecordsetPage(id, pageStart, pageSize)) {
        return 0;
    }
    // A first page that holds fewer rows than it could is every row there is: a look-up by key
    // needs no count of its own.
    entry = findEntry(id);
    const auto held = static_cast<int64_t>(entry->pageRows.size());
    const bool paged = pageStart >= 0 && pageSize >= 1;
    if (!paged || (pageStart == 0 && held < pageSize)) {
        entry->recordCount = held;
        return 1;
    }
    if (entry->pageMatches >= 0) {
        entry->recordCount = entry->pageMatches;
        return 1;
    }
    if (entry->distinctText.isEmpty() && pageStart == 0) {
        // A full first page: the rows are counted when someone asks, so the page shows at once.
        entry->recordCount = held;
        entry->countPending = 1;
        entry->countSql = whereText;
        entry->countParameters = parameters;
        return 1;
    }
    marlString count;
    if (entry->distinctText.isEmpty()) {
        count = L"SELECT count(*) as TotalMatchingRecordCount" + from;
    } else if (entry->distinctText.contains(L",", true)) {
        // count(DISTINCT a,b) is not SQL that SQLite (or the standard) accepts; counting the
        // distinct rows themselves works everywhere and always agrees with the pages.
        count = L"SELECT count(*) as TotalMatchingRecordCount FROM (" + select + from + L") foo";
    } else {
        count = L"SELECT count(DISTINCT " + entry->distinctText + L") as TotalMatchingRecordCount" + from;
    }
    ReadOnlyCursor cursor;
    if (!runQuery(cursor, count, parameters) || !cursor.moveNext()) {
        setLastErrorText(cursor.getLastError());
        entry = findEntry(id);
        entry->pageRows.clear();
        entry->open = 0;
        return 0;
    }
    entry = findEntry(id);
    entry->recordCount = cursor.getColumnValueAt(0).toInt64();
    return 1;
}

int marlDatabase::openRecordset(uint32_t id, const marlString& table, const marlString& whereText,
                                int64_t pageStart, int pageSize) {
    return openWithWhere(id, table, whereText, SqlParameters(), pageStart, pageSize);
}

int marlDatabase::openRecordsetForLocation(uint32_t id, const marlString& table,
                                           const std::vector<RecordsetFilter>& filters,
                                           const marlString& /*orderBy*/, int /*ascending*/,
                                           int64_t pageStart, int pageSize) {
    const SchemaVersionHold hold(m_native, getDatabaseType() == kDatabaseKindSqlite);
    std::vector<RecordsetFilter> located;
    located.emplace_back(marlString(L"locationid"), marlString(L"="), m_locationId, 0, 0);
    for (const RecordsetFilter& filter : filters) {
        if (filter.column.equalsIgnoreCaseChars(L"locationid")) {
            continue;
        }
        located.push_back(filter);
        if (filter.op.equalsIgnoreCaseChars(L"contains") && !filter.expression &&
            filter.numeric != kFilterNumeric) {
            // Answered by the table's trigram index where it has one.
            const marlString served = containsSearchCondition(table, {filter.column}, filter.value);
            if (!served.isEmpty()) {
                located.back() = RecordsetFilter(marlString(), marlString(L"="), served, 0, 1);
            }
        }
    }
    SqlParameters parameters;
    marlString where = buildFilterWhereText(located, parameters);
    return openWithWhere(id, table, where, parameters, pageStart, pageSize);
}

marlString marlDatabase::pageClause(int64_t start, int size) const {
    if (pagesWithOffsetFetch()) {
        return L" OFFSET " + marlString::fromInt64(start) + L" ROWS FETCH NEXT " + marlString::fromInt(size) +
               L" ROWS ONLY";
    }
    return L" LIMIT " + marlString::fromInt(size) + L" OFFSET " + marlString::fromInt64(start);
}

int marlDatabase::openRecordsetPage(uint32_t id, int64_t pageStart, int pageSize) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr) {
        return 0;
    }
    if (entry->lastSql.equalsIgnoreCaseChars(kNewRecordset)) {
        entry->pageStart = pageStart;
        entry->pageRows.clear();
        return 1;
    }
    marlString order = orderClause(entry);
    bool paged = pageStart >= 0 && pageSize >= 1;
    // A page that starts within the rows held, or a few pages after them (a grid paging down),
    // continues after the last of them on the order key, passing over the rows between; only a
    // jump further walks an OFFSET.
    const PageKey& key = entry->lastKey;
    auto held = static_cast<int64_t>(entry->pageRows.size());
    constexpr int64_t kPagesPassedOver = 2;
    bool continues = paged && entry->keysetAllowed && key.valid && held > 0 &&
                     key.row == entry->pageStart + held - 1 && pageStart > entry->pageStart &&
                     pageStart <= key.row + 1 + kPagesPassedOver * pageSize &&
                     key.row + 1 - pageStart < pageSize;
    const marlString from = L" FROM " + entry->tableName;
    const bool counted = !continues && paged && pageStart == 0 && entry->countsWithPage &&
                         !entry->pageCondition.isEmpty() &&
                         entry->pageSource.endsWith(from.str().c_str(), true);
    size_t kept = 0;
    size_t passed = 0;
    // The statements of the page, run in turn until it is full.
    std::vector<std::pair<marlString, SqlParameters>> statements;
    if (continues) {
        if (pageStart <= key.row + 1) {
            kept = static_cast<size_t>(key.row + 1 - pageStart);
            // The rows kept move to the front; those behind them are storage for the new ones.
            std::rotate(entry->pageRows.begin(), entry->pageRows.begin() + (pageStart - entry->pageStart),
                        entry->pageRows.end());
        } else {
            passed = static_cast<size_t>(pageStart - key.row - 1);
        }
        const marlString head =
            entry->pageSource + entry->pageIndexHint + L" WHERE " +
            (entry->pageCondition.isEmpty() ? marlString() : L"(" + entry->pageCondition + L") AND ");
        const bool rowValues = getDatabaseType() == kDatabaseKindSqlite || getSqlDialect() == kDialectSqlite;
        for (KeysetRange& range : keysetRanges(entry->orderByColumn, entry->ascending, key, rowValues)) {
            SqlParameters parameters = entry->lastSqlParameters;
            parameters.append(range.values);
            statements.emplace_back(head + range.condition + order, std::move(parameters));
        }
    } else if (counted) {
        // The matches are counted first; the page is then read where that is cheapest. Many
        // matches: along the index of the order, where a page is found within a few rows. Few:
        // by key from the trigram index, then sorted.
        // They are counted only as far as that choice needs: past the bound, the index wins.
        takeSpareRows(entry);
        const marlString counted = entry->pageCondition;
        const SqlParameters countParameters = entry->lastSqlParameters;
        // The table's size is read once for both the bound and the choice. A list's own first
        // count is met by the same statement.
        const int64_t rows = tableRowSpan(entry->tableName);
        const int64_t bound = std::max(searchCountBound(rows, pageSize), entry->searchPaging);
        ReadOnlyCursor cursor;
        if (!runQuery(cursor, countStatement(entry->tableName, counted, bound), countParameters) ||
            !cursor.moveNext()) {
            setLastErrorText(cursor.getLastError());
            entry = findEntry(id);
            entry->pageRows.clear();
            return 0;
        }
        const int64_t matches = cursor.getColumnValueAt(0).toInt64();
        const marlString hint =
            searchPageIndex(entry->tableName, entry->orderByColumn, matches, rows, pageSize);
        entry = findEntry(id);
        entry->pageMatches = matches;
        entry->pageIndexHint = hint;
        if (!hint.isEmpty()) {
            // Along the index each row asks the trigram index about itself.
            entry->pageCondition = containsSearchAsProbe(entry->tableName, entry->pageCondition);
        }
        if (matches >= bound) {
            entry->countPending = 1;
            entry->countSql = counted;
            entry->countParameters = countParameters;
        }
        statements.emplace_back(pageStatement(*entry) + order + pageClause(0, pageSize),
                                entry->lastSqlParameters);
    } else {
        // The rows are read over from the first: their texts' storage is reused.
        takeSpareRows(entry);
        statements.emplace_back(pageStatement(*entry) + order, entry->lastSqlParameters);
        if (paged) {
            statements.back().first += pageClause(pageStart, pageSize);
        }
    }
    entry->pageStart = pageStart;
    entry->lastKey.valid = false;

    size_t wanted = static_cast<size_t>(pageSize);
    size_t count = kept;
    for (size_t step = 0; step < statements.size() && (step == 0 || count < wanted); ++step) {
        marlString sql = statements[step].first;
        if (continues) {
            sql += pageClause(0, static_cast<int>(wanted - count + passed));
        }
        ReadOnlyCursor cursor;
        if (!runQuery(cursor, sql, statements[step].second)) {
            setLastErrorText(cursor.getLastError());
            entry = findEntry(id);
            entry->pageRows.clear();
            return 0;
        }
        entry = findEntry(id);
        const std::vector<RecordsetColumn>& columns = cursor.getColumns();
        // The columns of a page read before are known already.
        if (step == 0 && !sameColumnNames(entry->columns, columns)) {
            entry->open = 1;
            entry->columns.clear();
            entry->columns.reserve(columns.size());
            for (const RecordsetColumn& column : columns) {
                RecordsetAppendColumn(id, column.name, column.width, column.numeric);
            }
        }
        entry->open = 1;
        int uidIndex = findCursorColumn(columns, marlString(L"marluid"));
        int orderIndex = -1;
        int nativeIdIndex = -1;
        if (paged && entry->keysetAllowed && isPlainName(entry->orderByColumn)) {
            orderIndex = findCursorColumn(columns, entry->orderByColumn);
            nativeIdIndex = findCursorColumn(columns, marlString(L"NativeID"));
        }
        std::vector<RecordsetRow>& rows = entry->pageRows;
        while (cursor.moveNext()) {
            if (passed > 0) {
                // A row between the rows held and the page.
                --passed;
                continue;
            }
            if (count == rows.size()) {
                rows.emplace_back();
            }
            RecordsetRow& row = rows[count++];
            if (count == wanted && orderIndex >= 0 && nativeIdIndex >= 0) {
                // The last row of a full page: where the next page goes on from. Read before the
                // row's texts, while SQLite still reports each value's own type.
                PageKey& next = entry->lastKey;
                next.orderIsNull = !cursor.getStoredValueAt(orderIndex, next.orderValue);
                next.valid = cursor.getStoredValueAt(nativeIdIndex, next.nativeId);
                next.row = pageStart + static_cast<int64_t>(count) - 1;
            }
            row.cacheNumber = 0;
            row.cacheIndex = 0;
            row.markUnchanged();
            cursor.readRowInto(row.values);
            if (uidIndex >= 0) {
                row.marluid = row.values[static_cast<size_t>(uidIndex)];
            } else {
                row.marluid.assign(L"");
            }
        }
        rows.resize(count);
        if (cursor.hasFailed()) {
            // A page cut short by an error is no page.
            setLastErrorText(cursor.getLastError());
            entry->pageRows.clear();
            entry->lastKey.valid = false;
            return 0;
        }
    }
    return 1;
}

int marlDatabase::newRecord(uint32_t id, const marlString& table) {
    std::vector<RecordsetColumn> columns;
    if (!listColumnsOfTable(table, columns)) {
        return 0;
    }
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr) {
        return 0;
    }
    entry->open = 1;
    entry->distinctText = marlString();
    entry->readOnly = 0;
    entry->recordCount = 0;
    entry->tableName = table;
    entry->lastSql = kNewRecordset;
    entry->lastSqlParameters.clear();
    entry->columns.clear();
    for (const RecordsetColumn& column : columns) {
        RecordsetAppendColumn(id, column.name, column.width, column.numeric);
    }
    return 1;
}

int marlDatabase::selectByMarluid(const marlString& table, int64_t /*unused*/, const marlString& uid,
                                  std::vector<ColumnValuePair>& pairs) {
    if (pairs.empty()) {
        return 0;
    }
    SqlParameters parameters;
    parameters.addText(uid);
    ReadOnlyCursor cursor;
    if (!runQuery(cursor, L"select * from " + table + L" where marluid=?", parameters)) {
        setLastErrorText(cursor.getLastError());
        return 0;
    }
    if (!cursor.moveNext()) {
        if (cursor.hasFailed()) {
            setLastErrorText(cursor.getLastError());
        }
        return 0;
    }
    for (ColumnValuePair& pair : pairs) {
        pair.value = cursor.getColumnValue(pair.name);
    }
    return 1;
}

const std::wstring& marlDatabase::auditStamp() {
    const timespec now = readWallClock();
    if (now.tv_sec != m_stampSecond) {
        std::tm local{};
        m_stampText.clear();
        if (localtime_r(&now.tv_sec, &local) != nullptr) {
            appendDigits(m_stampText, widenClockYear(local.tm_year + 1900), 4);
            appendDigits(m_stampText, local.tm_mon + 1, 2);
            appendDigits(m_stampText, local.tm_mday, 2);
            appendDigits(m_stampText, local.tm_hour, 2);
            appendDigits(m_stampText, local.tm_min, 2);
            // A leap second shows as 60; keep the text a valid time.
            appendDigits(m_stampText, local.tm_sec > 59 ? 59 : local.tm_sec, 2);
        } else {
            m_stampText = L"19000101000000";
        }
        m_stampText += L"000";
        m_stampSecond = now.tv_sec;
    }
    int milliseconds = static_cast<int>(now.tv_nsec / 1000000);
    m_stampText.resize(14);
    appendDigits(m_stampText, milliseconds, 3);
    return m_stampText;
}

marlString marlDatabase::stampAfter(const marlString& after) {
    const std::wstring& now = auditStamp();
    const std::wstring& last = after.str();
    constexpr size_t kStampLength = 17;
    const bool digits = last.size() == kStampLength && std::all_of(last.begin(), last.end(), [](wchar_t c) {
                            return c >= L'0' && c <= L'9';
                        });
    if (!digits || now > last)
        return marlString(now);
    const auto field = [&last](size_t at, size_t width) { return std::stoi(last.substr(at, width)); };
    // Calendar arithmetic on the stamp's own fields: timegm only normalises them.
    std::tm fields{};
    fields.tm_year = field(0, 4) - 1900;
    fields.tm_mon = field(4, 2) - 1;
    fields.tm_mday = field(6, 2);
    fields.tm_hour = field(8, 2);
    fields.tm_min = field(10, 2);
    fields.tm_sec = field(12, 2);
    int milliseconds = field(14, 3) + 1;
    if (milliseconds > 999) {
        milliseconds = 0;
        ++fields.tm_sec;
    }
    const time_t seconds = timegm(&fields);
    std::tm next{};
    if (gmtime_r(&seconds, &next) == nullptr)
        return marlString(now);
    std::wstring stamp;
    appendDigits(stamp, next.tm_year + 1900, 4);
    appendDigits(stamp, next.tm_mon + 1, 2);
    appendDigits(stamp, next.tm_mday, 2);
    appendDigits(stamp, next.tm_hour, 2);
    appendDigits(stamp, next.tm_min, 2);
    appendDigits(stamp, next.tm_sec, 2);
    appendDigits(stamp, milliseconds, 3);
    return marlString(stamp);
}

void marlDatabase::prepareInsertText(InsertStatement& insert, const marlString& table,
                                     const std::vector<const ColumnValuePair*>& values) {
    // Rows written with the same columns as the one before reuse its statement text, its
    // prepared statement and the storage of its values.
    bool same = insert.sql.length() > 0 && insert.table.str() == table.str() &&
                insert.columns.size() == values.size();
    for (size_t i = 0; same && i < values.size(); ++i) {
        same = insert.columns[i].str() == values[i]->name.str();
    }
    if (same) {
        return;
    }
    marlString columns =
        L"marluid, lastupdatedate,lastupdatetime,updatedatetime,locationid,isactive,createddate";
    marlString markers = L"?,?,?,?,?,'Y',?";
    insert.columns.clear();
    for (const ColumnValuePair* pair : values) {
        columns += L"," + pair->name;
        markers += L",?";
        insert.columns.push_back(pair->name);
    }
    insert.sql = L"INSERT INTO " + table + L"(" + columns + L") VALUES(" + markers + L")";
    insert.sqlUtf8 = insert.sql.toUtf8();
    insert.table = table;
}

void marlDatabase::bindInsertStamps(SqlParameters& parameters) {
    const std::wstring& stamp = auditStamp();
    makeRowKey(m_scratch, stamp);
    parameters.setText(0, m_scratch.c_str());
    m_scratch.assign(stamp, 0, 8);
    parameters.setText(1, m_scratch.c_str());
    parameters.setText(5, m_scratch.c_str());
    m_scratch.assign(stamp, 8, std::wstring::npos);
    parameters.setText(2, m_scratch.c_str());
    parameters.setText(3, stamp.c_str());
    parameters.setText(4, m_locationId);
}

int marlDatabase::runInsert(InsertStatement& insert, const marlString& table, marlString& outUid,
                            marlString& outNativeId) {
    // Keys of this process never meet another's, but a row brought in from elsewhere may hold
    // the key just made: the row gets a fresh one instead of being refused.
    constexpr int kKeyAttempts = 5;
    for (int attempt = 1; !runStatement(insert.sql, &insert.sqlUtf8, insert.parameters); ++attempt) {
        if (attempt >= kKeyAttempts || !m_duplicateKey || !lastErrorText().contains(L"marluid", false)) {
            return 0;
        }
        bindInsertStamps(insert.parameters);
    }
    outUid = insert.parameters.at(0).text;
    if (getDatabaseType() == kDatabaseKindSqlite) {
        // NativeID is the row id of a SQLite table: no query needed to learn it.
        m_scratch.clear();
        appendDecimal(m_scratch, sqlite3_last_insert_rowid(m_native.getSqliteHandle()));
        outNativeId.assign(m_scratch.c_str());
        return 1;
    }
    SqlParameters key;
    key.addText(outUid);
    ReadOnlyCursor cursor;
    if (runQuery(cursor, L"SELECT NativeID FROM " + table + L" WHERE marluid=?", key) && cursor.moveNext()) {
        outNativeId = cursor.getColumnValueAt(0);
    }
    return 1;
}

int marlDatabase::insertRecord(uint32_t id, const marlString& table,
                               const std::vector<ColumnValuePair>& values, int64_t& outNumber,
                               marlString& outUid, marlString& outNativeId) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr) {
        return 0;
    }
    m_keptValues.clear();
    for (const ColumnValuePair& pair : values) {
        if (!isStandardColumn(pair.name, true)) {
            m_keptValues.push_back(&pair);
        }
    }
    InsertStatement& insert = entry->insert;
    prepareInsertText(insert, table, m_keptValues);
    insert.parameters.truncate(6 + static_cast<int>(m_keptValues.size()));
    bindInsertStamps(insert.parameters);
    int index = 6;
    for (const ColumnValuePair* pair : m_keptValues) {
        bindValue(insert.parameters, index++, entry->columns, *pair);
    }
    outNumber = -1;
    return runInsert(insert, table, outUid, outNativeId);
}

int marlDatabase::insertRow(const marlString& table, const std::vector<ColumnValuePair>& values,
                            marlString& outUid, marlString& outNativeId) {
    std::vector<RecordsetColumn> listed;
    const std::vector<RecordsetColumn>* columns = &columnsOf(table, listed);
    if (columns->empty()) {
        setLastErrorText(L"Table " + table + L" does not contain any columns - Invalid table");
        return -1;
    }
    // Taken after the columns: a changed schema drops every plan.
    DirectInsert& direct = m_directInserts[table.str()];
    // Which value goes to which marker, worked out again only when the names given or the
    // table's columns change: as a recordset's new row takes them, a column the table lacks is
    // dropped, a name given twice keeps its first place and its last value, and the key columns
    // and the stamped ones are the database's own.
    bool same = direct.schemaVersion >= 0 && direct.schemaVersion == m_columnCacheVersion &&
                direct.valueNames.size() == values.size();
    for (size_t i = 0; same && i < values.size(); ++i) {
        same = direct.valueNames[i] == values[i].name.str();
    }
    if (!same) {
        direct.valueNames.clear();
        direct.slots.assign(values.size(), -1);
        direct.numeric.clear();
        direct.anyValue = false;
        m_keptValues.clear();
        for (size_t i = 0; i < values.size(); ++i) {
            const ColumnValuePair& pair = values[i];
            direct.valueNames.push_back(pair.name.str());
            const int column = findCursorColumn(*columns, pair.name);
            if (pair.name.equalsIgnoreCaseChars(L"marluid") || pair.name.equalsIgnoreCaseChars(L"NativeID") ||
                column < 0) {
                continue;
            }
            // A row with no value of the table's own is no row, as with a recordset's new row.
            direct.anyValue = true;
            if (isStandardColumn(pair.name, true)) {
                continue;
            }
            int slot = -1;
            for (size_t k = 0; k < i && slot < 0; ++k) {
                if (direct.slots[k] >= 0 && values[k].name.equalsIgnoreCase(pair.name)) {
                    slot = direct.slots[k];
                }
            }
            if (slot < 0) {
                slot = static_cast<int>(m_keptValues.size());
                m_keptValues.push_back(&pair);
                direct.numeric.push_back((*columns)[static_cast<size_t>(column)].numeric ? 1 : 0);
            }
            direct.slots[i] = slot;
        }
        prepareInsertText(direct.statement, table, m_keptValues);
        // Columns listed afresh (a server's, or a table the cache does not keep) are not known
        // to stay the same.
        direct.schemaVersion = columns == &listed ? -1 : m_columnCacheVersion;
    }
    if (!direct.anyValue) {
        return 0;
    }
    SqlParameters& parameters = direct.statement.parameters;
    parameters.truncate(6 + static_cast<int>(direct.numeric.size()));
    bindInsertStamps(parameters);
    for (size_t i = 0; i < values.size(); ++i) {
        const int slot = direct.slots[i];
        if (slot < 0) {
            continue;
        }
        if (direct.numeric[static_cast<size_t>(slot)]) {
            parameters.setNumber(6 + slot, roundToDecimals(values[i].value.toDouble(-1), 6));
        } else {
            parameters.setText(6 + slot, values[i].value);
        }
    }
    return runInsert(direct.statement, table, outUid, outNativeId);
}

int marlDatabase::updateRecord(uint32_t id, const marlString& table, int64_t /*unused*/,
                               const marlString& uid, const std::vector<ColumnValuePair>& values) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr) {
        return 0;
    }
    const std::wstring stamp = auditStamp();
    marlString sql = L"UPDATE " + table + L" SET lastupdatedate=?,lastupdatetime=?,updatedatetime=?";
    SqlParameters parameters;
    parameters.addText(marlString(stamp.substr(0, 8)));
    parameters.addText(marlString(stamp.substr(8)));
    parameters.addText(marlString(stamp));
    for (const ColumnValuePair& pair : values) {
        if (isStandardColumn(pair.name, false)) {
            continue;
        }
        sql += L"," + pair.name + L"=?";
        bindValue(parameters, parameters.count(), entry->columns, pair);
    }
    sql += L" WHERE marluid= ?";
    parameters.addText(uid);
    return executeStatement(sql, parameters);
}

int marlDatabase::deleteByMarluid(uint32_t /*id*/, const marlString& table, int64_t /*unused*/,
                                  const marlString& uid) {
    SqlParameters parameters;
    parameters.addText(uid);
    return executeStatement(L"DELETE FROM " + table + L" WHERE marluid= ?", parameters);
}

int marlDatabase::deleteRecords(uint32_t id, int64_t firstRow, int64_t rowCount) {
    if (firstRow < 0) {
        return 0;
    }
    if (rowCount <= 0) {
        return 1;
    }
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr) {
        return 0;
    }
    if (entry->lastSql.equalsIgnoreCaseChars(kNewRecordset)) {
        return 1;
    }
    marlString range;
    if (pagesWithOffsetFetch()) {
        range = orderClause(entry) + L" OFFSET " + marlString::fromInt64(firstRow) + L" ROWS FETCH NEXT " +
                marlString::fromInt64(rowCount) + L" ROWS ONLY";
    } else {
        range = L" LIMIT " + marlString::fromInt64(rowCount) + L" OFFSET " + marlString::fromInt64(firstRow);
    }
    marlString sql = L"DELETE FROM " + entry->tableName + L" WHERE marluid IN ( SELECT marluid FROM (" +
                     entry->lastSql + range + L") foo );";
    SqlParameters parameters = entry->lastSqlParameters;
    return executeStatement(sql, parameters);
}

int marlDatabase::recordExists(const marlString& table, const std::vector<marlString>& names,
                               const std::vector<marlString>& values) {
    if (table.isEmpty() || names.empty() || names.size() != values.size()) {
        return 0;
    }
    // Asked before every insert, mostly with the same table and names: the text is made again
    // only when they change.
    ExistsQuery& query = m_existsQuery;
    bool same = query.table.str() == table.str() && query.names.size() == names.size();
    for (size_t i = 0; same && i < names.size(); ++i) {
        same = query.names[i].str() == names[i].str();
    }
    if (!same) {
        marlString sql = L"select * from " + table + L" where ";
        bool namesActive = false;
        for (size_t i = 0; i < names.size(); ++i) {
            if (i > 0) {
                sql += L" AND ";
            }
            sql += names[i] + L"=?";
            if (names[i].equalsIgnoreCaseChars(L"isactive")) {
                namesActive = true;
            }
        }
        if (!namesActive) {
            sql += L" AND " + sqlActiveRow();
        }
        sql += L" AND locationid=?";
        query.table = table;
        query.names = names;
        query.sql = sql;
        query.sqlUtf8 = sql.toUtf8();
    }
    SqlParameters& parameters = query.parameters;
    parameters.truncate(static_cast<int>(names.size()) + 1);
    for (size_t i = 0; i < values.size(); ++i) {
        parameters.setText(static_cast<int>(i), values[i]);
    }
    parameters.setText(static_cast<int>(values.size()), m_locationId);
    if (getDatabaseType() == kDatabaseKindSqlite && m_open) {
        // Only whether a row comes back counts, so the statement is stepped once on its kept
        // preparation, without a cursor describing its columns.
        notify(query.sql, parameters);
        marlString error;
        sqlite3_stmt* statement = m_native.acquireSqliteStatement(query.sqlUtf8, parameters, error, true);
        if (statement == nullptr) {
            return 0;
        }
        const int rc = sqlite3_step(statement);
        m_native.releaseSqliteStatement(statement);
        return rc == SQLITE_ROW ? 1 : 0;
    }
    ReadOnlyCursor cursor;
    return runQuery(cursor, query.sql, parameters) && cursor.moveNext() ? 1 : 0;
}

int marlDatabase::openKeyedRow(uint32_t id, const marlString& table, bool shared,
                               const std::vector<ColumnValuePair>& terms, int64_t& matchCount) {
    matchCount = 0;
    RecordsetEntry* entry = findEntry(id);
    if (getDatabaseType() != kDatabaseKindSqlite || !m_open || entry == nullptr || entry->open) {
        return -1;
    }
    std::wstring key = table.str();
    key += shared ? L"\nS" : L"\nL";
    for (const ColumnValuePair& term : terms) {
        key += L'\n';
        key += term.name.str();
    }
    auto found = m_keyedReads.find(key);
    if (found == m_keyedReads.end()) {
        // The condition a recordset on these terms is opened with, its values bound.
        KeyedRead read;
        marlString where;
        if (shared) {
            where = sqlActiveRow();
            for (size_t i = 0; i < terms.size(); ++i) {
                where += L" AND " + sqlCaseFreeEquals(terms[i].name, marlString(L"?"), getSqlDialect());
                read.parameters.addText(marlString());
                read.sources.push_back(static_cast<int>(i));
            }
        } else {
            std::vector<RecordsetFilter> located;
            located.emplace_back(marlString(L"locationid"), marlString(L"="), m_locationId, 0, 0);
            read.sources.push_back(KeyedRead::kFromLocation);
            bool hasActiveTerm = false;
            for (size_t i = 0; i < terms.size(); ++i) {
                hasActiveTerm = hasActiveTerm || terms[i].name.equalsIgnoreCaseChars(L"isActive");
                if (!terms[i].name.equalsIgnoreCaseChars(L"locationid")) {
                    located.emplace_back(terms[i].name, marlString(L"="), terms[i].value, 0, 0);
                    read.sources.push_back(static_cast<int>(i));
                }
            }
            if (!hasActiveTerm) {
                located.emplace_back(marlString(L"isActive"), marlString(L"<>"), marlString(L"N"), 0, 0);
                read.sources.push_back(KeyedRead::kKept);
            }
            where = buildFilterWhereText(located, read.parameters);
            if (read.parameters.count() != static_cast<int>(read.sources.size())) {
                return -1;
            }
        }
        read.sql = L"SELECT * FROM " + table + L" WHERE " + where;
        found = m_keyedReads.emplace(std::move(key), std::move(read)).first;
    }
    KeyedRead& read = found->second;
    for (size_t i = 0; i < read.sources.size(); ++i) {
        const int source = read.sources[i];
        if (source == KeyedRead::kFromLocation) {
            read.parameters.setText(static_cast<int>(i), m_locationId);
        } else if (source >= 0) {
            read.parameters.setText(static_cast<int>(i), terms[static_cast<size_t>(source)].value);
        }
    }

    ReadOnlyCursor cursor;
    if (!runQuery(cursor, read.sql, read.parameters)) {
        setLastErrorText(cursor.getLastError());
        return -1;
    }
    entry = findEntry(id);
    entry->tableName = table;
    takeSpareRows(entry);
    const std::vector<RecordsetColumn>& columns = cursor.getColumns();
    if (!sameColumnNames(entry->columns, columns)) {
        entry->columns = columns;
    }
    entry->pageRows.resize(1);
    RecordsetRow& row = entry->pageRows.front();
    auto isColumn = [&columns](int index, const wchar_t* name) {
        return index >= 0 && static_cast<size_t>(index) < columns.size() &&
               columns[static_cast<size_t>(index)].name.equalsIgnoreCaseChars(name);
    };
    if (!isColumn(read.orderIndex, L"updatedatetime") || !isColumn(read.nativeIdIndex, L"NativeID")) {
        read.orderIndex = findCursorColumn(columns, marlString(L"updatedatetime"));
        read.nativeIdIndex = findCursorColumn(columns, marlString(L"NativeID"));
    }
    // The order of each row is read before its texts, while SQLite still reports each value's
    // own type; a row's texts only when it comes before the rows read so far.
    SqlParameter bestValue;
    SqlParameter bestNativeId;
    SqlParameter value;
    SqlParameter nativeId;
    bool bestValued = false;
    while (cursor.moveNext()) {
        const bool valued = cursor.getStoredValueAt(read.orderIndex, value);
        cursor.getStoredValueAt(read.nativeIdIndex, nativeId);
        if (++matchCount > 1 && !sortsBefore(valued, value, nativeId, bestValued, bestValue, bestNativeId)) {
            continue;
        }
        std::swap(value, bestValue);
        std::swap(nativeId, bestNativeId);
        bestValued = valued;
        cursor.readRowInto(row.values);
    }
    if (cursor.hasFailed()) {
        setLastErrorText(cursor.getLastError());
        entry->pageRows.clear();
        return -1;
    }
    if (matchCount == 0) {
        entry->pageRows.clear();
    } else {
        const int uidIndex = findCursorColumn(columns, marlString(L"marluid"));
        row.marluid = uidIndex >= 0 ? row.values[static_cast<size_t>(uidIndex)] : marlString();
        row.cacheNumber = 0;
        row.cacheIndex = 0;
        row.markUnchanged();
    }
    entry->open = 1;
    entry->recordCount = matchCount > 0 ? 1 : 0;
    entry->currentRow = 0;
    entry->pageStart = 0;
    entry->orderByColumn = L"updatedatetime";
    entry->ascending = 0;
    entry->lastSql = read.sql;
    entry->lastSqlParameters = read.parameters;
    entry->keysetAllowed = 0;
    entry->lastKey.valid = false;
    return matchCount > 0 ? 1 : 0;
}

int marlDatabase::exportToTextFile(const marlString& filePath) {
    if (!isOpen()) {
        return 0;
    }
    ExportFile file(filePath);
    if (!file.isOpen()) {
        return 0;
    }
    bool complete = true;
    std::vector<marlString> tables;
    getTableNames(tables);
    for (const marlString& table : tables) {
        file.writeLine(L"{Type:Table,TableName:" + table + L"}");
        std::vector<RecordsetColumn> columns;
        getColumns(columns, table);
        if (columns.empty()) {
            continue;
        }
        marlString header = L"{Type:Columns,TableName:" + table;
        marlString select = L"SELECT ";
        for (size_t i = 0; i < columns.size(); ++i) {
            header += L",ColumnName:" + columns[i].name;
            select += (i > 0 ? L"," : L"") + columns[i].name;
        }
        file.writeLine(header + L"}");
        ReadOnlyCursor cursor;
        if (runQuery(cursor, select + L" FROM " + table, SqlParameters())) {
            while (cursor.moveNext()) {
                marlString line = L"{Type:RowValues,TableName:" + table;
                for (size_t i = 0; i < columns.size(); ++i) {
                    line += L"," + columns[i].name + L":" + cursor.getColumnValueAt(static_cast<int>(i));
                }
                file.writeLine(line + L"}");
            }
            if (cursor.hasFailed()) {
                setLastErrorText(cursor.getLastError());
                complete = false;
            }
        } else {
            setLastErrorText(cursor.getLastError());
            complete = false;
        }
        file.writeLine(marlString());
        file.writeLine(marlString());
    }
    // An export cut short by a read error is not reported as done.
    return file.close() && complete ? 1 : 0;
}

int marlDatabase::countRecordsetRows(uint32_t id, int64_t bound) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr || !entry->countPending) {
        return 1;
    }
    // A server that pages with OFFSET ... FETCH takes no bound without an order: it counts all.
    const bool bounded = bound > 0 && bound < INT32_MAX && !pagesWithOffsetFetch();
    const marlString sql = countStatement(entry->tableName, entry->countSql, bounded ? bound : 0);
    const SqlParameters parameters = entry->countParameters;
    ReadOnlyCursor cursor;
    if (!runQuery(cursor, sql, parameters) || !cursor.moveNext()) {
        setLastErrorText(cursor.getLastError());
        return 0;
    }
    entry = findEntry(id);
    if (entry == nullptr) {
        return 0;
    }
    const int64_t counted = cursor.getColumnValueAt(0).toInt64();
    entry->recordCount = counted;
    entry->countPending = bounded && counted >= bound ? 1 : 0;
    return 1;
}
