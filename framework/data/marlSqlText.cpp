#include "marlSqlText.h"

namespace {
// SQLite and MariaDB honour an explicit escape character; SQL Server also has bracket sets,
// so there a wildcard is put in brackets instead (no ESCAPE clause needed).
constexpr wchar_t kLikeEscape = L'!';
constexpr int kSqlServerDialect = 1;
constexpr int kMariaDbDialect = 3;
constexpr int kSqliteDialect = 4;
} // namespace

marlString sqlQuote(const marlString& value, int dialect) {
    std::wstring out;
    out.reserve(value.str().size() + 2);
    out += L'\'';
    for (wchar_t c : value.str()) {
        if (c == L'\'') {
            out += L"''";
        } else if (c == L'\\' && dialect == kMariaDbDialect) {
            out += L"\\\\";
        } else {
            out += c;
        }
    }
    out += L'\'';
    return marlString(out);
}

marlString sqlEscapeLike(const marlString& value, int dialect) {
    std::wstring out;
    out.reserve(value.str().size());
    for (wchar_t c : value.str()) {
        if (dialect == kSqlServerDialect) {
            if (c == L'%' || c == L'_' || c == L'[') {
                out += L'[';
                out += c;
                out += L']';
            } else {
                out += c;
            }
        } else {
            if (c == L'%' || c == L'_' || c == kLikeEscape) {
                out += kLikeEscape;
            }
            out += c;
        }
    }
    return marlString(out);
}

marlString sqlLikeEscapeClause(int dialect) {
    if (dialect == kSqlServerDialect) {
        return marlString();
    }
    return marlString(L" ESCAPE '!'");
}

marlString sqlBracketIdentifier(const marlString& name) {
    std::wstring out = L"[";
    for (wchar_t c : name.str()) {
        out += c;
        if (c == L']') {
            out += L']';
        }
    }
    out += L']';
    return marlString(out);
}

marlString sqlActiveRow(const marlString& table) {
    const marlString column = table.isEmpty() ? marlString(L"isactive") : table + L".isactive";
    // No function on the column, so that an index on it still serves.
    return L"(" + column + L" IS NULL OR " + column + L" NOT IN ('N','n'))";
}

marlString sqlCaseFreeCompare(const marlString& column, const wchar_t* op, const marlString& operand,
                              int dialect) {
    if (dialect == kSqliteDialect) {
        return column + op + operand + L" COLLATE NOCASE";
    }
    return column + op + operand;
}

marlString sqlCaseFreeIndexColumn(const marlString& column, int dialect) {
    if (dialect == kSqliteDialect) {
        return column + L" COLLATE NOCASE";
    }
    return column;
}

marlString sqlCaseFreeIn(const marlString& column, const std::vector<marlString>& operands, int dialect) {
    marlString list;
    for (const marlString& operand : operands) {
        list += (list.isEmpty() ? L"" : L", ") + operand;
    }
    return (dialect == kSqliteDialect ? column + L" COLLATE NOCASE" : column) + L" IN (" + list + L")";
}
