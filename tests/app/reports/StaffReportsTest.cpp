// The staff and expense reports over one small set of rows, on a SQLite file and on a MariaDB
// server: commissions earned and paid per employee, one employee's lines, gratuities and tips,
// payroll, paid-outs by their payment day, and the labor hours with shifts cut at the range.
#include "StaffReports.h"
#include "BusinessQueries.h"
#include "DataTestSupport.h"
#include "MariaDbRecordTest.h"
#include "PdfReading.h"
#include "PrintToFileScript.h"
#include "ReportFixture.h"
#include "SchemaBuilder.h"
#include "SqlParameters.h"
#include "WindowTestDriver.h"
#include "marlFrame.h"
#include "marlPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Plants one fixed set of staff rows, builds the SQL of each staff and expense report for four
// date ranges, and compares the joined cell texts with written-out results. The rows, the cases
// and the two expect functions are shared by the SQLite and the MariaDB fixtures, so both
// databases are held to the same figures. The checks take no database argument, so the right
// database has to be installed, given its tables and planted before they are called. Labor hours
// go their own way: computeLaborLines works them out, and one test also reads them back from a
// printed PDF. The T-SQL test runs no report and only has the texts parsed.
const char* const kStaffRows[] = {
    // Cy works at the other location; Dee has no activity at all.
    "INSERT INTO Employee(marluid, locationid, isactive, FirstName, LastName) "
    "VALUES('e1','1','Y','Ann','Adams')",
    "INSERT INTO Employee(marluid, locationid, isactive, FirstName, LastName) "
    "VALUES('e2','1','Y','Bob','Brown')",
    "INSERT INTO Employee(marluid, locationid, isactive, FirstName, LastName) "
    "VALUES('e3','2','Y','Cy','Clark')",
    "INSERT INTO Employee(marluid, locationid, isactive, FirstName, LastName) "
    "VALUES('e4','1','N','Dee','Dunn')",
    // h1 settled on D1 (gratuity 3.00 to Ann), h2 new, h3 settled on D2 (gratuity 2.00 to Bob).
    "INSERT INTO OrderHeader(marluid, locationid, isactive, lastupdatedate, OrderStatus, GratuityAmount, "
    "GratuityPaidToEmployeeNo) VALUES('h1','1','Y','20240305','Settled',3,'e1')",
    "INSERT INTO OrderHeader(marluid, locationid, isactive, lastupdatedate, OrderStatus, GratuityAmount, "
    "GratuityPaidToEmployeeNo) VALUES('h2','1','Y','20240305','New',9,'e1')",
    "INSERT INTO OrderHeader(marluid, locationid, isactive, lastupdatedate, OrderStatus, GratuityAmount, "
    "GratuityPaidToEmployeeNo) VALUES('h3','1','Y','20240306','Settled',2,'e2')",
    // 2 x 10.00, 10 % off, rate 5: 0.90. The return and the unsettled order's line earn nothing.
    "INSERT INTO OrderDetail(marluid, OrderID, EmployeeID, ItemType, OrderQuantity, UnitPrice, DiscountRate, "
    "CommissionRate, locationid, isactive, lastupdatedate) VALUES('l1','h1','e1','SALE',2,10,10,5,'1','Y',"
    "'20240305')",
    "INSERT INTO OrderDetail(marluid, OrderID, EmployeeID, ItemType, OrderQuantity, UnitPrice, DiscountRate, "
    "CommissionRate, locationid, isactive, lastupdatedate) VALUES('l2','h1','e1','RETURN',1,10,0,5,'1','Y',"
    "'20240305')",
    "INSERT INTO OrderDetail(marluid, OrderID, EmployeeID, ItemType, OrderQuantity, UnitPrice, DiscountRate, "
    "CommissionRate, locationid, isactive, lastupdatedate) VALUES('l3','h2','e1','SALE',1,100,0,10,'1','Y',"
    "'20240305')",
    // Bob: 5.00, and 3 x 1.10 at 10 % without a type: 0.33.
    "INSERT INTO OrderDetail(marluid, OrderID, EmployeeID, ItemType, OrderQuantity, UnitPrice, DiscountRate, "
    "CommissionRate, locationid, isactive, lastupdatedate) VALUES('l4','h3','e2','SALE',1,50,NULL,10,'1','Y',"
    "'20240306')",
    "INSERT INTO OrderDetail(marluid, OrderID, EmployeeID, ItemType, OrderQuantity, UnitPrice, DiscountRate, "
    "CommissionRate, locationid, isactive, lastupdatedate) VALUES('l5','h3','e2',NULL,3,1.1,0,10,'1','Y',"
    "'20240306')",
    // Paid: Ann 0.50 on D1 and 9.00 on D3; Bob 2.00 here and 1.00 at the other location.
    "INSERT INTO CommissionsPayment(marluid, locationid, isactive, PaidByEmployeeID, PaymentAmount, "
    "PaymentDate) VALUES('cp1','1','Y','e1',0.5,'20240305')",
    "INSERT INTO CommissionsPayment(marluid, locationid, isactive, PaidByEmployeeID, PaymentAmount, "
    "PaymentDate) VALUES('cp2','1','Y','e1',9,'20240310')",
    "INSERT INTO CommissionsPayment(marluid, locationid, isactive, PaidByEmployeeID, PaymentAmount, "
    "PaymentDate) VALUES('cp3','2','Y','e2',1,'20240306')",
    "INSERT INTO CommissionsPayment(marluid, locationid, isactive, PaidByEmployeeID, PaymentAmount, "
    "PaymentDate) VALUES('cp4','1','Y','e2',2,'20240306')",
    "INSERT INTO CashTip(marluid, locationid, isactive, TippedEmployeeID, Amount, ReportedDate) "
    "VALUES('t1','1','Y','e1',4,'20240305')",
    "INSERT INTO CashTip(marluid, locationid, isactive, TippedEmployeeID, Amount, ReportedDate) "
    "VALUES('t2','1','Y','e2',1.5,'20240310')",
    "INSERT INTO PayrollRecord(marluid, locationid, isactive, EmployeeID, PaymentDate, GrossPay, "
    "Deduction1Amount, Deduction9Amount, NetPay) VALUES('pr1','1','Y','e1','20240305',1000,100,50,850)",
    "INSERT INTO PayrollRecord(marluid, locationid, isactive, EmployeeID, PaymentDate, GrossPay, "
    "Deduction2Amount, NetPay) VALUES('pr2','1','Y','e1','20240306',500,20,480)",
    "INSERT INTO PayrollRecord(marluid, locationid, isactive, EmployeeID, PaymentDate, GrossPay, NetPay) "
    "VALUES('pr3','1','Y','e2','20240310',300,300)",
    // x1 paid on 1 March and corrected on D2; x3 at the other location.
    "INSERT INTO Expense(marluid, locationid, isactive, PaidToID, PaidToName, Description, PaymentDate, "
    "PaymentAmount, lastupdatedate) VALUES('x1','1','Y','s1','Sup','Paper','20240301',10,'20240306')",
    "INSERT INTO Expense(marluid, locationid, isactive, PaidToID, PaidToName, Description, PaymentDate, "
    "PaymentAmount, lastupdatedate) VALUES('x2','1','Y','s2','Ink Co','Ink','20240306',20,'20240307')",
    "INSERT INTO Expense(marluid, locationid, isactive, PaidToID, PaidToName, Description, PaymentDate, "
    "PaymentAmount, lastupdatedate) VALUES('x3','2','Y','s1','Sup','Far','20240306',30,'20240306')",
    // Ann: 22:00 the day before D1 to 06:00 on D1, then two shifts of 4:30:40. Bob: 18:00 on D2
    // to 01:00 the day after, one still open and one whose clock-out lies before its clock-in.
    // Dee: across the year end. Cy's row is of the other location.
    "INSERT INTO ClockInOutRecord(marluid, isactive, ClockedInEmployeeID, ClockInDate, ClockInTime, "
    "ClockOutDate, ClockOutTime) VALUES('c1','Y','e1','20240304','2200','20240305','0600')",
    "INSERT INTO ClockInOutRecord(marluid, isactive, ClockedInEmployeeID, ClockInDate, ClockInTime, "
    "ClockOutDate, ClockOutTime) VALUES('c2','Y','e1','20240305','090000','20240305','133040')",
    "INSERT INTO ClockInOutRecord(marluid, isactive, ClockedInEmployeeID, ClockInDate, ClockInTime, "
    "ClockOutDate, ClockOutTime) VALUES('c3','Y','e1','20240305','140000','20240305','183040')",
    "INSERT INTO ClockInOutRecord(marluid, isactive, ClockedInEmployeeID, ClockInDate, ClockInTime, "
    "ClockOutDate, ClockOutTime) VALUES('c4','Y','e2','20240306','1800','20240307','0100')",
    "INSERT INTO ClockInOutRecord(marluid, isactive, ClockedInEmployeeID, ClockInDate, ClockInTime, "
    "ClockOutDate, ClockOutTime) VALUES('c5','Y','e2','20240306','0800','','')",
    "INSERT INTO ClockInOutRecord(marluid, isactive, ClockedInEmployeeID, ClockInDate, ClockInTime, "
    "ClockOutDate, ClockOutTime) VALUES('c6','Y','e2','20240307','0800','20240306','0900')",
    "INSERT INTO ClockInOutRecord(marluid, isactive, ClockedInEmployeeID, ClockInDate, ClockInTime, "
    "ClockOutDate, ClockOutTime) VALUES('c7','Y','e3','20240305','0800','20240305','1600')",
    "INSERT INTO ClockInOutRecord(marluid, isactive, ClockedInEmployeeID, ClockInDate, ClockInTime, "
    "ClockOutDate, ClockOutTime) VALUES('c8','Y','e4','20231231','2200','20240101','0200')",
};

