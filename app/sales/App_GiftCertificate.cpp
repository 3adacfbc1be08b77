/*
 * Sells, shows, prints and deletes gift certificates, in a full mode with search and delete or a
 * short mode for a sale. The member currentCertificateUid tells a stored certificate from a new
 * entry: save refuses when it is set, and setEntryEnabled enables Print and Delete by it.
 * showCertificate fills the form from a record and locks it, while newCertificate empties and
 * unlocks it. A preview is redrawn as the fields change. After a save in a sale, the number goes
 * back to the caller through savedCertificateNumber and the saved flag.
 */
#include "App_GiftCertificate.h"

#include "CustomerRecord.h"
#include "EmployeePermissionsRecord.h"
#include "EmployeeRecord.h"
#include "EntryDates.h"
#include "GiftCertificateBalance.h"
#include "GiftCertificateRecord.h"
#include "RecordSelector.h"
#include "SalesScreenParts.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlMessageBox.h"
#include "marlNumberEntry.h"
#include "marlTablePanel.h"
#include "marlTextDialogs.h"
#include "marlValueTypes.h"

namespace {

// The same day as the 12/31/2099 the form starts with, written year first as it is stored. save
// hands it to entryDateToStoredDate along with the entry.
const wchar_t* const kNeverExpires = L"20991231";

// Takes its text by value, so the trim works on a copy and the caller's string is unchanged.
marlString trimmed(marlString text) {
    text.trim();
    return text;
}

marlString companyName() {
    const FixedBusinessProfile profile = currentBusinessProfile();
    return marlString(profile.companyName);
}

marlString logoPath() {
    const marlString separator = getPathSeparator();
    return marlApplication::getInstance().getDataFolder() + separator + L"images" + separator +
           L"logoicon.gif";
}

// The employee's first and last name; the fallback when no such employee is stored.
marlString employeeName(const marlString& uid, const marlString& fallback) {
    EmployeeRecord employee;
    if (uid.isEmpty() || !employee.loadByUid(uid))
        return fallback;
    return employee.FirstName + L" " + employee.LastName;
}

// The fallback lets callers differ: the form shows nothing for an unknown customer, while the
// printed certificate shows the id.
marlString customerName(const marlString& uid, const marlString& fallback) {
    CustomerRecord customer;
    if (uid.isEmpty() || !customer.loadByUid(uid))
        return fallback;
    return customer.Name;
}

} // namespace

// Mode 1 is the full form; windowCreated treats any other value as the sale form. The certificate
// number and customer are just stored here and shown when the window is created.
App_GiftCertificate::App_GiftCertificate(int saleOrFullMode, const marlString& certificateNativeId,
                                         const marlString& customer)
    : mode(saleOrFullMode), openCertificateId(certificateNativeId), customerUid(customer) {
    buildControls();
    numberField.setMaxLength(GiftCertificateRecord::columnWidth(L"CertificateNumber"));
    issuedToField.setMaxLength(GiftCertificateRecord::columnWidth(L"IssuedToName"));
    purchaseField.setHoldsNumber(1);
    renderField.setHoldsNumber(1);
}

App_GiftCertificate::~App_GiftCertificate() = default;

void App_GiftCertificate::open(marlComponent& parent) {
    // The right is checked before a dialog is built, so a user without it sees the message and
    // nothing else.
    if (!getUserRights().EditGiftCards) {
        ::showErrorMessage(&parent, kUnauthorizedText, kUnauthorizedTitle);
        return;
    }
    App_GiftCertificate dialog(1, marlString(), marlString());
    dialog.showModal(&parent);
}

// Runs the sale form and returns 1 with the number once a certificate was saved. Otherwise it
// returns 0 and leaves certificateNumber as the caller had it.
int App_GiftCertificate::sellCertificate(marlComponent* parent, marlString& certificateNumber) {
    App_GiftCertificate dialog(0, marlString(), marlString());
    dialog.showModal(parent);
    if (!dialog.saved || dialog.savedCertificateNumber.isEmpty())
        return 0;
    certificateNumber = dialog.savedCertificateNumber;
    return 1;
}

