// Schema operations of the database object: tables with the standard columns, added columns,
// indexes, new databases and the two listings.
#include "marlDatabase.h"

#include "DatabaseKinds.h"
#include "ODBCConnection.h"
#include "ReadOnlyCursor.h"
#include "marlSqlText.h"

namespace {

// A MariaDB or MySQL server reached through ODBC speaks neither SQL Server's identity columns nor
// its national types; it gets its own forms of the same schema.
bool reachesMariaDbServer(marlDatabase& db) {
    const ODBCConnection* odbc = db.getNativeConnection()->getOdbcConnection();
    // The null test comes before isMariaDbServer, so an object of the ODBC kind that has no ODBC
    // connection counts as not MariaDB and gets the other forms.
    return db.getDatabaseType() == kDatabaseKindOdbc && odbc != nullptr && odbc->isMariaDbServer();
}

// decimal(30,2) would keep two decimals of a weighed quantity (0.125 kg) or a rate (8.875 %) on a
// server, where a SQLite file keeps every one the program writes (six): the server's decimal
// columns keep six, with the 28 digits before the point they had.
constexpr const wchar_t* kServerDecimalType = L"decimal(34,6)";
// Must equal the second number in kServerDecimalType. widenServerDecimals picks columns whose
// scale is below it, so a higher value here would make it alter the same columns on every call.
constexpr int kServerDecimalScale = 6;

} // namespace

// Builds the text only; the callers run it. ownColumns is put straight behind the last standard
// column, so it must be empty or begin with a comma: ", Name varchar(40)" gives "... CreatedDate
// VARCHAR(10), Name varchar(40))".
marlString marlDatabase::createTableStatement(const marlString& table, const marlString& ownColumns) {
    const bool mariaDb = reachesMariaDbServer(*this);
    // The dialect alone does not settle the form, because an ODBC connection may lead to a MariaDB
    // server; that answer wins over the SQL Server dialect.
    bool sqlServer = getSqlDialect() == kDialectSqlServer && !mariaDb;
    const wchar_t* t = sqlServer ? L"NCHAR" : L"VARCHAR";
    // SQLite accepts AUTOINCREMENT only on a column typed exactly INTEGER PRIMARY KEY, so that
    // wording has to stay as it is.
    const wchar_t* key = sqlServer ? L"INT IDENTITY(1,1)"
                         : mariaDb ? L"INT AUTO_INCREMENT PRIMARY KEY"
                                   : L"INTEGER PRIMARY KEY AUTOINCREMENT";
    marlString sql;
    // The arguments fill the placeholders by position: the table, the key form, then the text type
    // once for each of the seven text columns. Another text column needs one more t.
    sql.format(L"CREATE TABLE %s(NativeID %s NOT NULL,marluid %s(40), lastupdatedate %s(20), "
               L"lastupdatetime %s(20),updatedatetime %s(17), locationid %s(20), isactive %s(1), "
               L"CreatedDate %s(10)",
               table.c_str(), key, t, t, t, t, t, t, t);
    sql += ownColumns + L")";
    if (mariaDb) {
        // Every text column of the table then holds any character.
        sql += L" DEFAULT CHARSET=utf8mb4";
    }
    return sql;
}

// Turns a type word into the column type for the connected database. The empty string means "no
// such column type" and covers unknown words as well as a varchar whose width is zero or negative.
// For decimal the width is ignored. So varchar with 40 becomes NVARCHAR(40) on SQL Server and
// varchar(40) elsewhere.
marlString marlDatabase::columnTypeText(const marlString& typeWord, int width) {
    marlString type;
    if (typeWord.equalsIgnoreCaseChars(L"decimal")) {
        type = reachesMariaDbServer(*this) ? kServerDecimalType : L"decimal(30,2)";
    } else if (typeWord.equalsIgnoreCaseChars(L"varchar") && width > 0) {
        type.format(L"%s(%d)",
                    getSqlDialect() == kDialectSqlServer && !reachesMariaDbServer(*this) ? L"NVARCHAR"
                                                                                         : L"varchar",
                    width);
    }
    return type;
}

