// The station's active fuel tanks, with their entry form for Add and Edit.
#pragma once

#include "GasSetupListDialog.h"

class FuelTankRecord;

class FuelTanksDialog : public GasSetupListDialog {
public:
    FuelTanksDialog();

protected:
    void loadRows() override;
    Outcome addEntry(marlString& errorText) override;
    Outcome editEntry(const marlString& uid, int64_t row, marlString& errorText) override;
    bool deleteEntry(const marlString& uid) override;

private:
    static std::vector<marlString> cells(const FuelTankRecord& tank);
};
