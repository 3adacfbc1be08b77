// The text of a value read from a database, by what the value is. Each driver writes a figure its
// own way (SQLite "3.0" or "3", a server's decimal column "3.000000"); every screen, report,
// export and print shows the figure through these, so one value reads alike on every database.
#pragma once

#include "marlString.h"

enum class StoredKind {
    AsStored, // names, keys, flags: the text itself
    Quantity, // as exact as it is stored, without trailing zeros: "2", "2.5", "0.125"
    Amount,   // two decimals, rounded as money is: "2.50"
    Date,     // a stored "YYYYMMDD" in display form; no date stays empty
};

// A quantity as exact as it is stored, without trailing zeros: 3.5, 3, 0.25.
marlString quantityForDisplay(double quantity);

// Two decimals, rounded as money is, never "-0.00".
marlString amountForDisplay(double amount);

// A text that is not a number (an empty cell, a default of the report) is left as it is.
marlString storedQuantityText(const marlString& stored);
marlString storedAmountText(const marlString& stored);
marlString storedDateText(const marlString& stored);
marlString storedValueText(StoredKind kind, const marlString& stored);
