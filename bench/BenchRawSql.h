// The floor most benchmarks measure against: the statements our code sent, run again on the bare
// SQLite handle with the same bound values, every column of every row read.
#pragma once

#include "BenchSupport.h"
#include "SqlParameters.h"

#include <sqlite3.h>

#include <string>
#include <vector>

struct Statement {
    std::string sql;
    SqlParameters parameters;
};

// Seconds for the whole list; 1e9 when one does not prepare.
inline double rawStatements(sqlite3* db, const std::vector<Statement>& statements) {
    const auto start = std::chrono::steady_clock::now();
    for (const Statement& s : statements) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, s.sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return 1e9;
        for (int i = 0; i < s.parameters.count(); ++i) {
            const SqlParameter& p = s.parameters.at(i);
            if (p.isNumber) {
                sqlite3_bind_double(statement, i + 1, p.number);
            } else {
                const std::string text = p.text.toUtf8();
                sqlite3_bind_text(statement, i + 1, text.c_str(), -1, SQLITE_TRANSIENT);
            }
        }
        volatile const unsigned char* last = nullptr;
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                last = sqlite3_column_text(statement, c);
        (void)last;
        sqlite3_finalize(statement);
    }
    return secondsSince(start);
}
