/*
 * Builds the commission, gratuity, payroll, expenses and labor reports. All but the labor report
 * pair an SQL text with a ReportLayout and give both to describeReport, so the column names in a
 * layout must be result names of its query. The two commission forms share their text pieces and
 * so count the same lines. For labor, computeLaborLines reads the clock rows itself and adds up
 * minutes per employee, and printLaborReport sends the totals straight to the line printer.
 */
#include "StaffReports.h"

#include "BusinessQueries.h"
#include "EmployeeRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "ReportLayout.h"
#include "SettledSalesSql.h"
#include "SqlParameters.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlFont.h"
#include "marlLinePrinter.h"
#include "marlMessageBox.h"

using settledsql::zeroIfNull;

namespace {

// A line's value after its line discount, times its commission rate. 100.0: whole numbers are
// stored as integers, and integers divide as integers.
marlString lineCommission() {
    // Two units at 50 with a discount rate of 10 and a commission rate of 5 earn
    // (100-100*10/100.0)*5/100.0, which is 4.5. A NULL field counts as 0, so a line without a
    // commission rate earns nothing.
    const marlString value =
        zeroIfNull(L"OrderDetail.OrderQuantity") + L"*" + zeroIfNull(L"OrderDetail.UnitPrice");
    return L"((" + value + L")-(" + value + L"*" + zeroIfNull(L"OrderDetail.DiscountRate") + L"/100.0))*" +
           zeroIfNull(L"OrderDetail.CommissionRate") + L"/100.0";
}

// The commissioned lines: sale lines of settled orders of this location within the dates.
marlString countedLines(const SqlQueryContext& q, const marlString& start, const marlString& end,
                        const marlString& employeeId) {
    // Begins with AND, so it has to follow a WHERE condition, here kIsSettled.
    return L" AND " + q.atLocation(L"OrderDetail") + settledsql::saleLine() +
           q.within(L"OrderDetail.lastupdatedate", start, end) +
           q.equalTo(L"OrderDetail.EmployeeID", employeeId);
}

const wchar_t* const kSettledOrder =
    L" LEFT OUTER JOIN OrderHeader ON OrderDetail.OrderID=OrderHeader.marluid";
// A line whose order is not found has a NULL status after the outer join and fails this test, so
// it is not counted. UPPER accepts the stored status in any letter case.
const wchar_t* const kIsSettled = L" WHERE UPPER(OrderHeader.OrderStatus)='SETTLED'";

const marlColor kWhite(255, 255, 255);
const marlColor kBlack(0, 0, 0);

} // namespace

