/*
 * Keeps the list of text message carriers by filling in the operations that the shared record list
 * dialog leaves open. The constructor hands the base its texts and columns, then loads the rows.
 * Adding and editing both ask through askCarrier, save the record and touch the grid only after
 * the save has succeeded.
 */
#include "App_SMSCarrierSetupDialog.h"

#include "IDatabase.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "SMSCarrierRecord.h"
#include "SetupRights.h"
#include "marlMultipleInputDialog.h"

namespace {

const wchar_t* const kDeleteFailed = L"Error deleting the selected carrier information";

} // namespace

App_SMSCarrierSetupDialog::App_SMSCarrierSetupDialog()
    : RecordListDialog({.title = L"SMS Carrier Setup",
                        .gridTitle = L"SMS Carriers",
                        .editUnselected = L"Please select a carrier",
                        .deleteUnselected = L"Please select the carrier you wish to delete",
                        .deleteQuestion = L"Are you sure you wish to delete the selected record?",
                        .editKeyMissing = L"Error retrieving the selected carrier information",
                        .deleteKeyMissing = kDeleteFailed,
                        .width = 700,
                        .height = 500},
                       {{.name = L"CarrierName", .caption = L"Carrier Name", .width = 30},
                        {.name = L"Prefix", .caption = L"Prefix", .width = 20},
                        {.name = L"EmailDomain", .caption = L"Email Domain", .width = 50},
                        {.name = L"itemid", .visible = 0}}) {
    buildControls();
}

App_SMSCarrierSetupDialog::~App_SMSCarrierSetupDialog() = default;

// The buttons and columns are the list's own; what is left is the carriers themselves.
void App_SMSCarrierSetupDialog::buildControls() {
    // Runs from this class's constructor, once the base part is complete. During the base
    // constructor a virtual call could not reach the overrides below.
    loadList();
}

bool App_SMSCarrierSetupDialog::mayOpen() {
    return holdsSetupRight(*this, &EmployeePermissionsRecord::EditSMSCarriers);
}

// The order must match the columns given to the constructor: name, prefix, domain, then the uid
// under the hidden itemid column.
std::vector<marlString> App_SMSCarrierSetupDialog::cells(const SMSCarrierRecord& carrier) {
    return {carrier.CarrierName, carrier.Prefix, carrier.EmailDomain, carrier.marluid};
}

void App_SMSCarrierSetupDialog::loadRows() {
    RecordsetHandle recordset(RecordStore::database());
    // Any result other than Found leaves the list empty, without a message from here.
    if (RecordStore::openMatching(recordset, SMSCarrierRecord::tableName(), RecordScope::Location, {},
                                  marlString(), 1) != RecordLookup::Found)
        return;
    // Found means that the recordset already stands on the first carrier, so it is read before the
    // first move. A while loop would skip that row.
    do {
        SMSCarrierRecord carrier;
        carrier.readFrom(recordset.id());
        appendRow(cells(carrier));
    } while (recordset.database()->RecordsetMoveNext(recordset.id()));
}

bool App_SMSCarrierSetupDialog::askCarrier(marlString& name, marlString& prefix, marlString& domain) {
    if (!marlMultipleInputDialog::askThreeValues(
            this, L"Carrier Name: (ATT, Verizon, Sprint, T-mobile, etc)", name,
            L"Prefix: (In case the carrier requires a specific prefix to be pre-pended to the cell phone "
            L"number)",
            prefix, L"Email Domain: (txt.att.net, vtext.com, tmomail.net, etc)", domain, L"New Carrier", 1, 1,
            1, 600,
            {SMSCarrierRecord::columnWidth(L"CarrierName"), SMSCarrierRecord::columnWidth(L"Prefix"),
             SMSCarrierRecord::columnWidth(L"EmailDomain")}))
        return false;
    // The name and the domain are required, while the prefix may stay blank because only some
    // carriers need one. A refusal ends the entry; the form is not shown again from here.
    if (name.isEmpty()) {
        showErrorMessage(L"Invalid carrier name", marlString());
        return false;
    }
    if (domain.isEmpty()) {
        showErrorMessage(L"Invalid domain name", marlString());
        return false;
    }
    return true;
}

RecordListDialog::Outcome App_SMSCarrierSetupDialog::addEntry(marlString& errorText) {
    SMSCarrierRecord carrier;
    // The form writes straight into the new record, which is dropped when the entry is cancelled
    // or refused.
    if (!askCarrier(carrier.CarrierName, carrier.Prefix, carrier.EmailDomain))
        return Outcome::Unchanged;
    if (!carrier.save(errorText))
        return Outcome::Failed;
    // Appended only now, so the list never shows a new carrier that was not stored.
    appendRow(cells(carrier));
    return Outcome::Saved;
}

RecordListDialog::Outcome App_SMSCarrierSetupDialog::editEntry(const marlString& uid, int64_t row,
                                                               marlString& errorText) {
    SMSCarrierRecord carrier;
    // The stored record is read again by its uid, so the edit does not start from the texts in the
    // grid.
    if (!carrier.loadByUid(uid)) {
        // The user is told here, so the outcome is Unchanged. Failed is for a save that left its
        // reason in errorText.
        showErrorMessage(L"Error retrieving the selected carrier information", marlString());
        return Outcome::Unchanged;
    }
    // The form works on copies, so carrier keeps its stored values until the entry has passed the
    // checks.
    marlString name = carrier.CarrierName;
    marlString prefix = carrier.Prefix;
    marlString domain = carrier.EmailDomain;
    if (!askCarrier(name, prefix, domain))
        return Outcome::Unchanged;
    carrier.CarrierName = name;
    carrier.Prefix = prefix;
    carrier.EmailDomain = domain;
    if (!carrier.save(errorText))
        return Outcome::Failed;
    writeRow(row, cells(carrier));
    return Outcome::Saved;
}

bool App_SMSCarrierSetupDialog::deleteEntry(const marlString& uid) {
    // The record is deactivated, not removed; a non-zero result means success.
    return SMSCarrierRecord::deactivate(uid) != 0;
}

// The database's own text is ignored in favour of one fixed message.
marlString App_SMSCarrierSetupDialog::deleteFailureText(const marlString&) {
    return kDeleteFailed;
}