// Returns 1 once the table is made. The results of the index calls are not looked at, so 1 says
// nothing about the indexes.
int marlDatabase::createTable(const marlString& table) {
    if (!isOpen() || getDatabaseType() == kDatabaseKindMariaDb) {
        return 0;
    }
    if (!executeDdl(createTableStatement(table, marlString()))) {
        return 0;
    }
    createIndex(table, marlString(L"marluid"), 1);
    createIndex(table, marlString(L"lastupdatedate"), 0);
    createDefaultOrderIndex(table);
    return 1;
}

// Returns 1 only when this call made the table. A return of 0 covers a closed database and a
// refused statement, but also a table that was already there, even if its decimals have just been
// widened.
int marlDatabase::createTableWithColumns(const marlString& table,
                                         const std::vector<ColumnDefinition>& columns) {
    if (!isOpen() || getDatabaseType() == kDatabaseKindMariaDb) {
        return 0;
    }
    // SQLite refuses to make a table that exists; a server's refusal may count as success, so
    // there the table is looked for first.
    std::vector<RecordsetColumn> existing;
    // getColumns hands back the vector it filled, so a table counts as existing when at least one
    // column is listed for it.
    if (getDatabaseType() != kDatabaseKindSqlite && !getColumns(existing, table).empty()) {
        widenServerDecimals(table, columns);
        return 0;
    }
    marlString ownColumns;
    // Each column brings its own leading comma, as createTableStatement expects. A column whose
    // type word gives no type is left out without failing the whole table.
    for (const ColumnDefinition& column : columns) {
        const marlString type = columnTypeText(column.typeWord, column.width);
        if (!type.isEmpty()) {
            ownColumns += L", " + column.name + L" " + type;
        }
    }
    if (!executeDdl(createTableStatement(table, ownColumns))) {
        return 0;
    }
    createIndex(table, marlString(L"marluid"), 1);
    createIndex(table, marlString(L"lastupdatedate"), 0);
    createDefaultOrderIndex(table);
    return 1;
}

// Brings decimal columns of an existing table up to kServerDecimalType. It touches only columns
// that are in the caller's list and that the server reports with too small a scale. A
// decimal(30,2) column has scale 2, below 6, and is changed; on the next call its scale is 6, the
// query no longer returns it and no statement is sent.
void marlDatabase::widenServerDecimals(const marlString& table,
                                       const std::vector<ColumnDefinition>& columns) {
    if (!reachesMariaDbServer(*this)) {
        return;
    }
    std::vector<marlString> narrow;
    {
        // The block ends the cursor's life before ALTER TABLE is sent through the same database
        // object.
        ReadOnlyCursor cursor;
        SqlParameters parameters;
        // The parameters are bound in the order of the question marks: first the table name, then
        // the scale.
        parameters.addText(table);
        parameters.addNumber(kServerDecimalScale);
        if (!runQuery(cursor,
                      marlString(L"SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE "
                                 L"TABLE_SCHEMA=DATABASE() AND TABLE_NAME=? AND DATA_TYPE='decimal' AND "
                                 L"NUMERIC_SCALE<?"),
                      parameters)) {
            return;
        }
        while (cursor.moveNext()) {
            narrow.push_back(cursor.getColumnValueAt(0));
        }
    }
    // One statement for the table: the server copies its rows once, every one of them kept.
    marlString changes;
    for (const ColumnDefinition& column : columns) {
        if (!column.typeWord.equalsIgnoreCaseChars(L"decimal")) {
            continue;
        }
        for (const marlString& name : narrow) {
            // The two spellings may differ in case; the statement uses the one the server
            // reported.
            if (name.equalsIgnoreCase(column.name)) {
                // MODIFY restates a column's whole definition. The columns createTableWithColumns
                // adds carry just a name and a type, so the type is enough here. Two matches give
                // "ALTER TABLE Items MODIFY Qty decimal(34,6), MODIFY Rate decimal(34,6)".
                changes += marlString(changes.isEmpty() ? L" " : L", ") + L"MODIFY " + name + L" " +
                           kServerDecimalType;
            }
        }
    }
    if (!changes.isEmpty()) {
        executeDdl(L"ALTER TABLE " + table + changes);
    }
}

// Only table, column, typeWord and width have an effect. There is no look for a column of that
// name first, so the result for a duplicate is whatever executeDdl makes of the database's answer.
int marlDatabase::addColumn(const marlString& table, const marlString& column, const marlString& typeWord,
                            int /*unused1*/, int width, int /*unused2*/, int /*unused3*/, int /*unused4*/,
                            int /*unused5*/, int /*unused6*/, const marlString& /*unusedText*/) {
    if (!isOpen()) {
        return 0;
    }
    const marlString type = columnTypeText(typeWord, width);
    if (type.isEmpty()) {
        return 0;
    }
    marlString sql;
    sql.format(L"ALTER TABLE %s add %s %s", table.c_str(), column.c_str(), type.c_str());
    return executeDdl(sql);
}

