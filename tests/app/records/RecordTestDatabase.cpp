#include "RecordTestDatabase.h"

#include <sqlite3.h>

#include "DatabaseKinds.h"
#include "marlApplication.h"
#include "marlInstallation.h"

namespace {

class Connection {
public:
    explicit Connection(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &m_handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path;
    }
    ~Connection() { sqlite3_close(m_handle); }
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
    marlApplication::getInstance().setDatabase(m_database.get(), nullptr);
}

void RecordDatabaseTest::TearDown() {
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
    m_database.reset();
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
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "<null>");
        }
        rows.push_back(row);
    }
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
    sqlite3_free(message);
}
