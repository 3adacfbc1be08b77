// The entry form of one fuel sale: position, fuel type (one of the active types), gallons and
// amount.
#pragma once

#include "GasEntryFormDialog.h"
#include "marlComboBox.h"
#include "marlTextField.h"

class App_FuelSalesFormDialog : public GasEntryFormDialog {
public:
    App_FuelSalesFormDialog();

    void windowCreated(WindowEvent& event) override;
    void validateAndAccept() override;

    marlTextField& positionField() { return m_position; }
    marlComboBox& fuelTypeChoice() { return m_fuelType; }
    marlTextField& gallonsField() { return m_gallons; }
    marlTextField& amountField() { return m_amount; }

    marlString positionId;
    marlString fuelTypeId; // the fuel type's marluid
    double gallons = 0.0;
    double amount = 0.0;

private:
    void buildControls();

    marlLabel m_labels[4];
    marlTextField m_position;
    marlComboBox m_fuelType;
    marlTextField m_gallons;
    marlTextField m_amount;
};