// The tables must exist already. The assertion is fatal, but in a helper it returns from this
// function only, so a caller's next lines still run.
void plantStaffRows(marlDatabase& db) {
    for (const char* sql : kStaffRows) {
        marlString error;
        // A planted row counts as one affected row, so 1 is the success value. The parameter list
        // is empty because the values stand as literals in the texts.
        if (db.executeStatement(marlString::fromUtf8(sql), SqlParameters()) != 1)
            db.getLastError(error);
        ASSERT_TRUE(error.isEmpty()) << sql << ": " << error.toUtf8();
    }
}

// The range cases: none, D2 to D2, up to D1, since D2.
struct Range {
    // Both days are yyyymmdd texts and both count as part of the range; an empty one leaves that
    // side open. With end 20240305, payroll record pr1 of the 5th is in and pr2 of the 6th is out.
    const wchar_t* start;
    const wchar_t* end;
};
// The position matters: expected[i] of each case belongs to kRanges[i]. A range added here needs a
// further entry in every staffCases() row, or expectStaffCases() reads past the end of expected.
const Range kRanges[] = {{L"", L""}, {L"20240306", L"20240306"}, {L"", L"20240305"}, {L"20240306", L""}};

// One report text with its filter already bound, the columns to compare and the rows due for each
// range.
struct StaffCase {
    // Used only to name the case in a failure message, so variants of one report can carry labels
    // of their own.
    const char* report;
    // Takes start and end only. The lambdas fix the employee, the payee or the summary flag, which
    // lets builders with different parameters share one table.
    std::function<marlString(const marlString&, const marlString&)> sql;
    // Sets which cells are joined with bars and in what order. Columns left out are not compared:
    // the payee case checks marluid alone.
    std::vector<std::string> columns;
    // When true the actual rows are sorted as plain text before the comparison, so the expected
    // rows must be written in that order too: "e2|0.33" comes before "e2|5.00".
    bool sorted;                                    // rows in no fixed order
    std::vector<std::vector<std::string>> expected; // by range
};

