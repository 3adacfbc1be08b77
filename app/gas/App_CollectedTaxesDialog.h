// The collected-tax entries of one day, optionally of one tax id, to correct or delete.
#pragma once

#include "GasDailyListDialog.h"

class CollectedTaxRecord;

class App_CollectedTaxesDialog : public GasDailyListDialog {
public:
    App_CollectedTaxesDialog(const marlString& entryDate, const marlString& keyFilter);

protected:
    void loadEntries() override;
    int editEntry(const marlString& uid, int64_t row, marlString& errorText) override;
    int removeEntry(const marlString& uid) override;

private:
    void showEntry(int64_t row, const CollectedTaxRecord& entry);
};
