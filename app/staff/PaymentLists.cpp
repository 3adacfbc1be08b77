/*
 * Describes the two payment lists to the generic dated entry list as sets of options: table,
 * columns, and callbacks that make a form, fill it from a stored row, save it back and remove a
 * row. Both sets start from the same base options, and their shared values pass between record and
 * form through one pair of templates; the tax list handles its tax type beside them. The dialogs
 * at the end hand a set, with a title, a date and an employee, to the shared history dialog.
 */
#include "PaymentLists.h"

#include "CommissionsPaymentRecord.h"
#include "PaymentForms.h"
#include "TaxPaymentRecord.h"

namespace {

// The settings both lists start from; the callers then add table, title, columns and callbacks, so
// a change here reaches both lists.
DatedEntryListOptions paymentOptions() {
    DatedEntryListOptions options;
    options.dateColumn = L"PaymentDate";
    options.newestFirst = true;
    options.startOfYear = true;
    options.filterColumn = L"PaidByEmployeeID";
    return options;
}

// Push order is column order, so the tax type lands third, between amount and payer. The widths
// add up to 100 without it (15+15+25+15+30) and to 115 with it.
std::vector<DatedEntryColumn> paymentColumns(bool withTaxType) {
    std::vector<DatedEntryColumn> columns = {{L"PaymentDate", L"Payment Date", 15, AlignCentre, kGridDate},
                                             {L"PaymentAmount", L"Amount", 15, AlignLeft, kGridText}};
    if (withTaxType)
        columns.push_back({L"TaxType_1_2_or3", L"Tax Type", 15, AlignLeft, kGridText});
    columns.push_back({L"PaidByEmployeeID", L"Paid By", 25, AlignLeft, kGridLookup});
    columns.push_back({L"ReferenceNumber", L"Reference No.", 15, AlignLeft, kGridText});
    columns.push_back({L"Note", L"Note", 30, AlignLeft, kGridText});
    return columns;
}

// Works for a record type that names these five members alike. The tax form binds to the parameter
// because it derives from the commission form, but its tax type is out of reach here.
template <typename Record> void copyToForm(const Record& record, App_CommissionsPaymentFormDialog& form) {
    form.dateValue = record.PaymentDate;
    form.amount = record.PaymentAmount;
    form.employeeKey = record.PaidByEmployeeID;
    form.reference = record.ReferenceNumber;
    form.note = record.Note;
}

// Overwrites five members and leaves the rest of the record alone, so a row loaded before this
// call keeps its other values when saved.
template <typename Record> void copyFromForm(const App_CommissionsPaymentFormDialog& form, Record& record) {
    record.PaymentDate = form.dateValue;
    record.PaymentAmount = form.amount;
    record.PaidByEmployeeID = form.employeeKey;
    record.ReferenceNumber = form.reference;
    record.Note = form.note;
}

} // namespace

DatedEntryListOptions commissionsPaymentsOptions() {
    DatedEntryListOptions options = paymentOptions();
    options.table = L"CommissionsPayment";
    options.titleWords = L"C O M M I S S I O N   P A Y M E N T S";
    options.columns = paymentColumns(false);
    options.makeForm = [] { return std::make_unique<App_CommissionsPaymentFormDialog>(); };
    options.loadEntry = [](const marlString& uid, DatedEntryForm& form) {
        CommissionsPaymentRecord record;
        if (!record.loadByUid(uid))
            return 0;
        // The cast is not checked at run time: it holds because makeForm above builds this very
        // type, so change the two together.
        copyToForm(record, static_cast<App_CommissionsPaymentFormDialog&>(form));
        return 1;
    };
    options.saveEntry = [](const marlString& uid, DatedEntryForm& form, marlString& date, marlString& error) {
        CommissionsPaymentRecord record;
        // An empty uid means a new entry and skips the load. With a uid the row must still be
        // there, and the error text is set here because loadByUid returns none.
        if (!uid.isEmpty() && !record.loadByUid(uid)) {
            error = L"the entry no longer exists";
            return 0;
        }
        copyFromForm(static_cast<App_CommissionsPaymentFormDialog&>(form), record);
        if (!record.save(error))
            return 0;
        // Reached after a successful save, so a failed one leaves the caller's date as it was.
        date = record.PaymentDate;
        return 1;
    };
    options.removeEntry = [](const marlString& uid) { return CommissionsPaymentRecord::remove(uid); };
    return options;
}

DatedEntryListOptions taxPaymentsOptions() {
    DatedEntryListOptions options = paymentOptions();
    options.table = L"TaxPayment";
    options.titleWords = L"T A X   P A Y M E N T S";
    options.columns = paymentColumns(true);
    options.makeForm = [] { return std::make_unique<App_TaxPaymentFormDialog>(); };
    options.loadEntry = [](const marlString& uid, DatedEntryForm& form) {
        TaxPaymentRecord record;
        if (!record.loadByUid(uid))
            return 0;
        auto& taxForm = static_cast<App_TaxPaymentFormDialog&>(form);
        copyToForm(record, taxForm);
        taxForm.taxType = record.TaxType_1_2_or3;
        return 1;
    };
    options.saveEntry = [](const marlString& uid, DatedEntryForm& form, marlString& date, marlString& error) {
        TaxPaymentRecord record;
        if (!uid.isEmpty() && !record.loadByUid(uid)) {
            error = L"the entry no longer exists";
            return 0;
        }
        const auto& taxForm = static_cast<const App_TaxPaymentFormDialog&>(form);
        copyFromForm(taxForm, record);
        // copyFromForm does not know the tax type; without this line the user's choice would not
        // reach the record.
        record.TaxType_1_2_or3 = taxForm.taxType;
        if (!record.save(error))
            return 0;
        date = record.PaymentDate;
        return 1;
    };
    options.removeEntry = [](const marlString& uid) { return TaxPaymentRecord::remove(uid); };
    return options;
}

App_CommissionsPaymentsDialog::App_CommissionsPaymentsDialog(const marlString& date,
                                                             const marlString& employeeId)
    : DatedEntryHistoryDialog(L"Commission Payments History", commissionsPaymentsOptions(), date,
                              employeeId) {}

App_TaxPaymentsDialog::App_TaxPaymentsDialog(const marlString& date, const marlString& employeeId)
    : DatedEntryHistoryDialog(L"Tax Payments History", taxPaymentsOptions(), date, employeeId) {}
