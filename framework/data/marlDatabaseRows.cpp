// Row operations of the database object: recordset opens and pages, inserts (where every row
// gets its marluid), updates, deletes, existence checks and the text export. Every value is bound.
#include "marlDatabase.h"

#include "DatabaseKinds.h"
#include "ReadOnlyCursor.h"
#include "marlDates.h"

#include <cstdio>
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
void bindValue(SqlParameters& parameters, const std::vector<RecordsetColumn>& columns,
               const ColumnValuePair& pair) {
    for (const RecordsetColumn& column : columns) {
        if (column.name.equalsIgnoreCase(pair.name)) {
            if (column.numeric) {
                parameters.addNumber(roundToDecimals(pair.value.toDouble(-1), 6));
                return;
            }
            break;
        }
    }
    parameters.addText(pair.value);
}

// The date and the time of one clock reading.
void auditStamp(marlString& date, marlString& time) {
    marlString stamp;
    getCurrentTimestampMs(stamp);
    date = stamp.left(8);
    time = stamp.mid(8, -1);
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
    return L" ORDER BY " + entry->orderByColumn + (entry->ascending ? L" ASC" : L" DESC");
}

int marlDatabase::openWithWhere(uint32_t id, const marlString& table, const marlString& whereText,
                                const SqlParameters& parameters, int64_t pageStart, int pageSize) {
    std::vector<RecordsetColumn> columns;
    if (!listColumnsOfTable(table, columns)) {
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
    entry->recordCount = 0;
    entry->tableName = table;
    entry->lastSql = select + from;
    entry->lastSqlParameters = parameters;

    ReadOnlyCursor cursor;
    if (!runQuery(cursor, count, parameters) || !cursor.moveNext()) {
        setLastErrorText(cursor.getLastError());
        return 0;
    }
    entry = findEntry(id);
    entry->recordCount = cursor.getColumnValueAt(0).toInt64();
    cursor.close();
    return openRecordsetPage(id, pageStart, pageSize);
}

int marlDatabase::openRecordset(uint32_t id, const marlString& table, const marlString& whereText,
                                int64_t pageStart, int pageSize) {
    return openWithWhere(id, table, whereText, SqlParameters(), pageStart, pageSize);
}

int marlDatabase::openRecordsetForLocation(uint32_t id, const marlString& table,
                                           const std::vector<RecordsetFilter>& filters,
                                           const marlString& /*orderBy*/, int /*ascending*/,
                                           int64_t pageStart, int pageSize) {
    std::vector<RecordsetFilter> located;
    located.emplace_back(marlString(L"locationid"), marlString(L"="), m_locationId, 0, 0);
    for (const RecordsetFilter& filter : filters) {
        if (!filter.column.equalsIgnoreCaseChars(L"locationid")) {
            located.push_back(filter);
        }
    }
    SqlParameters parameters;
    marlString where = buildFilterWhereText(located, parameters);
    return openWithWhere(id, table, where, parameters, pageStart, pageSize);
}

int marlDatabase::openRecordsetPage(uint32_t id, int64_t pageStart, int pageSize) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr) {
        return 0;
    }
    if (entry->lastSql.equalsIgnoreCaseChars(kNewRecordset)) {
        return 1;
    }
    marlString sql = entry->lastSql + orderClause(entry);
    if (pageStart >= 0 && pageSize >= 1) {
        if (pagesWithOffsetFetch()) {
            sql += L" OFFSET " + marlString::fromInt64(pageStart) + L" ROWS FETCH NEXT " +
                   marlString::fromInt(pageSize) + L" ROWS ONLY";
        } else {
            sql +=
                L" LIMIT " + marlString::fromInt(pageSize) + L" OFFSET " + marlString::fromInt64(pageStart);
        }
    }
    ReadOnlyCursor cursor;
    if (!runQuery(cursor, sql, entry->lastSqlParameters)) {
        setLastErrorText(cursor.getLastError());
        return 0;
    }
    entry = findEntry(id);
    entry->open = 1;
    entry->columns.clear();
    entry->pageRows.clear();
    for (const RecordsetColumn& column : cursor.getColumns()) {
        RecordsetAppendColumn(id, column.name, column.width, column.numeric);
    }
    int columnCount = cursor.getColumnCount();
    while (cursor.moveNext()) {
        std::vector<ColumnValuePair> pairs;
        pairs.reserve(static_cast<size_t>(columnCount));
        for (int i = 0; i < columnCount; ++i) {
            pairs.emplace_back(cursor.getColumns()[static_cast<size_t>(i)].name, cursor.getColumnValueAt(i));
        }
        RecordsetAppendRow(id, cursor.getColumnValue(marlString(L"marluid")), pairs);
    }
    if (cursor.hasFailed()) {
        // A page cut short by an error is no page.
        setLastErrorText(cursor.getLastError());
        entry = findEntry(id);
        entry->pageRows.clear();
        return 0;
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

int marlDatabase::insertRecord(uint32_t id, const marlString& table,
                               const std::vector<ColumnValuePair>& values, int64_t& outNumber,
                               marlString& outUid, marlString& outNativeId) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr) {
        return 0;
    }
    ++m_insertCounter;
    marlString date;
    marlString time;
    auditStamp(date, time);
    marlString uid =
        date + time + marlString::fromInt(static_cast<int32_t>(static_cast<uint32_t>(m_insertCounter)));

    marlString columns =
        L"marluid, lastupdatedate,lastupdatetime,updatedatetime,locationid,isactive,createddate";
    marlString markers = L"?,?,?,?,?,'Y',?";
    SqlParameters parameters;
    parameters.addText(uid);
    parameters.addText(date);
    parameters.addText(time);
    parameters.addText(date + time);
    parameters.addText(m_locationId);
    parameters.addText(date);
    for (const ColumnValuePair& pair : values) {
        if (isStandardColumn(pair.name, true)) {
            continue;
        }
        columns += L"," + pair.name;
        markers += L",?";
        bindValue(parameters, entry->columns, pair);
    }
    if (!executeStatement(L"INSERT INTO " + table + L"(" + columns + L") VALUES(" + markers + L")",
                          parameters)) {
        return 0;
    }
    outNumber = -1;
    outUid = uid;
    SqlParameters key;
    key.addText(uid);
    ReadOnlyCursor cursor;
    if (runQuery(cursor, L"SELECT NativeID FROM " + table + L" WHERE marluid=?", key) && cursor.moveNext()) {
        outNativeId = cursor.getColumnValueAt(0);
    }
    return 1;
}