// Turns the builder's output parameter into a return value so that a lambda can pass it on.
// Summary 1 gives a line per employee, 0 a line per commissioned order line; an empty employee
// means no filter.
marlString commissions(int summary, const marlString& start, const marlString& end, const wchar_t* employee) {
    marlString sql;
    buildCommissionsSql(sql, summary, start, end, marlString(employee));
    return sql;
}

// Commissions over all dates: Ann earned 0.90 and was paid 0.50 + 9.00, so her balance is -8.60.
// Bob earned 5.00 + 0.33 and his balance is 5.33 - 2.00 = 3.33, the 1.00 paid at the other
// location being left out. A NULL discount counts as none and a line without a type as a sale. The
// summary's EmployeeID is blank where nothing was earned in the range, even if something was paid:
// Ann since D2 shows 0.00, 9.00 and -9.00 with no id.
const std::vector<StaffCase>& staffCases() {
    // Gratuities add cash tips to the settled orders' amounts: Ann 3 + 4 = 7.00, Bob 2 + 1.50 =
    // 3.50, while the 9 on the new order h2 stays out. Payroll sums the numbered deductions, so
    // Ann's are 100 + 50 + 20 = 170.00. Employees without payroll in the range are missing from
    // that report, whereas the gratuity report and the commission summary list them at zero.
    static const std::vector<StaffCase> cases = {
        {"Commissions Report",
         [](const marlString& s, const marlString& e) { return commissions(1, s, e, L""); },
         {"FirstName", "LastName", "CommissionAmount", "PaidCommissionAmount", "Balance", "EmployeeID"},
         false,
         {{"Ann|Adams|0.90|9.50|-8.60|e1", "Bob|Brown|5.33|2.00|3.33|e2", "Cy|Clark|0.00|0.00|0.00|",
           "Dee|Dunn|0.00|0.00|0.00|"},
          {"Ann|Adams|0.00|0.00|0.00|", "Bob|Brown|5.33|2.00|3.33|e2", "Cy|Clark|0.00|0.00|0.00|",
           "Dee|Dunn|0.00|0.00|0.00|"},
          {"Ann|Adams|0.90|0.50|0.40|e1", "Bob|Brown|0.00|0.00|0.00|", "Cy|Clark|0.00|0.00|0.00|",
           "Dee|Dunn|0.00|0.00|0.00|"},
          {"Ann|Adams|0.00|9.00|-9.00|", "Bob|Brown|5.33|2.00|3.33|e2", "Cy|Clark|0.00|0.00|0.00|",
           "Dee|Dunn|0.00|0.00|0.00|"}}},
        // With one employee every employee is still listed, the others at zero.
        {"Commissions Report for Bob",
         [](const marlString& s, const marlString& e) { return commissions(1, s, e, L"e2"); },
         {"FirstName", "CommissionAmount", "PaidCommissionAmount"},
         false,
         {{"Ann|0.00|0.00", "Bob|5.33|2.00", "Cy|0.00|0.00", "Dee|0.00|0.00"},
          {"Ann|0.00|0.00", "Bob|5.33|2.00", "Cy|0.00|0.00", "Dee|0.00|0.00"},
          {"Ann|0.00|0.00", "Bob|0.00|0.00", "Cy|0.00|0.00", "Dee|0.00|0.00"},
          {"Ann|0.00|0.00", "Bob|5.33|2.00", "Cy|0.00|0.00", "Dee|0.00|0.00"}}},
        {"Commissions Detailed Report By Employee",
         [](const marlString& s, const marlString& e) { return commissions(0, s, e, L"e2"); },
         {"EmployeeID", "FirstName", "LastName", "OrderQuantity", "UnitPrice", "CommissionRate",
          "CommissionAmount"},
         true,
         {{"e2|Bob|Brown|1.00|50.00|10.00|5.00", "e2|Bob|Brown|3.00|1.10|10.00|0.33"},
          {"e2|Bob|Brown|1.00|50.00|10.00|5.00", "e2|Bob|Brown|3.00|1.10|10.00|0.33"},
          {},
          {"e2|Bob|Brown|1.00|50.00|10.00|5.00", "e2|Bob|Brown|3.00|1.10|10.00|0.33"}}},
        {"Commissions Detailed Report, all employees",
         [](const marlString& s, const marlString& e) { return commissions(0, s, e, L""); },
         {"EmployeeID", "CommissionAmount"},
         true,
         {{"e1|0.90", "e2|0.33", "e2|5.00"}, {"e2|0.33", "e2|5.00"}, {"e1|0.90"}, {"e2|0.33", "e2|5.00"}}},
        {"Gratuity Report",
         [](const marlString& s, const marlString& e) { return buildGratuityReportSql(s, e); },
         {"EmployeeID", "FirstName", "Amount"},
         true,
         {{"e1|Ann|7.00", "e2|Bob|3.50", "e3|Cy|0.00", "e4|Dee|0.00"},
          {"e1|Ann|0.00", "e2|Bob|2.00", "e3|Cy|0.00", "e4|Dee|0.00"},
          {"e1|Ann|7.00", "e2|Bob|0.00", "e3|Cy|0.00", "e4|Dee|0.00"},
          {"e1|Ann|0.00", "e2|Bob|3.50", "e3|Cy|0.00", "e4|Dee|0.00"}}},
        {"Payroll Report",
         [](const marlString& s, const marlString& e) { return buildPayrollReportSql(s, e, marlString()); },
         {"EmployeeID", "LastName", "PayrollGrossPay", "PayrollDeductionsAmount", "PayrollNetPay"},
         false,
         {{"e1|Adams|1500.00|170.00|1330.00", "e2|Brown|300.00|0.00|300.00"},
          {"e1|Adams|500.00|20.00|480.00"},
          {"e1|Adams|1000.00|150.00|850.00"},
          {"e1|Adams|500.00|20.00|480.00", "e2|Brown|300.00|0.00|300.00"}}},
        // By the day paid: the corrected x1 stays in early March; only an end date lists up to it.
        {"Expenses Report",
         [](const marlString& s, const marlString& e) { return buildExpensesReportSql(s, e, marlString()); },
         {"marluid", "PaymentDate", "PaidToName", "PaymentAmount"},
         false,
         {{"x2|20240306|Ink Co|20.00", "x1|20240301|Sup|10.00"},
          {"x2|20240306|Ink Co|20.00"},
          {"x1|20240301|Sup|10.00"},
          {"x2|20240306|Ink Co|20.00"}}},
        {"Expenses Report for one payee",
         [](const marlString& s, const marlString& e) { return buildExpensesReportSql(s, e, L"s1"); },
         {"marluid"},
         false,
         {{"x1"}, {}, {"x1"}, {}}},
    };
    return cases;
}

