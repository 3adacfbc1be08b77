// The writes to a table's row by the selector (only its state columns) and by the floor designer
// (only its layout columns), so that neither overwrites the other's, or another counter's, with
// an older copy.
#pragma once

#include "marlString.h"

class FloorLayoutItemRecord;

// Seats or reserves the table only while its stored row is still available; the statement itself
// tests that, so two counters cannot both take one table. 0 with the reason in errorText.
int claimAvailableTable(const marlString& tableUid, const marlString& status, const marlString& guestName,
                        int guestCount, marlString& errorText);

// Takes the table for a new order at this counter: it becomes occupied (its guests kept) while
// the order is taken, so that no other counter starts a second order for it; the statement itself
// tests that the table is neither occupied nor holds an order. 0 with the reason in errorText:
// another counter has seated it and not saved its order yet, or it holds an order already.
int claimTableForNewOrder(const FloorLayoutItemRecord& table, marlString& errorText);

// The order saved at the table becomes the table's, occupied by its guests, only while the table
// holds no order or this one: a table names every open order it has. 0 with the reason when it
// holds another order (nothing written).
int nameTableOrder(const marlString& tableUid, const marlString& guestName, int guestCount,
                   const marlString& orderUid, marlString& errorText);

// The table is available again once its order is settled, unless it holds another order by now.
int freeTableOfOrder(const marlString& tableUid, const marlString& orderUid, marlString& errorText);

// Who seated a table and when (YYYYMMDDhhmmss); both empty for a table seated before stations
// were recorded.
struct TableSeatedBy {
    marlString station;
    marlString at;
    bool seated = false; // set by a refusal: seated elsewhere, its order not saved yet
};

// Frees the table for other guests only while it holds no open order and is not seated (occupied,
// its order not saved yet) by another station: the station that seated it frees it at once,
// another only with `agreed`, the seating the person was asked about and that is still the
// table's. The statement itself tests that. 0 with the reason in errorText; when the table is
// seated elsewhere, seatedElsewhere says by whom and when, for the question.
int freeTableForOtherGuests(const marlString& tableUid, const TableSeatedBy* agreed,
                            TableSeatedBy& seatedElsewhere, marlString& errorText);

// An occupied table whose order has no lines (or that has no order) is free again: the guests
// left before ordering. 1 when written, whether or not the table was freed.
int releaseTableWithoutLines(const marlString& tableUid, marlString& errorText);
// The same, giving the table back the state it had before the order was begun (a reservation).
int returnTableWithoutLines(const marlString& tableUid, const marlString& status, const marlString& guestName,
                            int guestCount, marlString& errorText);

// The table's names, picture, colours, cell and size; the action name stays unique among the
// active tables.
int writeTableLayout(const FloorLayoutItemRecord& table, marlString& errorText);

// The table's cell and size.
int writeTablePlace(const marlString& tableUid, int row, int column, int columnSpan, int rowSpan);
