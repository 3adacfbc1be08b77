// The dated reports' expected rows over the planted fixture, one list per date case (none,
// start D2, end D1, both D2), each row the named columns joined by "|".
#pragma once

#include "marlString.h"

#include <functional>
#include <string>
#include <vector>

struct DatedReportCase {
    const char* report;
    std::function<marlString(const marlString& start, const marlString& end)> sql;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> expected; // by date case
};

const std::vector<DatedReportCase>& datedReportCases();