// Runs eight cases over four ranges, 32 queries, on whichever database the application holds at
// the time.
void expectStaffCases() {
    for (const StaffCase& c : staffCases()) {
        // An index rather than a range loop, because it picks both the dates and the matching
        // expected rows.
        for (size_t i = 0; i < std::size(kRanges); ++i) {
            const marlString sql = c.sql(marlString(kRanges[i].start), marlString(kRanges[i].end));
            std::vector<std::string> rows = joinedRows(runReportSql(sql), c.columns);
            // Sorted only where the case says the order is open. Sorting the others would hide a
            // wrong order, such as the expenses no longer listing x2 of the 6th before x1 of the
            // 1st.
            if (c.sorted)
                std::sort(rows.begin(), rows.end());
            // Not fatal, so one run shows every differing report and range, each with the SQL that
            // gave it.
            EXPECT_EQ(rows, c.expected[i]) << c.report << ", range " << i << ": " << sql.toUtf8();
        }
    }
}

// Gives each line as name and hours in the words the report prints: 1020 minutes for Ann become
// "Ann Adams: 17 Hours and 0 Minutes".
std::vector<std::string> laborLines(const wchar_t* start, const wchar_t* end) {
    std::vector<LaborLine> lines;
    marlString error;
    // A range without shifts is a success with no lines, not an error; the February case relies on
    // that.
    EXPECT_TRUE(computeLaborLines(marlString(start), marlString(end), lines, error)) << error.toUtf8();
    std::vector<std::string> out;
    for (const LaborLine& line : lines)
        out.push_back(line.name.toUtf8() + ": " + laborHoursText(line.minutes).toUtf8());
    return out;
}

