// The table selector's writes to a table's row: only its state columns, so that the floor
// designer's layout and another counter's seating are never overwritten with an older copy.
#pragma once

#include "marlString.h"

// Seats or reserves the table only while its stored row is still available; the statement itself
// tests that, so two counters cannot both take one table. 0 with the reason in errorText.
int claimAvailableTable(const marlString& tableUid, const marlString& status, const marlString& guestName,
                        int guestCount, marlString& errorText);

// Writes the state, guests and open order of the table, whatever it holds now.
int writeTableState(const marlString& tableUid, const marlString& status, const marlString& guestName,
                    int guestCount, const marlString& orderUid, marlString& errorText);
