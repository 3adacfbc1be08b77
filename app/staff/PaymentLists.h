// The commission and tax payment lists: the dated entry list over "CommissionsPayment" and
// "TaxPayment", filtered by the paying employee.
#pragma once

#include "DatedEntryList.h"

DatedEntryListOptions commissionsPaymentsOptions();
DatedEntryListOptions taxPaymentsOptions();

// "Commission Payments History", on a date (or the year so far) and an employee (or everyone).
class App_CommissionsPaymentsDialog : public DatedEntryHistoryDialog {
public:
    App_CommissionsPaymentsDialog(const marlString& date, const marlString& employeeId);
};

class App_TaxPaymentsDialog : public DatedEntryHistoryDialog {
public:
    App_TaxPaymentsDialog(const marlString& date, const marlString& employeeId);
};
