/*
 * Builds the statements and layouts of the two tax reports. Each statement joins two subqueries,
 * orderlines for the sales with the returns on their lines and standalone for the returns booked
 * on their own, and netTaxes subtracts the second and third figures from the first. The aliases
 * tie the pieces together: the sums name the columns that netTaxes reads, and its results carry
 * the names the layout shows.
 */
#include "TaxReports.h"

#include "ReportLayout.h"
#include "ReportSql.h"

using namespace reportsql;

namespace {

// Pairs each tax expression with its alias, such as SalesTax1Amount for the prefix Sales. The
// inner parentheses make a marlString first, since two plain wide literals cannot be added.
Sums lineTaxSums(const wchar_t* prefix) {
    Sums sums;
    for (int n = 1; n <= 3; ++n)
        sums.emplace_back(settledsql::lineTax(n), prefix + (L"Tax" + marlString::fromLong(n) + L"Amount"));
    return sums;
}

Sums returnsTaxSums() {
    Sums sums;
    for (int n = 1; n <= 3; ++n)
        sums.emplace_back(settledsql::returnedTax(n), L"ReturnsTax" + marlString::fromLong(n) + L"Amount");
    return sums;
}

// Sales tax of 12.00 with 2.00 returned on order lines and 1.50 returned separately gives 8.50.
marlString netTaxes() {
    marlString text;
    for (int n = 1; n <= 3; ++n) {
        const marlString tax = L"Tax" + marlString::fromLong(n) + L"Amount";
        text += (n > 1 ? L", " : L"") + shown(figure(L"orderlines", (L"Sales" + tax).c_str()) + L"-" +
                                                  figure(L"orderlines", (L"OrderReturns" + tax).c_str()) +
                                                  L"-" + figure(L"standalone", (L"Returns" + tax).c_str()),
                                              tax.c_str());
    }
    return text;
}

// The daily form adds the date column and switches on the sum flag of the tax columns, so it must
// be paired with the statement that selects TaxDate.
ReportLayout taxLayout(const wchar_t* title, bool daily) {
    ReportLayout layout;
    layout.title = title;
    const int sum = daily ? 1 : 0;
    if (daily)
        layout.columns.push_back({L"Date", L"TaxDate", 2, AlignCentre, ReportDate, 0, 0});
    layout.columns.push_back({L"Tax 1 Amount", L"Tax1Amount", 2, AlignCentre, ReportAmount, sum, 0});
    layout.columns.push_back({L"Tax 2 Amount", L"Tax2Amount", 2, AlignCentre, ReportAmount, sum, 0});
    layout.columns.push_back({L"Tax 3 Amount", L"Tax3Amount", 2, AlignCentre, ReportAmount, sum, 0});
    return layout;
}

} // namespace

// With no day to group by, each side is one row of totals, so the cross join pairs them without
// multiplying anything.
marlString buildTaxSummarySql(const marlString& start, const marlString& end) {
    const SqlQueryContext q;
    return L"SELECT " + netTaxes() + L" FROM " +
           saleAndReturnLineSums(q, start, end, marlString(), marlString(), lineTaxSums(L"Sales"),
                                 lineTaxSums(L"OrderReturns"), L"orderlines") +
           L" CROSS JOIN " +
           returnsSums(q, start, end, marlString(), marlString(), returnsTaxSums(), L"standalone");
}

// Both sides are grouped by day before they are joined, so a day's returns are subtracted once.
// The left join keeps the days that have sales but no separate returns.
marlString buildTaxDetailsSql(const marlString& start, const marlString& end) {
    const SqlQueryContext q;
    const marlString day(L"OrderDetail.lastupdatedate");
    // The days of sales only: a day of returns alone has no line.
    return L"SELECT orderlines.TaxDate AS TaxDate, " + netTaxes() + L" FROM " +
           saleAndReturnLineSums(q, start, end, day, L"TaxDate", lineTaxSums(L"Sales"),
                                 lineTaxSums(L"OrderReturns"), L"orderlines", true) +
           L" LEFT OUTER JOIN " +
           returnsSums(q, start, end, L"Returns.lastupdatedate", L"TaxDate", returnsTaxSums(),
                       L"standalone") +
           L" ON standalone.TaxDate=orderlines.TaxDate ORDER BY orderlines.TaxDate";
}

void buildTaxSummaryReport(marlReportViewer& viewer, const marlString& start, const marlString& end) {
    describeReport(viewer, taxLayout(L"TAX SUMMARY REPORT", false), start, end,
                   buildTaxSummarySql(start, end));
}

void buildTaxDetailsReport(marlReportViewer& viewer, const marlString& start, const marlString& end) {
    describeReport(viewer, taxLayout(L"TAX DETAILS REPORT", true), start, end,
                   buildTaxDetailsSql(start, end));
}
