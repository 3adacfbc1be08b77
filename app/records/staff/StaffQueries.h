// The work of the staff: cashier shifts and their takings, clock-in and clock-out, working hours
// and time off, payroll, commission payments and reported tips, and the staff screens' queries.
//
// The staff screens' reads that no single record covers.
#pragma once

#include <vector>

#include "KeyAndName.h"
#include "marlString.h"

// "First Last" of the employee with that key, active or not; false when there is none.
bool readEmployeeName(const marlString& uid, marlString& name);
// The active products of the current store location among the keys (a key's letter case
// ignored), with their names, in the order the database gives them. Only the named rows are
// read, by the key's index, so the size of the catalogue costs nothing.
std::vector<KeyAndName> activeProductNames(const std::vector<marlString>& keys);
