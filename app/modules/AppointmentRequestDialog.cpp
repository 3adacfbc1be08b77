/*
 * Collects a waiting-list request and tries to book it at once. The constructor fills the two
 * lists, takeRequest may then load a stored request into the members, and windowCreated copies the
 * members into the controls, so they have to run in that order. accept goes the other way: it
 * checks the controls, writes them back to the members and passes these in a SlotRequest to
 * showAvailableTimeSlots. The outcome is left in booked and acceptedFlag.
 */
#include "AppointmentRequestDialog.h"

#include "AppointmentRequestRecord.h"
#include "AvailableTimeSlots.h"
#include "CustomerRecord.h"
#include "EmployeeRecord.h"
#include "IDatabase.h"
#include "ProductRecord.h"
#include "RecordSelector.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "ShellImages.h"
#include "marlNumberEntry.h"
#include "marlTablePanel.h"

namespace {
constexpr int F = marlTablePanel::FILL;
}

AppointmentRequestDialog::AppointmentRequestDialog() {
    lengthSpinner.setNumericRange(15, 360, 15);
    telephoneField.setMaxLength(AppointmentRequestRecord::columnWidth(L"Telephone"));
    noteField.setMaxLength(AppointmentRequestRecord::columnWidth(L"Note"));
    // Filled here and not in windowCreated, because that method selects the stored stylist and
    // service by key and needs the items to be there already.
    fillStylistAndServiceLists();
    length = 15;
}

AppointmentRequestDialog::~AppointmentRequestDialog() = default;

// Rebuilds both lists from the database. A stylist's key is the employee's marluid, while a
// service's key is its name, the same text that goes into service and later into
// loadServiceByName.
void AppointmentRequestDialog::fillStylistAndServiceLists() {
    stylistBox.removeAllItems();
    serviceBox.removeAllItems();
    {
        // The braces end this handle's life before the service query makes its own, so each filter
        // goes to a separate recordset. If this handle is not valid the stylists stay empty, but
        // the services are still tried.
        RecordsetHandle recordset(RecordStore::database());
        if (recordset.isValid()) {
            IDatabase* db = recordset.database();
            db->RecordsetAddFilterColumn(recordset.id(), marlString(L"IsServiceStaff"), marlString(L"="),
                                         marlString(L"Y"), 0, 0);
            if (db->RecordsetOpen(recordset.id(), EmployeeRecord::tableName(), marlString(), 1))
                for (int more = db->RecordsetMoveFirst(recordset.id()); more;
                     more = db->RecordsetMoveNext(recordset.id())) {
                    EmployeeRecord employee;
                    employee.readFrom(recordset.id());
                    stylistBox.addItem(employee.FirstName + L" " + employee.LastName, employee.marluid, 0);
                }
        }
    }
    RecordsetHandle recordset(RecordStore::database());
    if (!recordset.isValid())
        return;
    IDatabase* db = recordset.database();
    db->RecordsetAddFilterColumn(recordset.id(), marlString(L"IsServiceProduct"), marlString(L"="),
                                 marlString(L"Y"), 0, 0);
    if (db->RecordsetOpen(recordset.id(), ProductRecord::tableName(), marlString(), 1))
        for (int more = db->RecordsetMoveFirst(recordset.id()); more;
             more = db->RecordsetMoveNext(recordset.id())) {
            marlString name;
            db->RecordsetGetColumnValue(recordset.id(), marlString(L"Name"), name);
            serviceBox.addItem(name, name, 0);
        }
}