void App_GiftCertificate::buildControls() {
    setTitle(L"Gift Certificate Entry");
    setCentered(1);
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
    setUpButtons({
        {&saveButton, L"Save", L"ok.gif", [this] { save(); }},
        {&closeButton, L"Close", L"close.gif", [this] { close(); }},
        {&customerButton, L"Select Customer", L"select.gif", [this] { selectCustomer(); }},
        {&printButton, L"Print", L"print.gif", [this] { printShown(); }},
        {&selectButton, L"Select Certificate", L"find.gif", [this] { selectCertificate(); }},
        {&findButton, L"Find Certificate#", L"find.gif", [this] { findCertificate(); }},
        {&newButton, L"New Certificate", L"find.gif", [this] { newCertificate(); }},
        {&deleteButton, L"Delete Certificate", L"delete.gif", [this] { deleteCertificate(); }},
    });
    numberLabel.setText(L"Certificate Number.:");
    customerLabel.setText(L"Customer:");
    issuedToLabel.setText(L"Issued To Name:");
    expirationLabel.setText(L"Expiration Date:");
    purchaseLabel.setText(L"Purchase Value:");
    renderLabel.setText(L"Render Value:");
    balanceLabel.setText(L"Current Balance:");
    // The card's number is often scanned; its Return moves on rather than saving half a form.
    numberField.setReturnAction([this] { focusComponent(&issuedToField); });
    // The mask fixes two digits for the month, two for the day and four for the year; the starting
    // text has to fit it.
    expirationField.setMask(L"##/##/####");
    expirationField.setText(L"12/31/2099");
    customerField.setEnabled(0);
    balanceField.setEnabled(0);
    printButton.setEnabled(0);
    // Set here as well as in newCertificate, because a sale saves its first entry without New
    // Certificate being pressed.
    getTodayDate(issuedDate);
    issuedByEmployeeId = marlApplication::getInstance().getLoggedInUserId();
    // Read once and kept, as refreshPreview runs on each change of a field.
    businessName = companyName();
}

