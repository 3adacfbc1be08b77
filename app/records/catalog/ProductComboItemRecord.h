// The items a combination item is made of: a table of the schema that the combo items screen
// reads and writes with SQL of its own.
#pragma once

#include "marlString.h"

class IDatabase;

class ProductComboItemRecord {
public:
    static marlString tableName();
    static int defineTable(IDatabase* database);
};
