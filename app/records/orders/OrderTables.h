// The column tables of the three order tables, shared by the order document's definition, load
// and save.
#pragma once

#include "OrderHeaderRecord.h"
#include "RecordColumn.h"

// Quantities and rates keep 6 decimals, so a reload or a take-back recomputes what was saved.
constexpr int kOrderExactDecimals = 6;

const RecordTable<OrderHeaderRecord>& orderHeaderTable();
const RecordTable<OrderDetailRecord>& orderDetailTable();
const RecordTable<OrderDetailAddOnRecord>& orderDetailAddOnTable();
