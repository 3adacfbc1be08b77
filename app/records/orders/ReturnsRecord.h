// Returned items kept apart from the orders. Only the table is defined here: the business
// queries add its rows to the returns, and the screens that list or edit them use SQL of their own.
#pragma once

#include "marlString.h"

class IDatabase;

class ReturnsRecord {
public:
    static marlString tableName();
    static int defineTable(IDatabase* database);
};
