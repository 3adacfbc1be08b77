// The fuel sales of one fuel type (all types when none is given) on one day, to correct or
// delete. A sale stored with the type's grade id, before the grade was mapped, is listed too.
#pragma once

#include "GasDailyListDialog.h"

class FuelSaleRecord;

class App_FuelSalesDialog : public GasDailyListDialog {
public:
    App_FuelSalesDialog(const marlString& entryDate, const marlString& fuelTypeId);

    const marlString& fuelTypeName() const { return m_fuelTypeName; }

protected:
    void loadEntries() override;
    int editEntry(const marlString& uid, int64_t row, marlString& errorText) override;
    int removeEntry(const marlString& uid) override;

private:
    void showEntry(int64_t row, const FuelSaleRecord& entry);

    marlString m_fuelTypeName;
    marlString m_mappedGrade;
};