// Bob's 7 hours come from c4 alone: the open shift c5 and the reversed c6 add nothing. Cy's shift
// at the other location gives no line at all. Clock times are planted both as four and as six
// digits, and both must be read.
void expectLaborLines() {
    struct Case {
        const wchar_t* start;
        const wchar_t* end;
        // Compared unsorted, so the order in which the employees come back is checked as well.
        std::vector<std::string> expected;
    };
    // Ann's two day shifts last 4:30:40 each. Adding the seconds first would give 80 seconds and a
    // 9:01 total; cutting each shift to whole minutes gives 9:00. In the D1 to D2 range her night
    // shift keeps 6 of its 8 hours, so 6:00 + 9:00 = 15:00. Dee's shift from 22:00 to 02:00 is 4
    // hours whole and 2 hours when only 1 January is asked for.
    const std::vector<Case> cases = {
        // Seconds are dropped per shift: 8:00 + 4:30 + 4:30.
        {L"",
         L"",
         {"Ann Adams: 17 Hours and 0 Minutes", "Bob Brown: 7 Hours and 0 Minutes",
          "Dee Dunn: 4 Hours and 0 Minutes"}},
        // Ann's night shift counts from 00:00 of D1; Bob's keeps 18:00 to the end of D2.
        {L"20240305", L"20240306", {"Ann Adams: 15 Hours and 0 Minutes", "Bob Brown: 6 Hours and 0 Minutes"}},
        {L"20240101", L"20240101", {"Dee Dunn: 2 Hours and 0 Minutes"}},
        {L"20240201", L"20240229", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(laborLines(c.start, c.end), c.expected) << marlString(c.start).toUtf8();
}

class StaffReportsTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        // The base class goes first because db() is used right after it, and the tables have to
        // exist before the rows.
        RecordDatabaseTest::SetUp();
        ASSERT_EQ(createAllTables(&db()), 1);
        plantStaffRows(db());
    }
};

