/*
 * Gives each test a SQLite file that is reached in two ways: through the application's
 * marlDatabase, which the records use, and through short-lived connections that query and execute
 * open on the same file. The separate connections see committed data, so they report what is
 * stored rather than what a record or an open transaction holds. SetUp registers the settings path
 * and the database with application-wide objects, and TearDown withdraws both. Forced read
 * failures work in two steps: an observer sets m_failing before a statement runs, and SQLite's
 * progress handler reads it while the statement runs.
 */
#include "RecordTestDatabase.h"

#include <algorithm>
#include <cwctype>

#include <sqlite3.h>

#include "CashierShiftRecord.h"
#include "DatabaseKinds.h"
#include "EmployeePermissionsRecord.h"
#include "SqlParameters.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlInstallation.h"

namespace {

class Connection {
public:
    explicit Connection(const std::string& path) {
        // SQLITE_OPEN_CREATE is left out, so a missing file fails the test instead of quietly
        // becoming a new, empty database.
        if (sqlite3_open_v2(path.c_str(), &m_handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path;
    }
    // Also right after a failed open: SQLite usually hands out a handle even then, and closing a
    // null one does nothing.
    ~Connection() { sqlite3_close(m_handle); }
    // A copy would close the same handle a second time.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    sqlite3* get() const { return m_handle; }

private:
    sqlite3* m_handle = nullptr;
};

} // namespace

std::string narrow(const marlString& text) {
    return text.toUtf8();
}

void startShiftOf(const marlString& employeeId) {
    CashierShiftRecord shift;
    shift.EmployeeID = employeeId;
    shift.IsCheckedOut = false;
    marlString error;
    EXPECT_EQ(1, shift.save(error)) << narrow(error);
}

void grantRefundRight(const marlString& employeeId) {
    EmployeePermissionsRecord rights;
    rights.EmployeeID = employeeId;
    rights.EditRefunds = true;
    marlString error;
    EXPECT_EQ(1, rights.save(error)) << narrow(error);
    invalidateUserRights();
}

std::string cipherOf(const wchar_t* plain) {
    marlString text(plain);
    return encryptText(text).toUtf8();
}

void RecordDatabaseTest::SetUp() {
    marlInstallation& installation = marlInstallation::getInstance();
    installation.setSettingsPath(marlString::fromUtf8(m_home.path("ToviSalon.ini")));
    ASSERT_TRUE(installation.ensureDefaults());
    m_database = std::make_unique<marlDatabase>();
    m_database->setDatabaseType(kDatabaseKindSqlite);
    ASSERT_EQ(1, m_database->open(marlString::fromUtf8(databasePath())));
    // The records are saved and loaded without being given a database, so they reach this one
    // through the application. It gets a plain pointer; m_database stays the owner.
    marlApplication::getInstance().setDatabase(m_database.get(), nullptr);
}

void RecordDatabaseTest::TearDown() {
    // Comes first, while the database still exists, because the observer and the progress handler
    // both hold a pointer to this test.
    letReadsRun();
    // The application must let go of its pointer before the reset below destroys the database.
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
    m_database.reset();
    // The installation is a single object that outlives the test, so it must not keep a path into
    // this test's temporary home.
    marlInstallation::getInstance().setSettingsPath(marlString());
}

std::vector<std::vector<std::string>> RecordDatabaseTest::query(const std::string& sql) const {
    std::vector<std::vector<std::string>> rows;
    Connection connection(databasePath());
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection.get(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(connection.get());
        return rows;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const unsigned char* text = sqlite3_column_text(statement, i);
            // SQLite returns a null pointer for NULL, from which a std::string must not be built.
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "<null>");
        }
        rows.push_back(row);
    }
    // Must come before the connection's destructor, since sqlite3_close refuses to close while a
    // statement is open. The early return above needs no such call: a failed prepare leaves the
    // statement null.
    sqlite3_finalize(statement);
    return rows;
}

std::string RecordDatabaseTest::queryValue(const std::string& sql) const {
    const auto rows = query(sql);
    return rows.empty() || rows[0].empty() ? std::string("<none>") : rows[0][0];
}

int RecordDatabaseTest::countRows(const std::string& table) const {
    return std::stoi(queryValue("SELECT count(*) FROM " + table));
}

void RecordDatabaseTest::execute(const std::string& sql) const {
    Connection connection(databasePath());
    char* message = nullptr;
    if (sqlite3_exec(connection.get(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
        ADD_FAILURE() << sql << ": " << (message ? message : "");
    // SQLite allocates the message, so it has to be freed by SQLite; a null one is accepted.
    sqlite3_free(message);
}

namespace {

std::wstring upper(const std::wstring& text) {
    std::wstring out = text;
    std::transform(out.begin(), out.end(), out.begin(), [](wchar_t c) { return std::towupper(c); });
    return out;
}

// A query (not a write) that names the table after a FROM or a JOIN.
bool readsTable(const std::wstring& sql, const std::wstring& table) {
    // A query, or a write whose sub-select reads the table (a total counted where it is stored).
    if (sql.find(L"SELECT") == std::wstring::npos)
        return false;
    // Expects both texts in upper case and one blank on each side of the keyword.
    for (const wchar_t* keyword : {L" FROM ", L" JOIN "}) {
        const std::wstring head = keyword + table;
        for (size_t at = sql.find(head); at != std::wstring::npos; at = sql.find(head, at + 1)) {
            const size_t end = at + head.size();
            // The name must end here. For the table CUSTOMER, " FROM CUSTOMER WHERE" counts, while
            // in " FROM CUSTOMERNOTE" an N follows, so the search goes on behind it.
            if (end == sql.size() || !(std::iswalnum(sql[end]) || sql[end] == L'_'))
                return true;
        }
    }
    return false;
}

} // namespace

int RecordDatabaseTest::interruptWhileFailing(void* test) {
    // A result other than 0 makes SQLite stop the running statement with an interrupt error.
    return static_cast<RecordDatabaseTest*>(test)->m_failing ? 1 : 0;
}

void RecordDatabaseTest::failReadsOf(const std::string& table, const std::string& value) {
    const std::wstring name = upper(marlString::fromUtf8(table).str());
    const std::wstring key = upper(marlString::fromUtf8(value).str());
    // Each statement is looked at before it runs; the progress handler stops it while it runs.
    m_database->setStatementObserver([this, name, key](const marlString& sql, const SqlParameters& values) {
        const std::wstring text = upper(sql.str());
        // The value can reach a statement in two ways: quoted in its text, or bound as a
        // parameter, which the loop below looks for. Numeric parameters are passed over.
        bool forKey = text.find(L"'" + key + L"'") != std::wstring::npos;
        for (int i = 0; i < values.count() && !forKey; ++i)
            forKey = !values.at(i).isNumber && upper(values.at(i).text.str()) == key;
        // Set anew for each statement, so a failing read does not make the next statement fail
        // too.
        m_failing = forKey && readsTable(text, name);
    });
    // With an interval of 1 the handler is called at about every step of SQLite's virtual machine,
    // so even a very short read is caught.
    sqlite3_progress_handler(static_cast<sqlite3*>(m_database->getNativeHandle()), 1, interruptWhileFailing,
                             this);
}

void RecordDatabaseTest::letReadsRun() {
    m_failing = false;
    // TearDown also runs when SetUp stopped early, possibly before the database was created.
    if (!m_database)
        return;
    m_database->setStatementObserver(nullptr);
    if (m_database->getNativeHandle() != nullptr)
        sqlite3_progress_handler(static_cast<sqlite3*>(m_database->getNativeHandle()), 0, nullptr, nullptr);
}
