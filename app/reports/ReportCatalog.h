// The report list and its dispatcher in one table: each entry's name, the editions that list it
// and what it runs. An entry without a runner is not listed and runs nothing.
#pragma once

#include "marlString.h"

#include <vector>

class EmployeePermissionsRecord;
class marlComponent;
class marlReportViewer;

struct ReportRequest {
    marlComponent& owner;
    marlReportViewer& viewer;
    marlString start;
    marlString end;
};

struct ReportEntry {
    const wchar_t* name;
    // Whether the running edition (and its option flag) lists the entry.
    bool (*listed)();
    // Describes the report; true when the viewer is then to run the query.
    bool (*run)(ReportRequest& request);
    // The right a report over a guarded screen's records needs; null: open to every user.
    bool EmployeePermissionsRecord::*right = nullptr;
};

const std::vector<ReportEntry>& reportEntries();
// The names the running edition lists, in list order.
std::vector<marlString> listedReportNames();
// Clears the viewer and runs the first entry of that name (letter case ignored); the query's
// failure is shown by the viewer. Unknown names run nothing; without the entry's right the
// "Unauthorized" box shows and nothing runs.
void dispatchReport(const marlString& name, ReportRequest& request);
