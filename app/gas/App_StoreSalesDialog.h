// The store sales of one POS code (all codes when none is given) on one day, to correct or delete.
#pragma once

#include "GasDailyListDialog.h"

class GasStationStoreSaleRecord;

class App_StoreSalesDialog : public GasDailyListDialog {
public:
    App_StoreSalesDialog(const marlString& entryDate, const marlString& posCode);

    const marlString& itemName() const { return m_itemName; }

protected:
    void loadEntries() override;
    int editEntry(const marlString& uid, int64_t row, marlString& errorText) override;
    int removeEntry(const marlString& uid) override;

private:
    void showEntry(int64_t row, const GasStationStoreSaleRecord& entry);

    marlString m_itemName;
};
