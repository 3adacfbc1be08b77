// The column tables of the three order tables, shared by the order document's definition, load
// and save.
#pragma once

#include "OrderHeaderRecord.h"
#include "RecordColumn.h"

const RecordTable<OrderHeaderRecord>& orderHeaderTable();
const RecordTable<OrderDetailRecord>& orderDetailTable();
const RecordTable<OrderDetailAddOnRecord>& orderDetailAddOnTable();
