// Database kinds and the SQL dialect numbers set with them.
#pragma once

constexpr int kDatabaseKindSqlite = 1001;
constexpr int kDatabaseKindMariaDb = 1002;
constexpr int kDatabaseKindOdbc = 1003;

constexpr int kDialectSqlServer = 1;
constexpr int kDialectMariaDb = 3;
constexpr int kDialectSqlite = 4;