void buildCommissionsSql(marlString& sql, int summary, const marlString& start, const marlString& end,
                         const marlString& employeeId) {
    const SqlQueryContext q;
    // 0 gives one row per sale line, any other value the totals per employee. Only the first form
    // has quantity, price and rate, and only the second has PaidCommissionAmount and Balance, so
    // the value must suit the layout used.
    if (summary == 0) {
        // Each line is rounded here, whereas the summary rounds the sum: three lines of 0.333 show
        // 0.33 each in this form and 1.00 in the other.
        sql = L"SELECT OrderDetail.EmployeeID AS EmployeeID, Employee.FirstName AS FirstName, "
              L"Employee.LastName AS "
              L"LastName, OrderDetail.OrderQuantity AS OrderQuantity, OrderDetail.UnitPrice AS UnitPrice, "
              L"OrderDetail.CommissionRate AS CommissionRate, ROUND(" +
              lineCommission() + L",2) AS CommissionAmount FROM OrderDetail" + kSettledOrder +
              L" LEFT OUTER JOIN Employee ON OrderDetail.EmployeeID=Employee.marluid" + kIsSettled +
              countedLines(q, start, end, employeeId) + L" ORDER BY Employee.LastName, Employee.FirstName";
        return;
    }
    // An employee without earnings or payments gets NULL from the outer joins, which counts as 0.
    // Earned 120 and paid 50 give a balance of 70; more paid than earned gives a negative one.
    const marlString earned = L"COALESCE(earned.Amount,0)";
    const marlString paid = L"COALESCE(paid.Amount,0)";
    // Lines and payments are summed per employee before they are joined. Joined row by row, two
    // lines and three payments would make six rows and both sums would come out too high. Payments
    // are selected by PaymentDate, lines by lastupdatedate.
    sql =
        L"SELECT earned.EmployeeID AS EmployeeID, Employee.FirstName AS FirstName, Employee.LastName AS "
        L"LastName, ROUND(" +
        earned + L",2) AS CommissionAmount, ROUND(" + paid + L",2) AS PaidCommissionAmount, ROUND(" + earned +
        L"-" + paid +
        L",2) AS Balance FROM Employee LEFT OUTER JOIN (SELECT OrderDetail.EmployeeID AS "
        L"EmployeeID, SUM(" +
        lineCommission() + L") AS Amount FROM OrderDetail" + kSettledOrder + kIsSettled +
        countedLines(q, start, end, employeeId) +
        L" GROUP BY OrderDetail.EmployeeID) AS earned ON earned.EmployeeID=Employee.marluid LEFT OUTER JOIN "
        L"(SELECT CommissionsPayment.PaidByEmployeeID AS EmployeeID, "
        L"SUM(COALESCE(CommissionsPayment.PaymentAmount,0)) AS Amount FROM CommissionsPayment WHERE " +
        q.atLocation(L"CommissionsPayment") + q.within(L"CommissionsPayment.PaymentDate", start, end) +
        q.equalTo(L"CommissionsPayment.PaidByEmployeeID", employeeId) +
        L" GROUP BY CommissionsPayment.PaidByEmployeeID) AS paid ON paid.EmployeeID=Employee.marluid ORDER "
        L"BY "
        L"Employee.LastName, Employee.FirstName";
}

// Selected by the day the money went out, which is the day the report shows: the day of the last
// save would move a corrected expense into another period.
marlString buildExpensesReportSql(const marlString& start, const marlString& end, const marlString& payeeId) {
    const SqlQueryContext q;
    return L"SELECT * FROM Expense WHERE " + q.atLocation(L"Expense") +
           q.within(L"Expense.PaymentDate", start, end) + q.equalTo(L"Expense.PaidToID", payeeId) +
           L" ORDER BY Expense.lastupdatedate DESC";
}

void buildCommissionsReport(marlReportViewer& viewer, int summary, const marlString& start,
                            const marlString& end) {
    ReportLayout layout;
    layout.title = L"COMMISSIONS REPORT";
    // The paid and balance columns need a summary other than 0.
    layout.columns = {{L"First Name", L"FirstName", 2, AlignLeft, ReportText, 0, 0},
                      {L"Last Name", L"LastName", 2, AlignLeft, ReportText, 0, 0},
                      {L"Commission", L"CommissionAmount", 2, AlignRight, ReportAmount, 1, 1},
                      {L"Paid Commission", L"PaidCommissionAmount", 2, AlignRight, ReportAmount, 1, 1},
                      {L"Balance", L"Balance", 2, AlignRight, ReportAmount, 1, 1}};
    marlString sql;
    buildCommissionsSql(sql, summary, start, end, marlString());
    describeReport(viewer, layout, start, end, sql);
}

void buildCommissionsDetailReport(marlReportViewer& viewer, int summary, const marlString& start,
                                  const marlString& end, const marlString& employeeId) {
    ReportLayout layout;
    layout.title = L"COMMISSIONS DETAILED REPORT BY EMPLOYEE";
    layout.dated = false;
    layout.recordAlignment = AlignCentre;
    EmployeeRecord employee;
    // The name line is an extra: with no employee given, or none found, the report still runs
    // without it.
    if (!employeeId.isEmpty() && employee.loadByUid(employeeId)) {
        layout.recordLines = {L"Employee Name: " + employee.FirstName + L" " + employee.LastName};
    }
    // Quantity, price and rate come from the line-by-line form of the query, so summary must be 0
    // for this layout.
    layout.columns = {{L"Quantity Sold", L"OrderQuantity", 2, AlignRight, ReportQuantity, 0, 0},
                      {L"Unit Price", L"UnitPrice", 2, AlignRight, ReportAmount, 0, 0},
                      {L"Commission Rate", L"CommissionRate", 2, AlignRight, ReportAmount, 0, 0},
                      {L"Commission Amount", L"CommissionAmount", 2, AlignRight, ReportAmount, 1, 1}};
    marlString sql;
    buildCommissionsSql(sql, summary, start, end, employeeId);
    describeReport(viewer, layout, start, end, sql);
}

