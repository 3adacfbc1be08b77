// Sub-selects shared by the reports over settled sales: sums of sale lines, order return lines or
// stand-alone returns, of the current location and the given dates, optionally grouped.
#pragma once

#include "SettledSalesSql.h"

#include <utility>
#include <vector>

namespace reportsql {

using Sums = std::vector<std::pair<marlString, marlString>>; // expression, result name

enum class LineKind { Sale, OrderReturn };

// "(SELECT [group AS groupName, ]SUM(expression) AS name ... [GROUP BY group]) AS alias"; the lines
// of settled orders dated by their own lastupdatedate.
marlString lineSums(const SqlQueryContext& q, LineKind kind, const marlString& start, const marlString& end,
                    const marlString& group, const marlString& groupName, const Sums& sums,
                    const wchar_t* alias);
// The sale lines and the order return lines in one pass over the lines: saleSums over the sale
// lines and returnSums over the return lines, each sum as its own kind alone would give it. With
// a group and groupsWithSales, only the groups that have a sale line.
marlString saleAndReturnLineSums(const SqlQueryContext& q, const marlString& start, const marlString& end,
                                 const marlString& group, const marlString& groupName, const Sums& saleSums,
                                 const Sums& returnSums, const wchar_t* alias, bool groupsWithSales = false);
// The same over the stand-alone returns.
marlString returnsSums(const SqlQueryContext& q, const marlString& start, const marlString& end,
                       const marlString& group, const marlString& groupName, const Sums& sums,
                       const wchar_t* alias);
// "COALESCE(alias.column,0)"
marlString figure(const wchar_t* alias, const wchar_t* column);
// "ROUND(expression,2) AS name"
marlString shown(const marlString& expression, const wchar_t* name);

} // namespace reportsql
