// The 22 rights an employee can hold, in the order the permission table lists them, and the rule
// of who may hand which of them to whom.
#pragma once

#include <array>

#include "EmployeePermissionsRecord.h"

struct EmployeeRight {
    const wchar_t* key; // the column of EmployeePermissions
    const wchar_t* label;
    bool EmployeePermissionsRecord::*flag;
};

const std::array<EmployeeRight, 22>& employeeRights();

// Whether an editor with these rights may save an employee whose stored state is `stored`
// (administrator flag from either table) as `wanted`. An administrator may change anyone; any
// other editor needs EditEmployees, may not touch an administrator, may not change IsAdministrator
// or EditEmployees, and may only leave or set rights that he holds himself, so that resetting a
// password hands over no right.
bool mayGrantRights(const EmployeePermissionsRecord& editor, const EmployeePermissionsRecord& stored,
                    bool storedIsAdministrator, const EmployeePermissionsRecord& wanted);