// The index name is built from table and column, as in Items_marluid. The unique flag is not part
// of it, so a plain and a unique index on the same column would claim the same name.
int marlDatabase::createIndex(const marlString& table, const marlString& column, int unique) {
    if (!isOpen() || table.isEmpty() || column.isEmpty()) {
        return 0;
    }
    marlString name = table + L"_" + column;
    marlString sql = L"CREATE" + marlString(unique ? L" UNIQUE INDEX " : L" INDEX ") + name + L" ON " +
                     table + L"(" + column + L")";
    return executeDdl(sql);
}

// Indexes updatedatetime with NativeID behind it, which gives rows with the same time a fixed
// order. Unlike createIndex, the statement checks for the index itself, so it can be repeated on a
// table that has it.
int marlDatabase::createDefaultOrderIndex(const marlString& table) {
    if (!isOpen() || table.isEmpty()) {
        return 0;
    }
    // This is also the name createIndex would give an index on updatedatetime alone; if that one
    // exists, the check finds the name and the two-column index is not made.
    const marlString name = table + L"_updatedatetime";
    const marlString columns = L" ON " + table + L"(updatedatetime, NativeID)";
    // SQL Server has no CREATE INDEX IF NOT EXISTS, so the catalog is asked instead. Its index
    // names are unique only within a table, which is why the table's object id is compared too.
    if (getSqlDialect() == kDialectSqlServer && !reachesMariaDbServer(*this)) {
        return executeDdl(L"IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = " +
                          sqlQuote(name, kDialectSqlServer) + L" AND object_id = OBJECT_ID(" +
                          sqlQuote(table, kDialectSqlServer) + L")) CREATE INDEX " + name + columns);
    }
    return executeDdl(L"CREATE INDEX IF NOT EXISTS " + name + columns);
}

// Takes one of three routes by database kind: SQLite opens the file, the MariaDB kind has its own
// method, and ODBC goes on only with the SQL Server dialect. The port matters only to the MariaDB
// route, and windowsAuthentication only to the SQL Server one.
int marlDatabase::createDatabase(const marlString& databaseName, const marlString& provider,
                                 const marlString& server, int port, const marlString& userName,
                                 const marlString& password, int windowsAuthentication) {
    if (databaseName.isEmpty()) {
        return 0;
    }
    // The name is stored before anything is tried, so it stays set when a later step fails.
    m_databaseName = databaseName;
    if (getDatabaseType() == kDatabaseKindSqlite) {
        return openSqliteFile(databaseName) ? 1 : 0;
    }
    if (getDatabaseType() == kDatabaseKindMariaDb) {
        return createMariaDbDatabase(databaseName, provider, server, port, userName, password);
    }
    if (getDatabaseType() != kDatabaseKindOdbc || getSqlDialect() != kDialectSqlServer) {
        return 0;
    }
    // The new database cannot be connected to before it exists, so the connection starts in
    // master.
    marlString text = buildConnectionText(provider, server, marlString(L"master"), userName, password,
                                          windowsAuthentication);
    ODBCConnection* odbc = m_native.getOdbcConnection();
    if (!odbc->connect(text)) {
        marlString error;
        odbc->getLastError(error);
        setLastErrorText(error);
        return 0;
    }
    followServerLikeEscapes();
    m_open = 1;
    marlString name = sqlBracketIdentifier(databaseName);
    // The order matters. USE must follow CREATE DATABASE, and the user and role calls below act on
    // the current database, so they must come after USE.
    std::vector<marlString> statements = {
        marlString(L"USE master;"),
        L"CREATE DATABASE " + name,
        L"USE " + name,
    };
    // Without a login password no login is set up. The login has to exist before it is granted
    // access, and the user before it joins a role. The procedures are called without EXEC, which
    // SQL Server allows only at the start of a batch, so each needs a statement of its own.
    if (!m_serverLoginPassword.isEmpty()) {
        statements.push_back(L"sp_addlogin 'marluser' , " +
                             sqlQuote(m_serverLoginPassword, kDialectSqlServer) + L";");
        statements.emplace_back(L"sp_grantdbaccess 'marluser' , 'marluser';");
        statements.emplace_back(L"sp_addrolemember 'db_owner', 'marluser';");
        statements.push_back(L"sp_defaultdb 'marluser' , " + sqlQuote(databaseName, kDialectSqlServer) +
                             L";");
    }
    for (const marlString& statement : statements) {
        // An existing database or login does not stop the rest.
        executeDdl(statement);
    }
    // USE has moved the connection by now, so this works in the new database. The 1 returned below
    // means the server was reached, not that each statement succeeded.
    ensureProfileTables();
    return 1;
}

