/*
 * Produces the airtime payment and repair reports. One shared builder composes the SELECT for
 * either table, and each report function pairs that SQL with a column layout and hands both to
 * describeReport. The column names in a layout must match the aliases its query gives, so a column
 * shown in a report has to be added in both places.
 */
#include "CellularReports.h"

#include "ReportLayout.h"
#include "SettledSalesSql.h"

namespace {

// The shown columns of the table's rows of the location, newest entry first.
marlString entriesSql(const wchar_t* table, const std::vector<const wchar_t*>& columns,
                      const marlString& start, const marlString& end, const marlString& customerId) {
    // Table and column names go straight into the SQL, so callers pass fixed literals; the
    // location, the dates and the customer go through the query context.
    const SqlQueryContext q;
    const marlString t(table);
    marlString sql = L"SELECT ";
    // The alias is the bare column name that the layouts use: the first airtime column becomes
    // AirtimePayment.EntryDate AS EntryDate.
    for (size_t i = 0; i < columns.size(); ++i)
        sql += (i > 0 ? L", " : L"") + t + L"." + columns[i] + L" AS " + columns[i];
    // No AND is written between the conditions here, so within and equalTo have to bring their
    // own. NativeID settles the order of rows that share an EntryDate.
    return sql + L" FROM " + t + L" WHERE " + q.atLocation(t) + q.within(t + L".EntryDate", start, end) +
           q.equalTo(t + L".CustomerID", customerId) + L" ORDER BY " + t + L".EntryDate DESC, " + t +
           L".NativeID DESC";
}

} // namespace

marlString buildAirtimePaymentsSql(const marlString& start, const marlString& end,
                                   const marlString& customerId) {
    return entriesSql(L"AirtimePayment",
                      {L"EntryDate", L"IMEI", L"Telephone", L"Description", L"PaymentAmount"}, start, end,
                      customerId);
}

marlString buildRepairsSql(const marlString& start, const marlString& end, const marlString& customerId) {
    return entriesSql(
        L"RepairOrder",
        {L"EntryDate", L"IMEI", L"Telephone", L"RepairStatus", L"ReturnedToOwner", L"ReturnedToOwnerDate"},
        start, end, customerId);
}

void buildAirtimePaymentsReport(marlReportViewer& viewer, const marlString& start, const marlString& end,
                                const marlString& customerId) {
    ReportLayout layout;
    layout.title = L"AIRTIME PAYMENTS REPORT";
    layout.columns = {{L"Entry Date", L"EntryDate", 1, AlignCentre, ReportDate, 0, 0},
                      {L"IMEI", L"IMEI", 2, AlignLeft, ReportText, 0, 0},
                      {L"Telephone", L"Telephone", 2, AlignLeft, ReportText, 0, 0},
                      {L"Description", L"Description", 3, AlignLeft, ReportText, 0, 0},
                      {L"Amount", L"PaymentAmount", 1, AlignRight, ReportAmount, 0, 0}};
    describeReport(viewer, layout, start, end, buildAirtimePaymentsSql(start, end, customerId));
}

void buildRepairsReport(marlReportViewer& viewer, const marlString& start, const marlString& end,
                        const marlString& customerId) {
    ReportLayout layout;
    layout.title = L"REPAIRS REPORT";
    // The captions may differ from the columns: Status shows RepairStatus, and Returned Date shows
    // ReturnedToOwnerDate.
    layout.columns = {
        {L"Entry Date", L"EntryDate", 1, AlignCentre, ReportDate, 0, 0},
        {L"IMEI", L"IMEI", 2, AlignLeft, ReportText, 0, 0},
        {L"Telephone", L"Telephone", 2, AlignLeft, ReportText, 0, 0},
        {L"Status", L"RepairStatus", 1, AlignLeft, ReportText, 0, 0},
        {L"Returned to Owner", L"ReturnedToOwner", 1, AlignRight, ReportFlag, 0, 0, AlignCentre},
        {L"Returned Date", L"ReturnedToOwnerDate", 1, AlignRight, ReportDate, 0, 0, AlignCentre}};
    describeReport(viewer, layout, start, end, buildRepairsSql(start, end, customerId));
}
