// The one check of a user name and password: the built-in administrator or an active employee.
#pragma once
#include "marlString.h"

class EmployeeRecord;

// The built-in administrator's user name: the installation's "AdminUserName" ("TOVIADMIN" as
// shipped). Compared ignoring letter case; it is never an employee's.
marlString builtInAdministratorName();
bool isBuiltInAdministratorName(const marlString& userName);

// 1 when the pair is valid, with the record filled (the built-in administrator: names set to its
// user name, location "1", no key); else 0. A user name that is blank after trimming never
// passes. Passwords are compared ignoring letter case.
int authenticateUser(const marlString& userName, const marlString& password, EmployeeRecord& employee);

// 1 when the pair is a valid login of the built-in administrator or of an employee whose
// permissions row grants IsAdministrator.
int authenticateAdministrator(const marlString& userName, const marlString& password);
