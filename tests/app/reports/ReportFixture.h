// One planted set of business rows for the reports, whose figures are worked out by hand: two
// store locations, settled, new and voided orders, add-ons, RETURN lines with their own customer,
// stand-alone returns, payments, airtime with and without a reference, expenses edited later,
// refunds, services and products of the other location, rented units, fuel, store sales, taxes
// and tenders, and cellular rows. The same rows go onto SQLite and onto a MariaDB server.
#pragma once

#include "marlDatabase.h"
#include "marlReportViewer.h"

#include <map>
#include <string>
#include <vector>

// The days of the rows: D1 = 20240305, D2 = 20240306, D3 = 20240310.
struct DateCase {
    const char* label;
    const wchar_t* start;
    const wchar_t* end;
};
// None, start D2 only, end D1 only, both D2.
const std::vector<DateCase>& dateCases();

using Row = std::map<std::string, std::string>;

// False, with the failing statement in `failed`, when a row could not be planted.
bool plantReportRows(marlDatabase& db, std::string& failed);
// Rows beside the planted ones for the reports those leave empty, and figures with fractions: an
// employee with a sale line of 2.5 on commission, a commission paid, a payroll entry and a cash
// tip; 2.5 of Bolt received, which leaves -0.5 in stock; a fuel supplier; a tank of Regular with a sale
// of 2.25 gallons and a delivery of 120.5.
bool plantFigureRows(marlDatabase& db, std::string& failed);
// Every row of the text run on the application's database, each column by its lower-case name.
std::vector<Row> runReportSql(const marlString& sql);
// The rows the viewer stored, by the detail columns' names (lower case).
std::vector<Row> viewerRows(marlReportViewer& viewer);
// The viewer's cells as its pages show them, each value by its column's kind; a row a line, the
// cells joined by "|".
std::vector<std::string> shownRows(marlReportViewer& viewer);
// The values of one column, in row order.
std::vector<std::string> columnOf(const std::vector<Row>& rows, const std::string& column);
// "v1|v2|..." of the row's columns in that order; amounts and quantities written with
// two decimals, so that SQLite's 5.0 and MariaDB's 5.00 read alike.
std::string joined(const Row& row, const std::vector<std::string>& columns);
std::vector<std::string> joinedRows(const std::vector<Row>& rows, const std::vector<std::string>& columns);
