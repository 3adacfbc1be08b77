// The tender entries of one day, optionally of one tender name, to complete, correct or delete.
#pragma once

#include "GasDailyListDialog.h"

class TenderInfoRecord;

class App_TenderInfoDialog : public GasDailyListDialog {
public:
    App_TenderInfoDialog(const marlString& entryDate, const marlString& keyFilter);

protected:
    void loadEntries() override;
    int editEntry(const marlString& uid, int64_t row, marlString& errorText) override;
    int removeEntry(const marlString& uid) override;

private:
    void showEntry(int64_t row, const TenderInfoRecord& entry);
};
