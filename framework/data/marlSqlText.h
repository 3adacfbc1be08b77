// The one place where a value becomes part of SQL text. The row operations bind their values
// (SqlParameters); callers that compose their own clauses quote values here.
#pragma once

#include "marlString.h"

#include <vector>

// A string literal: the value between single quotes, every single quote doubled. Dialect 3
// (MariaDB) also treats the backslash as an escape, so it is doubled there too. A MariaDB server
// reached through ODBC (dialect 1) runs with NO_BACKSLASH_ESCAPES, so dialect 1's form holds there.
marlString sqlQuote(const marlString& value, int dialect);

// A LIKE operand that matches the value literally: its wildcards are escaped for the dialect.
// The result has no quotes; bind it, or quote it with sqlQuote, and follow the LIKE operand with
// sqlLikeEscapeClause(dialect). Pass IDatabase::getLikeDialect(), which follows the server reached.
marlString sqlEscapeLike(const marlString& value, int dialect);
// The spellings of a searched text that SQLite's LIKE, which ignores the case of ASCII letters
// only, needs so that a search finds "École" for "é" as the trigram index does: each of its first
// letters outside ASCII in small and in capital form (at most 8 spellings). The text alone on
// other dialects, whose collations ignore case for every letter.
std::vector<marlString> sqlCaseSpellings(const marlString& text, int dialect);
marlString sqlLikeEscapeClause(int dialect);

// A SQL Server identifier in brackets, a closing bracket doubled.
marlString sqlBracketIdentifier(const marlString& name);
// A MariaDB identifier in backticks, a backtick doubled.
marlString sqlBacktickIdentifier(const marlString& name);

// The one rule of which rows are active: a row whose isactive is not 'N' in either letter case,
// a row without the flag included. Given a table (or alias) name, its column is meant.
// "(t.isactive IS NULL OR t.isactive NOT IN ('N','n'))"
marlString sqlActiveRow(const marlString& table = marlString());

// A key or identity compared without regard to letter case (`op` is "=" or "<>"), in the form
// the dialect's index serves: on SQLite the NOCASE collation, which an index on
// sqlCaseFreeIndexColumn answers; on a server the column's own case-insensitive collation, with
// no function on the column, which a plain index answers.
marlString sqlCaseFreeCompare(const marlString& column, const wchar_t* op, const marlString& operand,
                              int dialect);
inline marlString sqlCaseFreeEquals(const marlString& column, const marlString& operand, int dialect) {
    return sqlCaseFreeCompare(column, L"=", operand, dialect);
}
// The column equal to any of the operands, compared as sqlCaseFreeCompare does. (An OR of
// case-free equalities is not the same on SQLite: it may be turned into a list compared exactly.)
marlString sqlCaseFreeIn(const marlString& column, const std::vector<marlString>& operands, int dialect);
// The column of an index that serves sqlCaseFreeCompare on the dialect.
marlString sqlCaseFreeIndexColumn(const marlString& column, int dialect);
