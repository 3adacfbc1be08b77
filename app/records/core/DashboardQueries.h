// The statements behind the edition dashboards' lists, each limited to the store location.
#pragma once
#include <functional>
#include <vector>

#include "marlString.h"

class ReadOnlyCursor;

using DashboardRows = std::vector<std::vector<marlString>>;

// The cellular dashboard's list of one table (AirtimePayment or RepairOrder) with the customer's
// name as CustomerName: rows meeting the condition and, for each of the IMEI and telephone that is
// not empty, equal to it (exactMatch) or containing it, newest first. At most cap + 1 rows are
// read, each row's values in the order of the columns. False when the statement or a read failed.
bool readCellularList(DashboardRows& rows, const wchar_t* table, const marlString& condition,
                      const marlString& imei, const marlString& telephone, int exactMatch,
                      const std::vector<const wchar_t*>& columns, int cap);

// The gas dashboard's day: the active rows of one table whose date column holds the day, newest
// first, in one statement that can use the date column's index; the columns are read by name.
// 0 when it cannot be read.
int forEachDayRow(const marlString& table, const wchar_t* dateColumn, const marlString& day,
                  const wchar_t* columns, const std::function<void(ReadOnlyCursor&)>& read);

// The salon's day of appointments as a condition on Appointment, compared as stored so that the
// date's index serves it.
marlString appointmentDayCondition(const marlString& date);
