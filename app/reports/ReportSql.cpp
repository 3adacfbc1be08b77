/*
 * Writes pieces of SQL for larger report queries: bracketed sub-selects that sum settled order
 * lines or Returns rows, each under an alias. sumsSelect opens the bracket and the caller must
 * close it, through grouped or by hand. figure and shown write the outer expressions that read and
 * name such sums.
 */
#include "ReportSql.h"

namespace reportsql {

namespace {

// An empty group gives one total row. Otherwise group G named g with the sum Total named t gives
// "(SELECT G AS g, SUM(Total) AS t". Without a group, sums must not be empty, or nothing is
// selected.
marlString sumsSelect(const marlString& group, const marlString& groupName, const Sums& sums) {
    marlString text = L"(SELECT ";
    if (!group.isEmpty())
        text += group + L" AS " + groupName + L", ";
    for (size_t i = 0; i < sums.size(); ++i)
        text += (i > 0 ? L", SUM(" : L"SUM(") + sums[i].first + L") AS " + sums[i].second;
    return text;
}

marlString grouped(const marlString& group, const wchar_t* alias) {
    return (group.isEmpty() ? marlString() : L" GROUP BY " + group) + L") AS " + alias;
}

} // namespace

marlString lineSums(const SqlQueryContext& q, LineKind kind, const marlString& start, const marlString& end,
                    const marlString& group, const marlString& groupName, const Sums& sums,
                    const wchar_t* alias) {
    return sumsSelect(group, groupName, sums) + settledsql::settledLinesFrom() + L" AND " +
           q.atLocation(L"OrderDetail") +
           (kind == LineKind::Sale ? settledsql::saleLine() : settledsql::returnLine()) +
           q.within(L"OrderDetail.lastupdatedate", start, end) + grouped(group, alias);
}

// Reads the lines once for both kinds, where two lineSums would read them twice. The sale names
// and return names end up in one select list, so they must differ.
marlString saleAndReturnLineSums(const SqlQueryContext& q, const marlString& start, const marlString& end,
                                 const marlString& group, const marlString& groupName, const Sums& saleSums,
                                 const Sums& returnSums, const wchar_t* alias, bool groupsWithSales) {
    // A line of the other kind adds NULL, which SUM skips: each sum is that of its kind's lines.
    const marlString isReturn = settledsql::returnLineTest();
    // A return test that comes out as NULL takes the ELSE branch, so such a line is summed as a
    // sale.
    Sums sums;
    for (const auto& [expression, name] : saleSums)
        sums.emplace_back(L"CASE WHEN " + isReturn + L" THEN NULL ELSE " + expression + L" END", name);
    for (const auto& [expression, name] : returnSums)
        sums.emplace_back(L"CASE WHEN " + isReturn + L" THEN " + expression + L" END", name);
    marlString text = sumsSelect(group, groupName, sums) + settledsql::settledLinesFrom() + L" AND " +
                      q.atLocation(L"OrderDetail") + q.within(L"OrderDetail.lastupdatedate", start, end);
    if (!group.isEmpty()) {
        text += L" GROUP BY " + group;
        // Drops groups that have returns only: no sale and two returns count 0. With the flag off
        // such a group stays, and its sale sums are NULL.
        if (groupsWithSales)
            text += L" HAVING COUNT(CASE WHEN " + isReturn + L" THEN NULL ELSE 1 END)>0";
    }
    return text + L") AS " + alias;
}

marlString returnsSums(const SqlQueryContext& q, const marlString& start, const marlString& end,
                       const marlString& group, const marlString& groupName, const Sums& sums,
                       const wchar_t* alias) {
    return sumsSelect(group, groupName, sums) + L" FROM Returns WHERE " + q.atLocation(L"Returns") +
           q.within(L"Returns.lastupdatedate", start, end) + grouped(group, alias);
}

// A SUM that met no values is NULL, and one NULL would make a whole calculation NULL, so the
// column is wrapped before use.
marlString figure(const wchar_t* alias, const wchar_t* column) {
    return settledsql::zeroIfNull(marlString(alias) + L"." + column);
}

marlString shown(const marlString& expression, const wchar_t* name) {
    return settledsql::rounded(expression) + L" AS " + name;
}

} // namespace reportsql
