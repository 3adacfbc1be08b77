// The right a set-up screen asks of the logged-in user when it opens.
#pragma once

#include "EmployeePermissionsRecord.h"

class marlComponent;

using SetupRight = bool EmployeePermissionsRecord::*;

// True when the user holds the right; otherwise the "Unauthorized" box over the owner and false.
bool holdsSetupRight(marlComponent& owner, SetupRight right);