// Makes the database over a short-lived connection and closes it again, so a return of 1 does not
// leave the database open, unlike the SQL Server route in createDatabase.
int marlDatabase::createMariaDbDatabase(const marlString& databaseName, const marlString& provider,
                                        const marlString& server, int port, const marlString& userName,
                                        const marlString& password) {
    ODBCConnection* odbc = m_native.getOdbcConnection();
    // The empty first argument leaves the database name out, since the server may not have that
    // database yet.
    if (!odbc->connect(mariaDbConnectionText(marlString(), provider, server, port, userName, password))) {
        keepServerError(server, password);
        return 0;
    }
    // A database that is there already is left as it is; a new one holds any character, as the
    // tables made in it do.
    const bool made = odbc->execute(L"CREATE DATABASE IF NOT EXISTS " + sqlBacktickIdentifier(databaseName) +
                                    L" CHARACTER SET utf8mb4");
    // The error is kept before disconnect, while the connection that reported it is still up.
    if (!made) {
        keepServerError(server, password);
    }
    odbc->disconnect();
    return made ? 1 : 0;
}

// Returns the caller's own vector, cleared first. An empty list may mean no tables, a closed
// database, a failed query or a kind with no listing here.
std::vector<marlString>& marlDatabase::getTableNames(std::vector<marlString>& out) {
    out.clear();
    if (!isOpen()) {
        return out;
    }
    if (getDatabaseType() == kDatabaseKindSqlite) {
        ReadOnlyCursor cursor;
        // A search index and the tables that hold it are the engine's, not the program's tables.
        if (!runQuery(
                cursor,
                marlString(L"SELECT name FROM sqlite_master WHERE type='table' AND name NOT IN (SELECT "
                           L"name FROM pragma_table_list WHERE type IN ('virtual', 'shadow')) ORDER BY name"),
                SqlParameters())) {
            return out;
        }
        while (cursor.moveNext()) {
            marlString name = cursor.getColumnValueAt(0);
            if (!name.isEmpty()) {
                out.push_back(name);
            }
        }
        return out;
    }
    if (getDatabaseType() == kDatabaseKindOdbc) {
        m_native.getOdbcConnection()->getTableNames(out);
    }
    return out;
}

namespace {

// Splits at blanks, tabs, commas and parentheses. "A(Name varchar(40), Qty decimal(30,2))" gives
// A, Name, varchar, 40, Qty, decimal, 30, 2. Runs of separators yield no empty tokens, which
// columnWidthFromTokens needs because it counts positions. Line breaks and quote marks stay inside
// the tokens.
std::vector<marlString> createTextTokens(const marlString& createTableText) {
    std::vector<marlString> tokens;
    std::wstring current;
    for (wchar_t c : createTableText.str()) {
        if (c == L' ' || c == L'\t' || c == L',' || c == L'(' || c == L')') {
            if (!current.empty()) {
                tokens.emplace_back(current);
                current.clear();
            }
        } else {
            current += c;
        }
    }
    if (!current.empty()) {
        tokens.emplace_back(current);
    }
    return tokens;
}

// The number two tokens after the column's last mention ("Name varchar(40)"), or 100.
int columnWidthFromTokens(const std::vector<marlString>& tokens, const marlString& column) {
    // The search runs backwards so that a table named like its column is not taken for it. The
    // decrement inside the condition lets the unsigned index reach 0 and skips the loop for an
    // empty list.
    for (size_t i = tokens.size(); i-- > 0;) {
        if (!tokens[i].equalsIgnoreCase(column)) {
            continue;
        }
        // "Qty decimal(30,2)" gives 30. For a last column "Note text" there is no second token
        // behind the name, so it gets 100.
        if (i + 2 < tokens.size()) {
            int width = tokens[i + 2].toInt();
            if (width >= 1) {
                return width;
            }
        }
        return 100;
    }
    return 100;
}

} // namespace

