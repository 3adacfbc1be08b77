// A database object on a fresh SQLite file, with every statement it sends recorded.
#pragma once

#include "DataTestSupport.h"
#include "DatabaseKinds.h"
#include "marlDatabase.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

class SqliteFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        path = dir.file("test.db");
        db.setDatabaseType(kDatabaseKindSqlite);
        ASSERT_EQ(db.open(marlString::fromUtf8(path)), 1);
        db.setStatementObserver(
            [this](const marlString& sql, const SqlParameters&) { statements.push_back(sql.toUtf8()); });
    }

    // A table with the standard columns and the given varchar columns, width 50.
    void makeTable(const std::string& table, const std::vector<std::string>& columns) {
        marlString name = marlString::fromUtf8(table);
        ASSERT_EQ(db.createTable(name), 1);
        for (const std::string& column : columns) {
            ASSERT_EQ(db.addColumn(name, marlString::fromUtf8(column), marlString(L"varchar"), 80, 50, 0, 0,
                                   0, 0, 0, marlString()),
                      1);
        }
    }

    std::string lastError() {
        marlString text;
        db.getLastError(text);
        return text.toUtf8();
    }

    std::vector<std::string> rows(const std::string& query) { return dumpSqliteRows(path, query); }

    bool sent(const std::string& sql) const {
        for (const std::string& s : statements) {
            if (s == sql) {
                return true;
            }
        }
        return false;
    }

    TempDir dir;
    std::string path;
    // Declared before the database: its destructor writes pending rows back and reports them.
    std::vector<std::string> statements;
    marlDatabase db;
};
