/*
 * Builds fragments of SQL text whose form depends on the dialect number passed in. Literals, LIKE
 * patterns and identifiers are escaped character by character, while the case-free helpers add a
 * collation on SQLite and otherwise leave case to the column. A pattern from sqlEscapeLike still
 * needs quoting or binding, and must be followed by sqlLikeEscapeClause for the same dialect.
 */
#include "marlSqlText.h"

#include <locale.h>
#include <wctype.h>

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
            // O'Brien becomes 'O''Brien'.
            out += L"''";
        } else if (c == L'\\' && dialect == kMariaDbDialect) {
            // MariaDB by default reads a backslash as an escape, so a single one at the end would
            // swallow the closing quote. Elsewhere doubling would change the value.
            out += L"\\\\";
        } else {
            out += c;
        }
    }
    out += L'\'';
    return marlString(out);
}

// With 50%! the result is 50[%]! on SQL Server and 50!%!! elsewhere; the escape character must
// itself be escaped there.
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

marlString sqlBacktickIdentifier(const marlString& name) {
    std::wstring out = L"`";
    for (wchar_t c : name.str()) {
        out += c;
        if (c == L'`') {
            out += L'`';
        }
    }
    out += L'`';
    return marlString(out);
}

marlString sqlActiveRow(const marlString& table) {
    // A NULL flag counts as active. It needs its own test, because NULL NOT IN (...) is not true
    // and would drop the row.
    const marlString column = table.isEmpty() ? marlString(L"isactive") : table + L".isactive";
    // No function on the column, so that an index on it still serves.
    return L"(" + column + L" IS NULL OR " + column + L" NOT IN ('N','n'))";
}

// The three texts are joined as given, so an operator that is a word must bring its own spaces.
marlString sqlCaseFreeCompare(const marlString& column, const wchar_t* op, const marlString& operand,
                              int dialect) {
    if (dialect == kSqliteDialect) {
        return column + op + operand + L" COLLATE NOCASE";
    }
    return column + op + operand;
}

// SQLite uses an index for a case-free comparison only if the index has the same collation.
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
    // For IN, SQLite takes the collation from the left side, so it goes on the column and not on
    // the operands.
    return (dialect == kSqliteDialect ? column + L" COLLATE NOCASE" : column) + L" IN (" + list + L")";
}

// SQLite's NOCASE folds ASCII letters only, so other letters need each spelling listed: Äö gives
// äö, Äö, äÖ and ÄÖ.
std::vector<marlString> sqlCaseSpellings(const marlString& text, int dialect) {
    std::vector<marlString> spellings{text};
    if (dialect != kSqliteDialect) {
        return spellings;
    }
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (unicode == nullptr) {
        return spellings;
    }
    constexpr size_t kMostSpellings = 8;
    // Each cased letter doubles the list, so it stops at eight; a fourth such letter stays as
    // typed.
    for (size_t i = 0; i < text.str().size() && spellings.size() < kMostSpellings; ++i) {
        const wchar_t c = text.str()[i];
        if (c < 0x80) {
            continue;
        }
        const auto lower = static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), unicode));
        const auto upper = static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), unicode));
        // The size is taken first, so capitals appended in this pass are not processed again.
        const size_t had = spellings.size();
        for (size_t k = 0; k < had; ++k) {
            std::wstring small = spellings[k].str();
            std::wstring capital = small;
            small[i] = lower;
            capital[i] = upper;
            spellings[k] = marlString(small);
            if (capital != small) {
                spellings.emplace_back(capital);
            }
        }
    }
    return spellings;
}
