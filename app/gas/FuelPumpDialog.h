// The entry form of one fuel pump: its number, a description and where it stands.
#pragma once

#include "GasEntryFormDialog.h"
#include "marlTextField.h"

class FuelPumpDialog : public GasEntryFormDialog {
public:
    FuelPumpDialog();

    void windowCreated(WindowEvent& event) override;
    void validateAndAccept() override;

    marlTextField& pumpNoField() { return m_fields[0]; }
    marlTextField& descriptionField() { return m_fields[1]; }
    marlTextField& locationField() { return m_fields[2]; }

    marlString pumpNo;
    marlString description;
    marlString location;

private:
    marlLabel m_labels[3];
    marlTextField m_fields[3];
};
