// What a stored row of received or adjusted stock put into stock, read under the row's lock so
// that an edit or a removal takes back what the row holds when it runs, not what a copy holds.
#pragma once

#include <initializer_list>
#include <vector>

#include "marlString.h"

struct StoredStockRow {
    bool found = false;
    marlString productId;
    double quantity = 0.0;
    // The further columns asked for, in their order.
    std::vector<marlString> others;
};

// Reads ProductID, the quantity column and otherColumns of the table's row under its write lock (a
// server's row lock; a SQLite writer holds the file already); a row that is gone leaves `found`
// false. False when the read failed; the database's reason goes to errorText.
bool lockStoredStockRow(const wchar_t* table, const wchar_t* quantityColumn, const marlString& uid,
                        StoredStockRow& stored, marlString& errorText,
                        std::initializer_list<const wchar_t*> otherColumns = {});
