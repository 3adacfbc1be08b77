// The schema builder on a fresh SQLite file and again over the built one, against the same DDL
// statements run by sqlite3_exec in one transaction; prints the times and how many times slower
// the builder is. Goal: a build in under one second.
#include "DatabaseKinds.h"
#include "SchemaBuilder.h"
#include "marlApplication.h"
#include "marlDatabase.h"

#include "BenchSupport.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const int kRounds = benchSize(5, 1);

// Works on a copy, so the caller's order survives the sort. Five values give the one at index 2;
// an even count gives the upper of the two middle ones, so {1, 2, 3, 4} gives 3. At least one
// value is needed.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Compares as many leading characters as each word has, in any case: "create table t" is cut to
// "create" and matches. With a blank in front it would not.
bool isSchemaStatement(const marlString& sql) {
    for (const wchar_t* head : {L"CREATE", L"ALTER"}) {
        if (sql.left(static_cast<int>(std::wcslen(head))).equalsIgnoreCaseChars(head))
            return true;
    }
    return false;
}

struct Round {
    double builderFresh = 0;
    double builderAgain = 0;
    double rawFresh = 0;
    double rawAgain = 0;
    size_t statements = 0;
};

// The builder on the application's database, as the program's own rebuild runs it; the DDL it
// sends is collected for the raw run.
bool runBuilder(const std::string& folder, Round& round, std::vector<std::string>& ddl) {
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindSqlite);
    if (!db.open(marlString::fromUtf8(folder + "/schema.db")))
        return false;
    marlApplication::getInstance().setDatabase(&db, nullptr);
    // Set after the open, so that statements sent by the open stay out of the list. Those with
    // bound values are left out, since the raw run executes plain text and has nothing to bind.
    db.setStatementObserver([&ddl](const marlString& sql, const SqlParameters& parameters) {
        if (parameters.isEmpty() && isSchemaStatement(sql))
            ddl.push_back(sql.toUtf8());
    });
    auto start = std::chrono::steady_clock::now();
    const int fresh = createAllTables(&db);
    round.builderFresh = secondsSince(start);
    // Removed before the second build, or any DDL sent by it would join the list that stands for
    // one build.
    db.setStatementObserver(nullptr);
    start = std::chrono::steady_clock::now();
    const int again = createAllTables(&db);
    round.builderAgain = secondsSince(start);
    // The application was given the address of this local database, so it is cleared before db
    // goes out of scope.
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
    round.statements = ddl.size();
    return fresh == 1 && again == 1;
}

// One transaction means one commit for the whole list. A statement refused because its table
// exists leaves the transaction open, so the loop goes on and COMMIT still ends it.
double runRaw(sqlite3* db, const std::vector<std::string>& ddl) {
    const auto start = std::chrono::steady_clock::now();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const std::string& statement : ddl)
        sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr); // "already exists" is expected again
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return secondsSince(start);
}

bool runRound(Round& round) {
    BenchTempFolder dir("tovi-schema-bench");
    if (dir.path.empty())
        return false;
    std::vector<std::string> ddl;
    // The builder has to go first: its run fills ddl, which the raw run then executes on a file of
    // its own.
    if (!runBuilder(dir.path, round, ddl))
        return false;
    sqlite3* raw = nullptr;
    if (sqlite3_open((dir.path + "/raw.db").c_str(), &raw) != SQLITE_OK) {
        sqlite3_close(raw);
        return false;
    }
    round.rawFresh = runRaw(raw, ddl);
    round.rawAgain = runRaw(raw, ddl);
    sqlite3_close(raw);
    return true;
}

} // namespace

int main() {
    std::vector<Round> rounds(kRounds);
    for (Round& round : rounds) {
        if (!runRound(round)) {
            std::fprintf(stderr, "schema_bench: the schema could not be built\n");
            return 1;
        }
    }
    // Each figure gets its own median, so the four printed times may come from different rounds.
    auto pick = [&rounds](double Round::*field) {
        std::vector<double> values;
        for (const Round& round : rounds)
            values.push_back(round.*field);
        return median(values);
    };
    const double builderFresh = pick(&Round::builderFresh);
    const double builderAgain = pick(&Round::builderAgain);
    const double rawFresh = pick(&Round::rawFresh);
    const double rawAgain = pick(&Round::rawAgain);
    std::printf("schema statements: %zu\n", rounds[0].statements);
    std::printf("createAllTables fresh file seconds (goal under 1): %.4f\n", builderFresh);
    std::printf("createAllTables over a built file seconds (goal under 1): %.4f\n", builderAgain);
    std::printf("raw sqlite3_exec fresh file seconds: %.4f\n", rawFresh);
    std::printf("raw sqlite3_exec over a built file seconds: %.4f\n", rawAgain);
    std::printf("createAllTables / raw, fresh file: %.2f\n", builderFresh / rawFresh);
    std::printf("createAllTables / raw, over a built file: %.2f\n", builderAgain / rawAgain);
    // Both medians must be below one second for exit code 0; exactly 1.0 gives 1, as a failed
    // build does.
    return builderFresh < 1.0 && builderAgain < 1.0 ? 0 : 1;
}
