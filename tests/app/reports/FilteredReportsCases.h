// The rows the filtered reports are tried on, and the cases with the rows each lists; the same
// table runs on SQLite and on a MariaDB server.
#pragma once

#include "FilteredReports.h"
#include "marlDatabase.h"

#include <map>
#include <string>
#include <vector>

struct FilterCase {
    const wchar_t* type;
    const wchar_t* column; // the filter-by item's code, empty for none
    const wchar_t* op;
    const wchar_t* value;
    std::vector<std::string> rows; // the first grid column, sorted
};

// Products and customers of this location, one inactive and one of another location each; names
// that hold a quote, "%", "_" and a backslash; stock and balances of 20, 100, 15, NULL, below 0.
bool plantFilterRows(marlDatabase& db, std::string& failed);
const std::vector<FilterCase>& filterCases();
// Chooses the case's type, filter, operator and value on the open dialog and shows the report.
void applyFilterCase(FilteredReports& dialog, const FilterCase& filter);
// The first grid column of every listed row, sorted.
std::vector<std::string> listedRows(FilteredReports& dialog);
// Every type the dialog offers, listed without a filter: its rows as the export writes them, the
// cells of a row joined by "|", sorted; by type name.
std::map<std::string, std::vector<std::string>> everyTypesExportedRows(FilteredReports& dialog);
