// The entry form of one fuel tank. All but the fuel type and the initial inventory are free texts
// kept as typed; the federal daily volume has no field and passes through unchanged.
#pragma once

#include "FuelTankRecord.h"
#include "GasEntryFormDialog.h"
#include "marlComboBox.h"
#include "marlTextField.h"

class FuelTankDialog : public GasEntryFormDialog {
public:
    enum Field {
        kTankNo,
        kDescription,
        kInitialInventory,
        kTankType,
        kTankVolume,
        kDealerDailyPercentage,
        kDealerDailyVolume,
        kFederalDailyPercentage,
        kLocalDailyPercentage,
        kLocalDailyVolume,
        kMaximumWater,
        kOilDailyPercentage,
        kOilDailyVolume,
        kPosition,
        kDepth,
        kFieldCount
    };

    FuelTankDialog();

    void windowCreated(WindowEvent& event) override;
    void validateAndAccept() override;

    marlTextField& field(Field which) { return m_fields[which]; }
    marlComboBox& fuelTypeCombo() { return m_fuelType; }

    // The values shown and read back; marluid and the bookkeeping columns are not the form's.
    FuelTankRecord values;

private:
    void buildForm();

    marlLabel m_labels[kFieldCount + 1];
    marlTextField m_fields[kFieldCount];
    marlComboBox m_fuelType;
};