void buildGratuityReport(marlReportViewer& viewer, const marlString& start, const marlString& end) {
    ReportLayout layout;
    layout.title = L"GRATUITY REPORT";
    layout.dated = false;
    layout.columns = {{L"First Name", L"FirstName", 2, AlignLeft, ReportText, 0, 0},
                      {L"Last Name", L"LastName", 2, AlignLeft, ReportText, 0, 0},
                      {L"Amount", L"Amount", 1, AlignRight, ReportAmount, 0, 0}};
    describeReport(viewer, layout, start, end, buildGratuityReportSql(start, end));
}

void buildPayrollReport(marlReportViewer& viewer, const marlString& start, const marlString& end,
                        const marlString& employeeId) {
    ReportLayout layout;
    layout.title = L"PAYROLL REPORT";
    layout.leftTitle = true;
    // These names have to be among the result names of buildPayrollReportSql.
    layout.columns = {{L"First Name", L"FirstName", 2, AlignLeft, ReportText, 0, 0},
                      {L"Last Name", L"LastName", 2, AlignLeft, ReportText, 0, 0},
                      {L"Gross Pay", L"PayrollGrossPay", 1, AlignRight, ReportAmount, 1, 1},
                      {L"Deductions", L"PayrollDeductionsAmount", 1, AlignRight, ReportAmount, 1, 1},
                      {L"Net Pay", L"PayrollNetPay", 1, AlignRight, ReportAmount, 1, 1}};
    describeReport(viewer, layout, start, end, buildPayrollReportSql(start, end, employeeId));
}

void buildExpensesReport(marlReportViewer& viewer, const marlString& start, const marlString& end,
                         const marlString& payeeId) {
    ReportLayout layout;
    layout.title = L"PAID-OUTS/EXPENSES REPORT";
    // The query selects whole Expense rows, so these names are columns of the table itself.
    layout.columns = {{L"Date", L"PaymentDate", 1, AlignCentre, ReportDate, 0, 0},
                      {L"Paid To", L"PaidToName", 3, AlignLeft, ReportText, 0, 0},
                      {L"Description", L"Description", 3, AlignLeft, ReportText, 0, 0},
                      {L"Amount", L"PaymentAmount", 1, AlignRight, ReportAmount, 0, 0}};
    describeReport(viewer, layout, start, end, buildExpensesReportSql(start, end, payeeId));
}

