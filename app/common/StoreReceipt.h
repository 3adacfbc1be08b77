// The frame of the shop's own receipts (a repair order's, an airtime payment's): the shop's name
// and address over the receipt's title, and the thank-you under its lines. They print where the
// sale receipt prints, laid out as it is at the paper's width.
#pragma once

#include "marlString.h"

class marlReceiptLayout;
class RepairOrderRecord;

// Opens the station printer (the print dialog when none is set or it has gone) for the job named
// by the title and the record's number, and lays out the frame's top; false when nothing is to
// print (the dialog was cancelled or the printer failed, the reason logged).
bool beginStoreReceipt(marlReceiptLayout& layout, const marlString& title, const marlString& number);
// Lays out the frame's foot and prints; 1, or 0 when the receipt did not reach the printer.
int finishStoreReceipt(marlReceiptLayout& layout);
// Lays out a repair order's amounts, state and note, the lines that every repair order receipt
// ends with.
void addRepairOrderState(marlReceiptLayout& layout, const RepairOrderRecord& order);