// Places the controls, loads what the constructor was given, and only then connects the change
// actions. Rows are addressed by the index addRow returns, since the full form has one more row at
// the top and the numbers below it shift by one.
void App_GiftCertificate::windowCreated(WindowEvent&) {
    const bool full = mode == 1;
    setSize(850, full ? 650 : 625);
    if (marlTablePanel* panel = getContentPanel()) {
        const int F = marlTablePanel::FILL;
        panel->setMargins(20, 20, 20, 20);
        for (int width : {180, 120, F, 160, 160, 80, 80})
            panel->addColumn(width, -1);
        if (full) {
            const int top = panel->addRow(30, -1);
            panel->addComponent(&newButton, 1, top, 2, 1, -1);
            panel->addComponent(&selectButton, 3, top, 1, 1, -1);
            panel->addComponent(&findButton, 4, top, 1, 1, -1);
        }
        int at = panel->addRow(30, -1);
        panel->addComponent(&numberLabel, 0, at, 1, 1, -1);
        panel->addComponent(&numberField, 1, at, 3, 1, -1);
        at = panel->addRow(30, -1);
        panel->addComponent(&customerLabel, 0, at, 1, 1, -1);
        panel->addComponent(&customerField, 1, at, 4, 1, -1);
        panel->addComponent(&customerButton, 5, at, 2, 1, -1);
        at = panel->addRow(30, -1);
        panel->addComponent(&issuedToLabel, 0, at, 1, 1, -1);
        panel->addComponent(&issuedToField, 1, at, 6, 1, -1);
        at = panel->addRow(30, -1);
        panel->addComponent(&purchaseLabel, 0, at, 1, 1, -1);
        panel->addComponent(&purchaseField, 1, at, 1, 1, -1);
        at = panel->addRow(30, -1);
        panel->addComponent(&renderLabel, 0, at, 1, 1, -1);
        panel->addComponent(&renderField, 1, at, 1, 1, -1);
        if (full)
            panel->addComponent(&deleteButton, 5, at, 2, 1, -1);
        at = panel->addRow(30, -1);
        panel->addComponent(&balanceLabel, 0, at, 1, 1, -1);
        panel->addComponent(&balanceField, 1, at, 1, 1, -1);
        at = panel->addRow(30, -1);
        panel->addComponent(&expirationLabel, 0, at, 1, 1, -1);
        panel->addComponent(&expirationField, 1, at, 1, 1, -1);
        panel->addRow(10, -1);
        at = panel->addRow(30, -1);
        panel->addComponent(&printButton, 1, at, 1, 1, -1);
        panel->addComponent(&saveButton, 5, at, 1, 1, -1);
        panel->addComponent(&closeButton, 6, at, 1, 1, -1);
        panel->addRow(30, -1);
        at = panel->addRow(250, -1);
        panel->addComponent(&preview, 0, at, 7, 1, -1);
    }
    // buildControls sets these four up in either mode; the sale form does not place them, and
    // hides them as well.
    if (!full)
        for (marlButton* hidden : {&newButton, &selectButton, &findButton, &deleteButton})
            hidden->setVisible(0);
    // Must come before the certificate is loaded: showCertificate ends by enabling Delete for a
    // stored one, and this line after it would undo that.
    deleteButton.setEnabled(0);
    if (!customerUid.isEmpty())
        customerField.setText(customerName(customerUid, marlString()));
    if (!openCertificateId.isEmpty()) {
        GiftCertificateRecord certificate;
        if (certificate.loadByNativeId(openCertificateId))
            showCertificate(certificate);
    }
    // The render value follows the purchase value until it is edited itself: typing 50 gives 50 in
    // both, and render can then be raised to 60. Changing the purchase value again overwrites that
    // 60.
    purchaseField.setChangeAction([this](ChangeEvent&) {
        renderField.setText(purchaseField.getValue());
        refreshPreview();
    });
    // The list type is written out because the fields are of different classes and share only a
    // base. The purchase field has its own action above, and selectCustomer refreshes the preview
    // itself.
    for (marlComponent* reported :
         std::initializer_list<marlComponent*>{&numberField, &renderField, &issuedToField, &expirationField})
        reported->setChangeAction([this](ChangeEvent&) { refreshPreview(); });
    refreshPreview();
    setFocusTo(&numberField);
}

void App_GiftCertificate::onDefaultAction() {
    save();
}

void App_GiftCertificate::onCancel() {
    close();
}

// Each field refreshes the preview itself.
void App_GiftCertificate::dataChanged(ChangeEvent&) {}

void App_GiftCertificate::refreshPreview() {
    // The preview names the user logged in now, or "Administrator" when that user has no stored
    // employee record.
    const marlString issuer =
        employeeName(marlApplication::getInstance().getLoggedInUserId(), L"Administrator");
    // The field's own text ("MM/DD/YYYY") is shown as it is typed.
    preview.setFields(logoPath(), businessName, numberField.getText(), issuedToField.getText(),
                      customerField.getText(), issuer, expirationField.getText(), marlString(),
                      renderField.getValue());
}

// The flag applies to the entry fields. Print and Delete ignore it and follow
// currentCertificateUid, so that member must be up to date before this is called.
void App_GiftCertificate::setEntryEnabled(int flag) {
    for (marlComponent* entry :
         std::initializer_list<marlComponent*>{&numberField, &issuedToField, &customerField, &customerButton,
                                               &purchaseField, &renderField, &expirationField})
        entry->setEnabled(flag);
    const int stored = currentCertificateUid.isEmpty() ? 0 : 1;
    printButton.setEnabled(stored);
    deleteButton.setEnabled(stored);
}

// Leaves an empty form ready for entry. The expiration date is emptied too and does not go back to
// the 12/31/2099 of a freshly opened form.
void App_GiftCertificate::newCertificate() {
    for (marlTextField* field : {&numberField, &customerField, &issuedToField, &balanceField})
        field->setText(marlString());
    for (marlMaskedField* field : {&purchaseField, &renderField, &expirationField})
        field->setText(marlString());
    // Clearing the current id is what lets save accept the form again, and setEntryEnabled below
    // then turns Print and Delete off.
    openCertificateId = currentCertificateUid = customerUid = marlString();
    getTodayDate(issuedDate);
    issuedByEmployeeId = marlApplication::getInstance().getLoggedInUserId();
    refreshPreview();
    setEntryEnabled(1);
}