// Adds up worked minutes per employee in one pass. The rows of an employee must arrive together,
// as a change of employee closes the line being built; one who came back later would get a second
// line. After false, lines may already hold some employees and must not be used.
bool computeLaborLines(const marlString& start, const marlString& end, std::vector<LaborLine>& lines,
                       marlString& error) {
    lines.clear();
    const marlString sql = buildLaborReportSql(start, end);
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor, sql, SqlParameters())) {
        // If the cursor has no message of its own, the text names the query, so error is not left
        // blank.
        error = cursor.getLastError().isEmpty() ? L"Error executing " + sql : cursor.getLastError();
        return false;
    }
    marlString current;
    LaborLine line;
    bool started = false;
    // Refers to the line being built, so it stores what has been added up to the moment of the
    // call. Employees with no counted minutes are left out.
    const auto finish = [&] {
        if (line.minutes > 0)
            lines.push_back(line);
    };
    while (cursor.moveNext()) {
        const marlString employee = cursor.getColumnValue(L"ClockedInEmployeeID");
        if (!started || !employee.equalsIgnoreCase(current)) {
            if (started)
                finish();
            started = true;
            current = employee;
            line = LaborLine();
        }
        line.name = cursor.getColumnValue(L"FirstName") + L" " + cursor.getColumnValue(L"LastName");
        marlString inDate = cursor.getColumnValue(L"ClockInDate");
        marlString inTime = cursor.getColumnValue(L"ClockInTime");
        marlString outDate = cursor.getColumnValue(L"ClockOutDate");
        marlString outTime = cursor.getColumnValue(L"ClockOutTime");
        // A shift without a full clock-out date, such as one still running, is skipped, as is one
        // that ends on a day before it began. The dates are compared as text, which gives calendar
        // order for eight digits with the year first.
        if (inDate.length() != 8 || outDate.length() != 8 || outDate.compareIgnoreCase(inDate) < 0)
            continue;
        // Only the part from the start date on counts. With a start of 20240110, a shift from 2200
        // the day before until 0600 is taken from 0000 and gives 6 hours, or 360 minutes.
        if (!start.isEmpty() && inDate.compareIgnoreCase(start) < 0) {
            inDate = start;
            inTime = L"0000";
        }
        // 24:00 is the end of the day: the shift keeps its last minute.
        if (!end.isEmpty() && outDate.compareIgnoreCase(end) > 0) {
            // A shift from 2200 on the end date until 0600 the next day counts 2 hours.
            outDate = end;
            outTime = L"2400";
        }
        int hours = 0;
        int minutes = 0;
        int seconds = 0;
        int fourth = 0;
        getElapsedTime(inDate, inTime, outDate, outTime, hours, minutes, seconds, fourth);
        line.minutes += hours * 60 + minutes;
    }
    // The loop also ends when reading fails, so a cut-off result has to be told from a complete
    // one here, before the last employee is stored.
    const bool failed = cursor.hasFailed();
    if (failed)
        error = cursor.getLastError().isEmpty() ? L"Error executing " + sql : cursor.getLastError();
    cursor.close();
    if (failed)
        return false;
    // No further row closes the last employee's line, so it is stored here; with no rows at all
    // there is nothing to store.
    if (started)
        finish();
    return true;
}

// 135 becomes "2 Hours and 15 Minutes".
marlString laborHoursText(int minutes) {
    return marlString::fromLong(minutes / 60) + L" Hours and " + marlString::fromLong(minutes % 60) +
           L" Minutes";
}

// The totals are worked out before the printer is set up, so a failed query shows its message and
// an empty result prints nothing.
void printLaborReport(marlComponent* owner, const marlString& start, const marlString& end) {
    std::vector<LaborLine> lines;
    marlString error;
    if (!computeLaborLines(start, end, lines, error)) {
        showErrorMessage(owner, error, marlString(L"Report Error"));
        return;
    }
    if (lines.empty())
        return;
    marlLinePrinter printer;
    const marlString face = getDefaultFontName();
    // The order of these calls is the layout of the header: an item follows the line it belongs
    // to, and lines without items give space.
    printer.addHeaderLine(0, 0, 0);
    printer.addHeaderItem(L"LABOR REPORT", 100, AlignCentre, ReportText, kWhite, kBlack, face, 12, 1, 0, 0,
                          0);
    printer.addHeaderLine(0, 0, 0);
    printer.addHeaderLine(0, 0, 0);
    printer.addHeaderItem(dateRangeCaptionText(start, end), 100, AlignCentre, ReportText, kWhite, kBlack,
                          face, 10, 0, 0, 0, 0);
    printer.addHeaderLine(0, 0, 0);
    printer.addHeaderLine(0, 0, 1);
    printer.addHeaderLine(0, 0, 0);
    // On 0 printing did not begin, so no line is sent and endPrinting is not called.
    if (printer.beginPrinting() == 0)
        return;
    for (const LaborLine& line : lines) {
        printer.beginLine(0, 0, 0);
        // The 60 for the name and the 40 for the time add up to the 100 that a header item takes.
        printer.addItem(line.name, 60, AlignLeft, ReportText, kWhite, kBlack, face, 12, 0, 0, 0, 0);
        printer.addItem(laborHoursText(line.minutes), 40, AlignRight, ReportText, kWhite, kBlack, face, 12, 0,
                        0, 0, 0);
        printer.printLine();
    }
    printer.endPrinting();
}
