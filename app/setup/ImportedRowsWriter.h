// Turns the rows of an import preview into records of the chosen type and saves them, all in one
// transaction: a row its record refuses is skipped (one log line, no values), a statement the
// database refuses undoes the whole import.
#pragma once

#include <cstdint>
#include <vector>

#include "ImportTargets.h"
#include "marlString.h"

class marlGrid;

struct ImportOutcome {
    bool written = false;   // the rows were gone through and the transaction committed
    int64_t saved = 0;      // rows stored
    int64_t refused = 0;    // rows their record refused
    marlString failureText; // the database's text when it refused a statement
};

// The targets read are those whose source column lies within the file's first line or row, or
// that carry a default value. An unknown type writes nothing.
ImportOutcome writeImportedRows(const marlString& importType, const std::vector<ImportTargetColumn>& targets,
                                int sourceColumnCount, marlGrid& preview);
