// Turns the rows of an import preview into records of the chosen type and saves them, all in one
// transaction: a row whose number or reference cannot be read, or that its record refuses, is
// skipped (one log line, no values), a statement the database refuses undoes the whole import.
#pragma once

#include <cstdint>
#include <vector>

#include "ImportTargets.h"
#include "marlString.h"

class marlGrid;

// A row not saved, by the file line it was read from.
struct ImportRefusal {
    long line = 0;
    marlString reason;
};

struct ImportOutcome {
    bool written = false;                // the rows were gone through and the transaction committed
    int64_t saved = 0;                   // rows stored
    std::vector<ImportRefusal> refusals; // rows not stored, in row order
    marlString failureText;              // the database's text when it refused a statement
};

// The targets read are those whose source column lies within the file's first line or row, or
// that carry a default value. A number is read as a form field reads it; a category or department
// is named by its key or its name, and a product without one is refused. A product's quantity is
// stock received on the import's day (a ProductInventory row), a customer's initial balance the
// opening entry of its account. rowLines holds each preview row's file line. An unknown type
// writes nothing.
ImportOutcome writeImportedRows(const marlString& importType, const std::vector<ImportTargetColumn>& targets,
                                int sourceColumnCount, marlGrid& preview, const std::vector<long>& rowLines);