// Returns 1 only after the certificate is stored. The checks run from cheap to costly in effect:
// already stored, no number, number in use, amounts, date; the first that fails ends the save with
// the form still open.
int App_GiftCertificate::save() {
    const marlString number = trimmed(numberField.getText());
    if (!currentCertificateUid.isEmpty()) {
        showErrorMessage(L"You may not update existing gift certificates", marlString());
        return 0;
    }
    if (number.isEmpty()) {
        showErrorMessage(L"You must enter the gift certificate number", marlString());
        return 0;
    }
    GiftCertificateRecord existing;
    // Looks for the trimmed number, the same text that is stored below, so " 1001 " is found to
    // clash with an existing "1001".
    if (existing.loadByCertificateNumber(number)) {
        showErrorMessage(L"The gift certificate number you have entered is already in use.",
                         L"Duplicate certificate number found");
        return 0;
    }
    double purchase = 0.0;
    double render = 0.0;
    if (!readNumberEntry(this, {L"Purchase Value", false, true}, purchaseField.getValue(), purchase) ||
        !readNumberEntry(this, {L"Render Value", false, true}, renderField.getValue(), render))
        return 0;
    GiftCertificateRecord certificate;
    // Writes the stored form of the date straight into the record. An entry it cannot convert
    // stops the save before the other fields are filled.
    if (!entryDateToStoredDate(expirationField.getValue(), kNeverExpires, certificate.ExpirationDate)) {
        showErrorMessage(kInvalidEntryDateText, marlString());
        return 0;
    }
    certificate.CertificateNumber = number;
    certificate.CustomerID = customerUid;
    certificate.IssuedToName = issuedToField.getText();
    certificate.IssuedDate = issuedDate;
    certificate.IssuedByEmployeeID = issuedByEmployeeId;
    // What was paid and what the certificate is worth are kept apart: one sold for 45.00 may be
    // good for 50.00. Both are rounded to the cent.
    certificate.PurchaseValue = roundToDecimals(purchase, 2);
    certificate.Value = roundToDecimals(render, 2);
    marlString error;
    if (!certificate.save(error)) {
        showErrorMessage(error, marlString());
        return 0;
    }
    // Set before setEntryEnabled, which enables Print and Delete from it, and before the print
    // question, so the form already counts as stored while that is open.
    currentCertificateUid = certificate.marluid;
    setEntryEnabled(0);
    savedCertificateNumber = number;
    if (askQuestion(L"Would you like to print a copy of the certificate?", L"Confirm Printing",
                    QuestionYesNo) == AnswerYes)
        printGiftCertificate(certificate.NativeID);
    // Together with the number kept above, this is what sellCertificate checks after the dialog
    // has closed.
    saved = 1;
    closeWindow();
    return 1;
}

// Leaving this way clears the flag, so a sale is told that no certificate was made.
void App_GiftCertificate::close() {
    saved = 0;
    closeWindow();
}

// Copies a record into the form and its members, then locks the entry. It does not redraw the
// preview, so callers do that afterwards.
void App_GiftCertificate::showCertificate(const GiftCertificateRecord& certificate) {
    numberField.setText(certificate.CertificateNumber);
    issuedToField.setText(certificate.IssuedToName);
    // Purchase goes in before render. The purchase field's change action copies its value into
    // render, so in the other order a certificate bought for 45.00 and worth 50.00 could end up
    // showing 45.00.
    purchaseField.setText(marlString::fromDouble(certificate.PurchaseValue, 2));
    renderField.setText(marlString::fromDouble(certificate.Value, 2));
    expirationField.setText(storedDateToEntryText(certificate.ExpirationDate));
    customerUid = certificate.CustomerID;
    issuedDate = certificate.IssuedDate;
    issuedByEmployeeId = certificate.IssuedByEmployeeID;
    currentCertificateUid = certificate.marluid;
    double balance = 0.0;
    // The balance is worked out from the certificate's NativeID and can be lower than the render
    // value shown above it.
    if (computeGiftCertificateBalance(certificate.NativeID, balance))
        balanceField.setText(marlString::fromDouble(balance, 2));
    CustomerRecord customer;
    if (!customerUid.isEmpty() && customer.loadByUid(customerUid))
        customerField.setText(customer.Name);
    // Comes after currentCertificateUid is set, so that a stored certificate can be printed and
    // deleted while its fields are locked.
    setEntryEnabled(0);
}

