// The dated reports' expected rows over the planted fixture, one list per date case (none,
// start D2, end D1, both D2), each row the named columns joined by "|".
#pragma once

#include "marlString.h"

class ReportViewerDialog;

#include <functional>
#include <map>
#include <string>
#include <vector>

struct DatedReportCase {
    const char* report;
    std::function<marlString(const marlString& start, const marlString& end)> sql;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> expected; // by date case
};

const std::vector<DatedReportCase>& datedReportCases();

// Every report of the report list in every edition that lists it (the fulfilment option on), run
// through the report screen over all dates of the planted rows, the pickers choosing planted
// records and March 2024: each report's cells as its pages show them, by report name. The labor
// report goes straight to a printer and is left out.
std::map<std::string, std::vector<std::string>> everyListedReportsCells(ReportViewerDialog& dialog);
