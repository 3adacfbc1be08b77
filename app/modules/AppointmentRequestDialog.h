// "Appointment Request - Waiting list": one customer's request for a service, perhaps with one
// stylist, within a window of dates and times. OK offers a free slot first; only a request that
// was not booked ends accepted, for the opener to keep on the waiting list.
#pragma once

#include "marlButton.h"
#include "marlComboBox.h"
#include "marlDateSelector.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlSpinner.h"
#include "marlTextField.h"
#include "marlTimeSelector.h"

struct SlotRequest;

class AppointmentRequestDialog : public marlDialog {
public:
    AppointmentRequestDialog();
    ~AppointmentRequestDialog() override;

    void windowCreated(WindowEvent& event) override;
    // The controls carry their own actions; the window's handler is kept for its callers.
    void actionPerformed(ActionEvent&) override {}
    void onDefaultAction() override;
    void onCancel() override;

    void fillStylistAndServiceLists();
    void chooseCustomer();
    // A chosen service sets the length to its duration; the user may change it afterwards.
    void takeServiceLength();
    void accept();
    // Fills the form from a stored request before it opens.
    void takeRequest(const SlotRequest& request);

    marlString customerId;
    marlString customerName;
    marlString stylistId;
    marlString stylistName;
    marlString service;
    marlString note;
    marlString telephone;
    marlString fromDate;
    marlString toDate;
    marlString fromTime;
    marlString toTime;
    int length = 15;
    // The stored request being edited, handed to the booking so that it leaves the list.
    marlString requestUid;
    int acceptedFlag = 0;
    // 1 when OK booked an appointment.
    int booked = 0;

    marlLabel labels[10];
    marlTextField customerField;
    marlButton customerButton;
    marlTextField telephoneField;
    marlComboBox stylistBox;
    marlComboBox serviceBox;
    marlTextField noteField;
    marlDateSelector fromDateSelector;
    marlDateSelector toDateSelector;
    marlTimeSelector fromTimeSelector;
    marlTimeSelector toTimeSelector;
    marlSpinner lengthSpinner;
    marlButton okButton;
    marlButton cancelButton;
};
