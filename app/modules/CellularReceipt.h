// What the cellular store's two receipts and forms share: the names a receipt and a form show for
// the stored ids, and the receipt frame (the company, the title, the thank-you footer).
#pragma once

#include "marlString.h"

class marlLinePrinter;

// The supplier's, customer's or employee's name; the id itself when no row has it ("Admin" for
// the built-in administrator's "0").
marlString carrierNameOf(const marlString& id);
marlString customerNameOf(const marlString& id);
marlString employeeNameOf(const marlString& id);

// Sets the header and footer lines and shows the print dialog; false when it was cancelled. The
// job, and the file "Print to File" offers, are named by the title and the record's number.
bool beginCellularReceipt(marlLinePrinter& printer, const marlString& title, const marlString& number);
// One body line of labels (bold) and values; the widths are shares of the line.
void printReceiptLine(marlLinePrinter& printer, std::initializer_list<std::pair<marlString, int>> items);
// The note beside its label, every line of it, wrapped within the paper.
void printReceiptNote(marlLinePrinter& printer, const marlString& label, const marlString& note);
