// The floor most benchmarks measure against: the statements our code sent, run again on the bare
// SQLite handle with the same bound values, every column of every row read.
#pragma once

#include "BenchSupport.h"
#include "SqlParameters.h"

#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

struct Statement {
    std::string sql;
    SqlParameters parameters;
};

// Binds the statement's values, steps it to its end and reads every column of every row.
inline void bindAndStep(sqlite3_stmt* statement, const SqlParameters& parameters) {
    for (int i = 0; i < parameters.count(); ++i) {
        const SqlParameter& p = parameters.at(i);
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
}

// Seconds for the whole list; 1e9 when one does not prepare.
inline double rawStatements(sqlite3* db, const std::vector<Statement>& statements) {
    const auto start = std::chrono::steady_clock::now();
    for (const Statement& s : statements) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, s.sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return 1e9;
        bindAndStep(statement, s.parameters);
        sqlite3_finalize(statement);
    }
    return secondsSince(start);
}

// The same with each distinct text prepared once and reset between uses, as a program that keeps
// its statements would run a long list of repeated ones.
inline double rawStatementsPreparedOnce(sqlite3* db, const std::vector<Statement>& statements) {
    const auto start = std::chrono::steady_clock::now();
    std::map<std::string, sqlite3_stmt*> prepared;
    bool ok = true;
    for (const Statement& s : statements) {
        sqlite3_stmt*& statement = prepared[s.sql];
        if (statement == nullptr &&
            sqlite3_prepare_v2(db, s.sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            ok = false;
            break;
        }
        bindAndStep(statement, s.parameters);
        sqlite3_reset(statement);
    }
    for (auto& entry : prepared)
        sqlite3_finalize(entry.second);
    return ok ? secondsSince(start) : 1e9;
}
