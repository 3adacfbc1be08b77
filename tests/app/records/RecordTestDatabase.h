// A test's own installation and SQLite database: the settings file (with its stored-value key)
// and the database file live in a fresh temporary home, and the database is the application's
// for the length of the test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TempHome.h"
#include "marlDatabase.h"
#include "marlString.h"

class RecordDatabaseTest : public TempHomeTest {
protected:
    void SetUp() override;
    void TearDown() override;

    marlDatabase& db() { return *m_database; }
    std::string databasePath() const { return m_home.path("records.db"); }

    // Rows of a query run on a separate connection to the file, every value as text
    // (NULL as "<null>").
    std::vector<std::vector<std::string>> query(const std::string& sql) const;
    std::string queryValue(const std::string& sql) const;
    int countRows(const std::string& table) const;
    // A statement run on the separate connection (to plant rows the records did not write).
    void execute(const std::string& sql) const;
    // From now on every query of the records' database that reads the table for the value (bound
    // to it, or quoted in its text) fails as it runs ("interrupted"), as a read that the database
    // cut off would fail; every other statement runs as before. letReadsRun undoes it.
    void failReadsOf(const std::string& table, const std::string& value);
    void letReadsRun();
    std::unique_ptr<marlDatabase> m_database;

private:
    static int interruptWhileFailing(void* test);
    bool m_failing = false; // the statement running is one to fail
};

std::string narrow(const marlString& text);
// Starts a shift of the employee in the application's database, as money handed back needs one
// open; fails the test when the save does.
void startShiftOf(const marlString& employeeId);
// Gives the employee the refund right, which money handed back takes, in the application's
// database (its table defined).
void grantRefundRight(const marlString& employeeId);
// The stored cipher form of a plain text under the test installation's key.
std::string cipherOf(const wchar_t* plain);
