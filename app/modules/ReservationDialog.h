// The reservation form: who, when, how many and which table. The opener sets the value texts
// before the modal run and reads them back when the result is 1.
#pragma once

#include "marlButton.h"
#include "marlComboBox.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlSpinner.h"
#include "marlTextField.h"
#include "marlTimeField.h"

class ReservationDialog : public marlDialog {
public:
    ReservationDialog();
    ~ReservationDialog() override;

    void windowCreated(WindowEvent& event) override;
    // The controls carry their own actions; the window's handler is kept for its callers.
    void actionPerformed(ActionEvent&) override {}

    marlString name;
    marlString telephone;
    marlString time; // HHMM
    marlString table;
    marlString count;
    marlString status;
    int result = 0;

    marlLabel labels[6];
    marlTextField nameField;
    marlTextField telephoneField;
    marlTextField tableField;
    marlComboBox statusBox;
    marlSpinner countSpinner;
    marlTimeField timeField;
    marlButton okButton;
    marlButton cancelButton;

private:
    void accept();
};
