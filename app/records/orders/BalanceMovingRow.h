// The row work of the records whose rows move a customer's balance (payments lower it, refunds
// raise it): the row and its moves are one transaction, joining an outer one, and a change or a
// delete first takes back what the stored row moved, on the stored row's customer.
#pragma once

#include <span>
#include <vector>

#include "RecordStore.h"
#include "RecordsetTypes.h"
#include "marlString.h"

// A document that keeps the total of the rows naming it (an order's or a layaway item's
// PaymentsTotal): the row's column that names it, the document's table and its total column.
struct DocumentTotal {
    const wchar_t* keyColumn = nullptr;
    const wchar_t* table = nullptr;
    const wchar_t* totalColumn = nullptr;
    double sign = 1.0; // what one unit of the row's amount adds to the total
    // A column that the row must fill to count in the total (a refund that names the payment it
    // hands back); none: every row naming the document counts.
    const wchar_t* onlyWith = nullptr;
};

struct BalanceMove {
    const wchar_t* table = nullptr;
    const wchar_t* amountColumn = nullptr;
    double sign = 1.0; // what one unit of the row's amount adds to the balance
    // The totals that the row's amount counts in; each moves with the row, as the balance does.
    std::span<const DocumentTotal> totals;
};

// Inserts (empty uid) or updates the row with `values`, then moves the balance of `customerId`
// by the amount as stored (2 decimals), and the total of each document the row counts in by the
// same amount, signed as the total says (an update first takes back what the stored row moved).
// On success uid and nativeId are the row's; on failure they are as before, errorText holds the
// database's reason when it gave one, and nothing is written.
int saveBalanceMovingRow(const BalanceMove& move, const std::vector<ColumnValuePair>& values,
                         const marlString& customerId, double amount, marlString& uid, marlString& nativeId,
                         marlString& errorText);

// Deletes the row (in any store location) and takes back its stored moves; 0 for an empty uid, a
// stored row that cannot be read or a refused statement, and then nothing changed.
int removeBalanceMovingRow(const BalanceMove& move, const marlString& uid);

// A stored row as its delete reaches it (in any store location): what it moved, and the further
// columns that its caller decides the delete on, in the order asked.
struct StoredBalanceRow {
    RecordLookup lookup = RecordLookup::NotFound;
    marlString customerId;
    double amount = 0.0;
    std::vector<marlString> documents; // per total of the move, the key the row names
    std::vector<marlString> further;
};
// Reads the row in one statement, with the further columns; false when it cannot be read. Inside
// the transaction that deletes it, so that the delete goes by what was read.
bool readBalanceMovingRow(const BalanceMove& move, const marlString& uid,
                          std::span<const wchar_t* const> furtherColumns, StoredBalanceRow& row);
// removeBalanceMovingRow of a row read so, inside the caller's transaction; `move` may differ from
// the read's in its signs only.
int removeReadBalanceMovingRow(const BalanceMove& move, const marlString& uid, const StoredBalanceRow& row);

// The amount check of these rows: a cent is real money, less is none.
bool isAtLeastOneCent(double amount);