void App_GiftCertificate::selectCertificate() {
    RecordSelector selector;
    marlString key;
    marlString text;
    if (!selector.SelectGiftCertificate(this, key, text))
        return;
    GiftCertificateRecord certificate;
    // The picker's key is the record's NativeID, not the certificate number a customer would read
    // out; findCertificate looks up by the latter.
    if (!certificate.loadByNativeId(key)) {
        showErrorMessage(L"Not found!", L"Gift certificate not found");
        return;
    }
    showCertificate(certificate);
    refreshPreview();
}

void App_GiftCertificate::findCertificate() {
    marlString number;
    if (!marlGetStringDialog::askString(this, L"Certificate Number", number, 0, L"Certificate Number", -1,
                                        -1))
        return;
    // Numbers are stored trimmed, so the one asked for is trimmed too before the search.
    // Cancelling the question ends quietly, while a blank answer gets a message.
    number.trim();
    if (number.isEmpty()) {
        showErrorMessage(L"Invalid certificate number", marlString());
        return;
    }
    GiftCertificateRecord certificate;
    if (!certificate.loadByCertificateNumber(number)) {
        showErrorMessage(L"Not found!", L"Gift certificate not found");
        return;
    }
    showCertificate(certificate);
    refreshPreview();
}

// Keeps the id for the save and shows the name the picker returned. Cancelling changes neither.
void App_GiftCertificate::selectCustomer() {
    RecordSelector selector;
    marlString key;
    marlString name;
    if (!selector.SelectCustomer(this, key, name, 1, 0, 0, 0))
        return;
    customerUid = key;
    customerField.setText(name);
    refreshPreview();
}

// Finds the certificate again by the number shown and prints the stored values. A number that is
// not stored prints nothing.
void App_GiftCertificate::printShown() {
    const marlString number = trimmed(numberField.getText());
    if (number.isEmpty()) {
        showErrorMessage(L"No record is currently selected", marlString());
        return;
    }
    GiftCertificateRecord certificate;
    if (certificate.loadByCertificateNumber(number))
        printGiftCertificate(certificate.NativeID);
}

void App_GiftCertificate::deleteCertificate() {
    if (currentCertificateUid.isEmpty())
        return;
    if (askQuestion(L"Are you sure you want to delete this gift certificate from the system?",
                    L"Confirm Deletion", QuestionYesNo) != AnswerYes)
        return;
    // The removal can be refused, and then the certificate stays on the form as it was.
    if (!GiftCertificateRecord::removeIfUnused(currentCertificateUid)) {
        showErrorMessage(L"Error deleting this certificate", marlString());
        return;
    }
    // The record is gone, so the form must not keep its id; emptying it also leaves it ready for a
    // new entry.
    newCertificate();
}

// Works from the stored record alone, so save and printShown can both use it. An empty or unknown
// NativeID prints nothing.
void printGiftCertificate(const marlString& certificateNativeId) {
    GiftCertificateRecord certificate;
    if (certificateNativeId.isEmpty() || !certificate.loadByNativeId(certificateNativeId))
        return;
    marlGiftCertificate paper;
    // The paper carries the stored issuer and issue date, where the preview has the current user
    // and no issue date. A customer or employee that cannot be read is printed as its id.
    paper.setFields(logoPath(), companyName(), certificate.CertificateNumber, certificate.IssuedToName,
                    customerName(certificate.CustomerID, certificate.CustomerID),
                    employeeName(certificate.IssuedByEmployeeID, certificate.IssuedByEmployeeID),
                    formatDateForDisplay(certificate.ExpirationDate),
                    formatDateForDisplay(certificate.IssuedDate),
                    marlString::fromDouble(certificate.Value, 2));
    paper.print();
}
