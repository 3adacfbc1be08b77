#include "CellularReceipt.h"

#include "CustomerRecord.h"
#include "EmployeeRecord.h"
#include "FixedBusinessProfile.h"
#include "RecordStore.h"
#include "SupplierRecord.h"
#include "marlCodes.h"
#include "marlDatabase.h"
#include "marlLinePrinter.h"

namespace {

const marlColor kWhite(255, 255, 255);
const marlColor kBlack(0, 0, 0);

void headerLine(marlLinePrinter& printer, const marlString& text, int size) {
    printer.addHeaderLine(0, 0, 0);
    printer.addHeaderItem(text, 100, AlignLeft, 0, kWhite, kBlack, L"Arial", size, 1, 0, 0, 0);
}

} // namespace

marlString carrierNameOf(const marlString& id) {
    SupplierRecord supplier;
    return !id.isEmpty() && supplier.loadByUid(id) ? supplier.Name : id;
}

marlString customerNameOf(const marlString& id) {
    CustomerRecord customer;
    return !id.isEmpty() && customer.loadByUid(id) ? customer.Name : id;
}

marlString employeeNameOf(const marlString& id) {
    if (id == marlString(L"0"))
        return L"Admin";
    EmployeeRecord employee;
    return !id.isEmpty() && employee.loadByUid(id) ? employee.FirstName + L" " + employee.LastName : id;
}

bool beginCellularReceipt(marlLinePrinter& printer, const marlString& title, const marlString& number) {
    printer.setDocumentTitle(title + L" " + number);
    FixedBusinessProfile profile;
    clearFixedBusinessProfile(profile);
    if (marlDatabase* db = RecordStore::sqlDatabase())
        getBusinessProfile(*db, profile);
    headerLine(printer, fixedFieldText(profile.companyName), 14);
    for (const wchar_t* field : {profile.address, profile.address2, profile.telephone, profile.webSite})
        headerLine(printer, fixedFieldText(field), 10);
    headerLine(printer, marlString(), 10);
    printer.addHeaderLine(0, 0, 0);
    printer.addHeaderItem(title, 100, AlignCentreTop, 0, marlColor(53, 102, 151), kWhite, L"Arial", 12, 1, 0,
                          0, 0);
    headerLine(printer, marlString(), 10);
    headerLine(printer, marlString(), 10);
    printer.addFooterLine(0, 0, 1);
    printer.addFooterItem(marlString(), 100, AlignLeft, 0, kWhite, kBlack, L"Arial", 10, 0, 0, 0, 0);
    printer.addFooterLine(0, 0, 0);
    printer.addFooterItem(L"Thank you for your business, see you again soon!", 100, AlignCentreTop, 0, kWhite,
                          kBlack, L"Arial", 10, 1, 0, 0, 0);
    printer.addFooterLine(0, 0, 1);
    printer.addFooterItem(marlString(), 100, AlignLeft, 0, kWhite, kBlack, L"Arial", 10, 0, 0, 0, 0);
    return printer.beginPrinting() == 1;
}

void printReceiptLine(marlLinePrinter& printer, std::initializer_list<std::pair<marlString, int>> items) {
    printer.beginLine(0, 0, 0);
    int index = 0;
    for (const auto& [text, width] : items)
        // Labels and values take turns: the first of each pair is bold.
        printer.addItem(text, width, AlignLeft, 0, kWhite, kBlack, L"Arial", 10, index++ % 2 == 0 ? 1 : 0, 0,
                        0, 0);
    printer.printLine();
}

void printReceiptNote(marlLinePrinter& printer, const marlString& label, const marlString& note) {
    printer.beginLine(0, 0, 0);
    printer.addItem(label, 10, AlignLeft, 0, kWhite, kBlack, L"Arial", 10, 1, 0, 0, 0);
    printer.addItem(note, 90, AlignLeft, 0, kWhite, kBlack, L"Arial", 10, 0, 0, 0, 0);
    printer.printWrappedLine();
}