int marlDatabase::updateRecord(uint32_t id, const marlString& table, int64_t /*unused*/,
                               const marlString& uid, const std::vector<ColumnValuePair>& values) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr) {
        return 0;
    }
    marlString date;
    marlString time;
    auditStamp(date, time);
    marlString sql = L"UPDATE " + table + L" SET lastupdatedate=?,lastupdatetime=?,updatedatetime=?";
    SqlParameters parameters;
    parameters.addText(date);
    parameters.addText(time);
    parameters.addText(date + time);
    for (const ColumnValuePair& pair : values) {
        if (isStandardColumn(pair.name, false)) {
            continue;
        }
        sql += L"," + pair.name + L"=?";
        bindValue(parameters, entry->columns, pair);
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
    marlString sql = L"select * from " + table + L" where ";
    SqlParameters parameters;
    bool namesActive = false;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            sql += L" AND ";
        }
        sql += names[i] + L"=?";
        parameters.addText(values[i]);
        if (names[i].equalsIgnoreCaseChars(L"isactive")) {
            namesActive = true;
        }
    }
    if (!namesActive) {
        sql += L" AND isactive<>'N'";
    }
    sql += L" AND locationid=?";
    parameters.addText(m_locationId);
    ReadOnlyCursor cursor;
    return runQuery(cursor, sql, parameters) && cursor.moveNext() ? 1 : 0;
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
