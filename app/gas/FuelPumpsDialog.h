// The station's active fuel pumps, with their entry form for Add and Edit.
#pragma once

#include "GasSetupListDialog.h"

class FuelPumpRecord;

class FuelPumpsDialog : public GasSetupListDialog {
public:
    FuelPumpsDialog();

protected:
    void loadRows() override;
    Outcome addEntry(marlString& errorText) override;
    Outcome editEntry(const marlString& uid, int64_t row, marlString& errorText) override;
    bool deleteEntry(const marlString& uid) override;

private:
    static std::vector<marlString> cells(const FuelPumpRecord& pump);
};
