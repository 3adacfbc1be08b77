// The restaurant: the floor plan and its tables' seating, reservations, the orders the tables hold
// and the kitchen board's reads.
//
// One tile of the restaurant's floor plan: a table or another item on a grid of rows and columns.
#pragma once

#include <cstdint>

#include "marlString.h"
#include "marlValueTypes.h"

class IDatabase;

class FloorLayoutItemRecord {
public:
    FloorLayoutItemRecord();

    marlString marluid;
    marlString NativeID;
    marlString Name;       // the caption of the tile
    marlString ActionName; // unique among the active items of a store location
    marlString ImagePath;
    marlColor BackgroundColor;
    marlColor ForegroundColor;
    int StartRow = 1;
    int StartColumn = 1;
    int RowSpan = 1;
    int ColumnSpan = 1;
    marlString Status;
    marlString GuestName;
    marlString OrderID; // the open order at this table
    int GuestCount = 0;
    // The station (its row-key part) that seated the table, and when (YYYYMMDDhhmmss): a table a
    // stopped till left seated names who to ask about before it is freed.
    marlString SeatedStation;
    marlString SeatedAt;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);
    static int deactivate(const marlString& uid);
    // The table holding the order becomes available. Only its state is written, and only while it
    // still holds this order, so the floor designer's layout and a later seating stay; 1 also
    // when no table holds it.
    static int freeOrderTable(const marlString& orderId);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    int loadByOrderId(const marlString& orderId);
    int loadByActionName(const marlString& actionName);
    int save(marlString& errorText);
};