TEST_F(StaffReportsTest, EachReportGivesItsRowsForEachRange) {
    expectStaffCases();
}

TEST_F(StaffReportsTest, LaborHoursAreCutAtTheRangeAndCountWholeMinutes) {
    expectLaborLines();
}

// An id that broke out of its literal would change the condition and bring rows back; kept inside,
// it is merely an unknown id and matches nothing.
TEST_F(StaffReportsTest, ValuesStayInsideTheirLiterals) {
    // The first would add a condition that holds for every row, the second ends in a backslash,
    // and the third would comment out the rest of its line and match Bob's own id.
    for (const wchar_t* id : {L"e2' OR '1'='1", L"e2\\", L"e2'--"}) {
        // The detailed form is needed here: the summary lists every employee at zero even when no
        // id matches, so it would never be empty. The open range makes sure that the dates are not
        // what empties the result.
        EXPECT_TRUE(runReportSql(commissions(0, marlString(), marlString(), id)).empty());
        EXPECT_TRUE(runReportSql(buildExpensesReportSql(marlString(), marlString(), marlString(id))).empty());
    }
}

// Printed to a PDF file through the print dialog; a range without clock rows opens no dialog
// (the driver fails a test whose scripted choice is left unused or that meets an unscripted one).
TEST_F(StaffReportsTest, TheLaborReportPrintsEachEmployeesHoursUnderItsRange) {
    // The CUPS client library takes its server from this variable. Pointing it at a path in the
    // test's own directory keeps the print dialog independent of the printers set up on the
    // machine, so it has to be set before the dialog opens.
    setenv("CUPS_SERVER", m_home.path("no-cups.sock").c_str(), 1);
    WindowTestDriver driver;
    marlFrame frame;
    ASSERT_EQ(frame.showFrame(), 1);
    const std::string pdf = m_home.path("labor.pdf");
    // Queued before the call, since the dialog opens and must be answered inside printLaborReport;
    // the PDF is read as soon as that returns.
    printNextToFile(driver, pdf);
    printLaborReport(&frame, L"20240305", L"20240306");
    const std::string text = pdfreading::text(pdf);
    for (const char* part : {"LABOR REPORT", "03/05/2024 - 03/06/2024", "Ann Adams", "15 Hours and 0 Minutes",
                             "Bob Brown", "6 Hours and 0 Minutes"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    // Dee's only shift is at the turn of the year, outside the printed range, so she must not
    // appear even with zero hours.
    EXPECT_EQ(text.find("Dee"), std::string::npos);
    // No dialog answer is queued for this second call, so a dialog opening for the empty February
    // would fail the test.
    printLaborReport(&frame, L"20240201", L"20240229");
    // The environment belongs to the whole process, so the setting is taken back for the tests
    // that follow.
    unsetenv("CUPS_SERVER");
}

// Adds no set-up of its own: rows are planted on the server only by the test that queries it, and
// the parsing test needs none.
class StaffReportsServerTest : public MariaDbRecordTest {};

TEST_F(StaffReportsServerTest, TheReportsGiveTheSameRowsOnAServer) {
    connectToServer();
    openServerDatabase();
    // From here the application's database is the server's, which runReportSql and
    // computeLaborLines then use. The tables and rows are made next, by the same functions as on
    // SQLite.
    installServerDatabase();
    ASSERT_EQ(1, createAllTables(serverDb.get()));
    plantStaffRows(*serverDb);
    expectStaffCases();
    expectLaborLines();
    // MariaDB by default reads a backslash in a literal as an escape, so doubling quotes is not
    // enough. With the quote doubled and the backslash left single, the second id would have its
    // first quote escaped, its second would end the literal, and OR 1=1 would return every line.
    for (const wchar_t* id : {L"e2\\", L"e2\\' OR 1=1 -- "})
        EXPECT_TRUE(runReportSql(commissions(0, marlString(), marlString(), id)).empty());
    closeServerDatabase();
}

TEST_F(StaffReportsServerTest, EveryTextForSqlServerParsesAsTransactSql) {
    // Never connected: it only has to tell the builders which dialect to write.
    marlDatabase sqlServer;
    sqlServer.setDatabaseType(kDatabaseKindOdbc);
    // Guards the point of the test: under another dialect the texts could parse or fail without
    // saying anything about SQL Server.
    ASSERT_EQ(kDialectSqlServer, sqlServer.getSqlDialect());
    // The builders get no database argument, so the dialect reaches them through the application.
    // This must come before the first text is built.
    marlApplication::getInstance().setDatabase(&sqlServer, nullptr);
    std::vector<std::string> texts;
    // Eight cases by four ranges give 32 texts, so the forms with no date, one date and both dates
    // are all parsed.
    for (const StaffCase& c : staffCases())
        for (const Range& r : kRanges)
            texts.push_back(c.sql(marlString(r.start), marlString(r.end)).toUtf8());
    // The labor query is not among the staff cases, because its rows are shifts still to be cut
    // and summed, so it is added by hand as the 33rd text.
    texts.push_back(buildLaborReportSql(L"20240305", L"20240306").toUtf8());
    // The application holds a plain pointer to the local sqlServer, which is destroyed at the end
    // of this test, so it is cleared once the texts are built.
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
    TempDir dir;
    // All texts go in one call, and comparing the returned text prints the failures it reports.
    EXPECT_EQ("", tsqlParseFailures(texts, dir.path()));
}

} // namespace
