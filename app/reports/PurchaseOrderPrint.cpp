/*
 * Prints one purchase order as a header block, a table heading and one row per order line. The
 * business profile, the supplier and the printer settings are loaded first, then the header items
 * are queued, and only then does beginPrinting start the job. Detail rows follow, each opened with
 * beginLine and closed with printLine, and endPrinting decides whether the order counts as
 * printed.
 */
#include "PurchaseOrderPrint.h"

#include "DocumentPages.h"
#include "FixedBusinessProfile.h"
#include "PurchaseOrderHeaderRecord.h"
#include "RecordStore.h"
#include "SupplierRecord.h"
#include "marlCodes.h"
#include "marlDatabase.h"
#include "marlDates.h"
#include "marlLinePrinter.h"
#include "marlPrinterRecord.h"

namespace {

const marlColor kWhite(255, 255, 255);
const marlColor kBlack(0, 0, 0);
const marlColor kHeading(85, 85, 85);

// The business's block on the left, the order's own lines on the right, as the page has them.
void headerRow(marlLinePrinter& printer, const marlString& left, const marlString& right, int size) {
    printer.addHeaderLine(0, 0, 0);
    printer.addHeaderItem(left, 50, AlignLeft, 0, kWhite, kBlack, L"Arial", size, 1, 0, 0, 0);
    printer.addHeaderItem(right, 50, AlignRight, 0, kWhite, kBlack, L"Arial", size, 1, 0, 0, 0);
}

// A heading cell joins the current header line and is centred whatever alignment is passed; a
// detail cell joins the line opened by beginLine and uses it.
void cell(marlLinePrinter& printer, bool heading, const marlString& text, int width, int alignment) {
    if (heading)
        printer.addHeaderItem(text, width, AlignCentre, 0, kHeading, kWhite, L"Arial", 10, 1, 0, 0, 0);
    else
        printer.addItem(text, width, alignment, 0, kWhite, kBlack, L"Arial", 10, 0, 0, 0, 0);
}

} // namespace

int printPurchaseOrder(const PurchaseOrderHeaderRecord& order, marlString& error) {
    // Cleared before the first return, so an order without lines gives 0 with an empty reason.
    error = marlString();
    if (order.details.empty())
        return 0;
    FixedBusinessProfile business;
    // Cleared before loading, so without a database the business block prints blank instead of
    // holding unset memory.
    clearFixedBusinessProfile(business);
    if (marlDatabase* db = RecordStore::sqlDatabase())
        getBusinessProfile(*db, business);
    SupplierRecord supplier;
    // A supplier that can't be loaded does not stop the print; the fresh record makes the name
    // blank.
    if (!supplier.loadByUid(order.SupplierID))
        supplier = SupplierRecord();
    marlLinePrinter printer;
    marlPrinterRecord role;
    loadReportPrinterSettings(role);
    printer.setPrinterName(role.printerName);
    printer.setDocumentTitle(L"Purchase Order " + order.NativeID);
    headerRow(printer, fixedFieldText(business.companyName), L"PURCHASE ORDER", 14);
    headerRow(printer, fixedFieldText(business.address), L"DATE: " + formatDateForDisplay(order.OrderDate),
              10);
    headerRow(printer, fixedFieldText(business.address2), L"ORDER ID: " + order.NativeID, 10);
    headerRow(printer, fixedFieldText(business.telephone), L"SUPPLIER: " + supplier.Name, 10);
    printer.addHeaderLine(0, 0, 0);
    printer.addHeaderItem(marlString(), 100, AlignLeft, 0, kWhite, kBlack, L"Arial", 10, 0, 0, 0, 0);
    printer.addHeaderLine(0, 1, 0);
    // The widths 20, 35, 15, 15 and 15 fill the 100 of the line. The detail cells below repeat
    // them and have to change with them.
    cell(printer, true, L"SUPPLIER SKU", 20, AlignLeft);
    cell(printer, true, L"DESCRIPTION", 35, AlignLeft);
    cell(printer, true, L"QTY", 15, AlignRight);
    cell(printer, true, L"PRICE", 15, AlignRight);
    cell(printer, true, L"TOTAL", 15, AlignRight);
    // A cancelled dialog is not an error, so it returns 0 with no reason to show.
    if (!printer.beginPrinting()) {
        error = printer.wasCancelled() ? marlString() : printer.getLastError();
        return 0;
    }
    for (const PurchaseOrderDetailRecord& line : order.details) {
        printer.beginLine(0, 0, 0);
        cell(printer, false, line.SupplierSku, 20, AlignLeft);
        cell(printer, false, line.Name, 35, AlignLeft);
        cell(printer, false, formatDocumentQuantity(line.OrderQuantity), 15, AlignRight);
        cell(printer, false, marlString::fromDouble(line.UnitCost, 2), 15, AlignRight);
        // Multiplies the full unit cost, not the printed one: 3 at 0.333 print as 0.33 each and
        // 1.00 in total.
        cell(printer, false, marlString::fromDouble(line.UnitCost * line.OrderQuantity, 2), 15, AlignRight);
        printer.printLine();
    }
    if (!printer.endPrinting()) {
        error = printer.getLastError();
        return 0;
    }
    return 1;
}
