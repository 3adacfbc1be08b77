// The permission flags of the user who is logged in.
#pragma once

class EmployeePermissionsRecord;

// The box every refused feature shows over its opener: this text under this title.
inline constexpr const wchar_t* kUnauthorizedText =
    L"You do not have the proper permissions to access this feature";
inline constexpr const wchar_t* kUnauthorizedTitle = L"Unauthorized";

// The process-wide rights record, refreshed for the logged-in user: every flag for the built-in
// administrator, the stored row for an employee (none without a row). Read the flags right after
// the call; never change or free the record.
EmployeePermissionsRecord& getUserRights();

// Forgets the cached rights, so the next call reads them again. Run at every login and log-out
// and when an employee's permissions are saved, so a revoked right never stays granted.
void invalidateUserRights();
