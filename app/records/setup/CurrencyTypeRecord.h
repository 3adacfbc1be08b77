// Currency names and descriptions: a table of the schema that nothing reads or writes.
#pragma once

#include "marlString.h"

class IDatabase;

class CurrencyTypeRecord {
public:
    static marlString tableName();
    static int defineTable(IDatabase* database);
};