// Splits the text anew for a single column; columnsOf splits once and asks for each column.
int marlDatabase::parseColumnWidth(const marlString& createTableText, const marlString& column) {
    return columnWidthFromTokens(createTextTokens(createTableText), column);
}

std::vector<RecordsetColumn>& marlDatabase::getColumns(std::vector<RecordsetColumn>& out,
                                                       const marlString& table) {
    const std::vector<RecordsetColumn>& columns = columnsOf(table, out);
    // columnsOf may return its cache entry instead of out. Copying it gives the caller a list to
    // keep or change without touching the cache.
    if (&columns != &out) {
        out = columns;
    }
    return out;
}

// Callers must read the returned reference, not out: on a cache hit out stays empty. A reference
// into the cache holds only until a later call finds another schema version and clears it.
const std::vector<RecordsetColumn>& marlDatabase::columnsOf(const marlString& table,
                                                            std::vector<RecordsetColumn>& out) {
    out.clear();
    if (!isOpen()) {
        return out;
    }
    if (getDatabaseType() == kDatabaseKindSqlite) {
        if (m_observer) {
            notify(marlString(L"PRAGMA schema_version"), SqlParameters());
        }
        const int64_t version = m_native.sqliteSchemaVersion();
        // SQLite changes this number whenever the schema changes, so tables made or altered
        // through another connection are noticed too. All tables are dropped from the cache at
        // once, together with m_directInserts.
        if (version != m_columnCacheVersion) {
            m_columnCache.clear();
            m_directInserts.clear();
            m_columnCacheVersion = version;
        }
        // SQLite ignores case in table names, so differently cased spellings share one entry.
        marlString key = table;
        key.toLower();
        // With a negative version the cache is neither read here nor filled below.
        if (version >= 0) {
            const auto kept = m_columnCache.find(key.str());
            if (kept != m_columnCache.end()) {
                return kept->second;
            }
        }
        marlString createText;
        {
            ReadOnlyCursor cursor;
            SqlParameters parameters;
            parameters.addText(table);
            // Index rows in sqlite_master carry the same tbl_name, so the type condition is needed
            // to get the table's own text. If no row comes back, the text stays empty and the
            // widths become 100.
            if (runQuery(cursor,
                         marlString(L"SELECT sql FROM sqlite_master WHERE tbl_name = ? AND type = 'table'"),
                         parameters) &&
                cursor.moveNext()) {
                createText = cursor.getColumnValueAt(0);
            }
        }
        // Split once: every recordset open lists its table's columns.
        const std::vector<marlString> tokens = createTextTokens(createText);
        ReadOnlyCursor cursor;
        if (!runQuery(cursor, L"PRAGMA table_info(" + sqlQuote(table, getSqlDialect()) + L")",
                      SqlParameters())) {
            return out;
        }
        while (cursor.moveNext()) {
            RecordsetColumn column;
            column.name = cursor.getColumnValue(marlString(L"name"));
            column.typeName = cursor.getColumnValue(marlString(L"type"));
            column.nullable =
                cursor.getColumnValue(marlString(L"notnull")).equalsIgnoreCaseChars(L"0") ? 1 : 0;
            // pk holds the column's place in the primary key, counted from 1, and 0 for a column
            // outside it.
            column.primaryKey = cursor.getColumnValue(marlString(L"pk")).equalsIgnoreCaseChars(L"1") ? 1 : 0;
            column.numeric = isNumericColumnType(column.typeName) ? 1 : 0;
            column.width = columnWidthFromTokens(tokens, column.name);
            out.push_back(column);
        }
        // An empty list is not kept, so a table that does not exist is looked up again next time.
        if (version >= 0 && !out.empty())
            m_columnCache[key.str()] = out;
        return out;
    }
    if (getDatabaseType() == kDatabaseKindOdbc) {
        // Columns read over ODBC are not put into m_columnCache; the schema version that guards it
        // is SQLite's.
        for (const OdbcColumnInfo& info : m_native.getOdbcConnection()->getColumns(table)) {
            out.push_back(describedColumn(info.name, info.typeName, info.columnSize));
        }
    }
    return out;
}
