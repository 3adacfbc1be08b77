// The schema version number of the database; the version check reads it.
#pragma once

#include "marlString.h"

class IDatabase;

class DatabaseVersionRecord {
public:
    static marlString tableName();
    static int defineTable(IDatabase* database);
};