void AppointmentRequestDialog::windowCreated(WindowEvent&) {
    setTitle(L"Appointment Request - Waiting list");
    setSize(650, 400);
    setCentered(1);
    const wchar_t* captions[10] = {L"Customer:",
                                   L"Telephone:",
                                   L"Requested Stylist:",
                                   L"Requested Service:",
                                   L"Note/Requested Service:",
                                   L"From Date:",
                                   L"To Date:",
                                   L"From Time:",
                                   L"To Time:",
                                   L"Length (In Minutes):"};
    for (int i = 0; i < 10; ++i)
        labels[i].setText(captions[i]);
    customerButton.setText(L"Customer");
    customerButton.setImage(shellImagePath(L"select.gif"), 1);
    okButton.setText(L"OK");
    okButton.setImage(shellImagePath(L"ok.gif"), 1);
    cancelButton.setText(L"Cancel");
    cancelButton.setImage(shellImagePath(L"cancel.gif"), 1);
    customerButton.setAction([this] { chooseCustomer(); });
    okButton.setAction([this] { accept(); });
    cancelButton.setAction([this] { onCancel(); });
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(10, 20, 10, 10);
        panel->addColumn(F, -1);
        panel->addColumn(170, -1);
        panel->addColumn(100, -1);
        panel->addColumn(170, -1);
        // Rows 5 and 9, 15 and 10 high, hold no component and serve as gaps, which is why the
        // dates start on row 6 and the buttons sit on row 10.
        for (int height : {30, 30, 30, 30, 30, 15, 30, 30, 30, 10, 30})
            panel->addRow(height, -1);
        panel->addComponent(&labels[0], 0, 0, 1, 1, -1);
        panel->addComponent(&customerField, 1, 0, 2, 1, -1);
        panel->addComponent(&customerButton, 3, 0, 1, 1, -1);
        panel->addComponent(&labels[1], 0, 1, 1, 1, -1);
        panel->addComponent(&telephoneField, 1, 1, 1, 1, -1);
        panel->addComponent(&labels[2], 0, 2, 1, 1, -1);
        panel->addComponent(&stylistBox, 1, 2, 3, 1, -1);
        panel->addComponent(&labels[3], 0, 3, 1, 1, -1);
        panel->addComponent(&serviceBox, 1, 3, 3, 1, -1);
        panel->addComponent(&labels[4], 0, 4, 1, 1, -1);
        panel->addComponent(&noteField, 1, 4, 3, 1, -1);
        panel->addComponent(&labels[5], 0, 6, 1, 1, -1);
        panel->addComponent(&fromDateSelector, 1, 6, 1, 1, -1);
        panel->addComponent(&labels[6], 2, 6, 1, 1, -1);
        panel->addComponent(&toDateSelector, 3, 6, 1, 1, -1);
        panel->addComponent(&labels[7], 0, 7, 1, 1, -1);
        panel->addComponent(&fromTimeSelector, 1, 7, 1, 1, -1);
        panel->addComponent(&labels[8], 2, 7, 1, 1, -1);
        panel->addComponent(&toTimeSelector, 3, 7, 1, 1, -1);
        panel->addComponent(&labels[9], 0, 8, 1, 1, -1);
        panel->addComponent(&lengthSpinner, 1, 8, 1, 1, -1);
        panel->addComponent(&okButton, 2, 10, 1, 1, -1);
        panel->addComponent(&cancelButton, 3, 10, 1, 1, -1);
    }
    if (!customerId.isEmpty())
        customerField.setText(customerName);
    telephoneField.setText(telephone);
    noteField.setText(note);
    if (!stylistId.isEmpty())
        stylistBox.selectItemByKey(stylistId);
    if (!service.isEmpty())
        serviceBox.selectItemByKey(service);
    // Only a text of full length, 8 for a date and 4 for a time, is put into a selector. With the
    // empty text of a new request the selector keeps its own starting value.
    if (fromDate.length() == 8)
        fromDateSelector.setDate(fromDate);
    if (toDate.length() == 8)
        toDateSelector.setDate(toDate);
    if (fromTime.length() == 4)
        fromTimeSelector.setTime(fromTime);
    if (toTime.length() == 4)
        toTimeSelector.setTime(toTime);
    lengthSpinner.setValue(marlString::fromLong(length));
    // Set after the stored request's own choices, so that a reopened request keeps its length.
    serviceBox.setSelectionAction([this](SelectionEvent&) { takeServiceLength(); });
    customerField.setEnabled(0);
    // Both results start at 0, so a window closed by a path that sets neither reports nothing
    // accepted and nothing booked.
    acceptedFlag = 0;
    booked = 0;
}

// A service without a positive duration, or a name that does not load, leaves the length as it
// stands. A ServiceDuration of 45 puts 45 in the spinner.
void AppointmentRequestDialog::takeServiceLength() {
    ProductRecord chosen;
    const marlString name = serviceBox.getSelectedKey();
    if (!name.isEmpty() && chosen.loadServiceByName(name) && chosen.ServiceDuration > 0)
        lengthSpinner.setValue(marlString::fromInt(chosen.ServiceDuration));
}

