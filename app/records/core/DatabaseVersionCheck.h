// The start-up check of the schema version that the database holds against the version the
// program needs.
#pragma once

#include "marlString.h"

// 0 when the database is outdated (after the user has been told; the caller then rebuilds it),
// else 1. A database newer than the program is reported and passes.
int checkDatabaseVersion(const marlString& required);
