// What the owner of a sortable table hears from it. Only cellClicked is ever called; the first
// three slots stay for owners that implement the whole interface.
#pragma once

#include "marlString.h"

#include <cstdint>

class marlTable;

class marlTableListener {
public:
    virtual ~marlTableListener() = default;
    virtual void tableChanged(marlTable* table) = 0;
    virtual void rowAdded(marlTable* table, int64_t row) = 0;
    virtual void rowRemoved(marlTable* table, int64_t row) = 0;
    // A cell of an action column was pressed.
    virtual void cellClicked(marlTable* table, int64_t row, const marlString& columnName) = 0;
};