void AppointmentRequestDialog::chooseCustomer() {
    RecordSelector selector;
    marlString key;
    marlString name;
    if (!selector.SelectCustomer(this, key, name, 1, 0, 0, 0))
        return;
    customerId = key;
    customerName = name;
    customerField.setText(name);
    // A number typed for this request wins over the customer's own.
    marlString typed = telephoneField.getText();
    typed.trim();
    CustomerRecord customer;
    // The customer record is loaded only when the field is blank after trimming, so a field of
    // spaces counts as empty.
    if (typed.isEmpty() && customer.loadByUid(key))
        telephoneField.setText(customer.Telephone);
}

// The checks run in order, and the first failure returns with the window still open. Members
// written before that point keep their new values, but the next OK reads the controls again.
void AppointmentRequestDialog::accept() {
    if (customerId.isEmpty()) {
        showErrorMessage(L"Please select/enter a customer", marlString());
        return;
    }
    service = serviceBox.getSelectedKey();
    note = noteField.getText();
    note.trim();
    if (note.isEmpty()) {
        if (service.isEmpty()) {
            showErrorMessage(L"Please enter a note, or select a service", marlString());
            return;
        }
        // The note may be left blank when a service is chosen. With the service Haircut and no
        // note, note becomes Haircut, and that text later serves as the appointment's description.
        note = service;
    }
    stylistId = stylistBox.getSelectedKey();
    stylistId.trim();
    stylistName = stylistId.isEmpty() ? marlString() : stylistBox.getSelectedText();
    double minutes = 0.0;
    if (!readNumberEntry(this, {L"Length (In Minutes)", false, true, true, 360.0}, lengthSpinner.getValue(),
                         minutes))
        return;
    // The cast drops a fraction: 45.9 would become 45, and 0.5 would become 0 and be refused by
    // the next check.
    length = static_cast<int>(minutes);
    if (length < 1) {
        showErrorMessage(L"Please enter the appointment length", marlString());
        return;
    }
    fromDate = fromDateSelector.getDate();
    toDate = toDateSelector.getDate();
    fromTime = fromTimeSelector.getTime();
    toTime = toTimeSelector.getTime();
    telephone = telephoneField.getText();
    telephone.trim();
    SlotRequest request;
    request.stylistId = stylistId;
    request.fromDate = fromDate;
    request.toDate = toDate;
    request.fromTime = fromTime;
    request.toTime = toTime;
    request.length = length;
    request.customerId = customerId;
    request.customerName = customerName;
    request.telephone = telephone;
    request.service = service;
    request.note = note;
    request.requestUid = requestUid;
    // A return of 0 covers no free slot, a list left without a choice, a question not answered
    // with Yes and a booking that failed. In each of these cases the request ends accepted, so
    // that it can wait on the list.
    if (showAvailableTimeSlots(this, request)) {
        booked = 1;
        showInfoMessage(L"Appointment booked successfully", marlString());
        // Stays 0 although the booking worked, since 1 would ask the opener to keep a request that
        // has already been met.
        acceptedFlag = 0;
    } else {
        acceptedFlag = 1;
    }
    closeWindow();
}

void AppointmentRequestDialog::onDefaultAction() {
    acceptedFlag = 1;
    closeWindow();
}

void AppointmentRequestDialog::onCancel() {
    acceptedFlag = 0;
    closeWindow();
}

// Only members are written here, so a call after windowCreated would not reach the controls, and
// accept would overwrite most of the values from them. stylistName is not taken over; accept sets
// it from the stylist box.
void AppointmentRequestDialog::takeRequest(const SlotRequest& request) {
    stylistId = request.stylistId;
    fromDate = request.fromDate;
    toDate = request.toDate;
    fromTime = request.fromTime;
    toTime = request.toTime;
    length = request.length;
    customerId = request.customerId;
    customerName = request.customerName;
    telephone = request.telephone;
    service = request.service;
    note = request.note;
    requestUid = request.requestUid;
}
