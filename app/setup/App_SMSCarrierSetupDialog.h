// "SMS Carrier Setup": the mobile carriers whose e-mail-to-SMS gateways take text messages, added,
// edited and deleted (softly) one at a time.
#pragma once

#include "RecordListDialog.h"

class SMSCarrierRecord;

class App_SMSCarrierSetupDialog : public RecordListDialog {
public:
    App_SMSCarrierSetupDialog();
    ~App_SMSCarrierSetupDialog() override;

    void buildControls();

    void addCarrier() { addNew(); }
    void editCarrier() { editSelected(); }
    void deleteCarrier() { deleteSelected(); }

protected:
    bool mayOpen() override;
    void loadRows() override;
    Outcome addEntry(marlString& errorText) override;
    Outcome editEntry(const marlString& uid, int64_t row, marlString& errorText) override;
    bool deleteEntry(const marlString& uid) override;
    marlString deleteFailureText(const marlString& databaseText) override;

private:
    // The carrier form; false on Cancel or when a check refused the values.
    bool askCarrier(marlString& name, marlString& prefix, marlString& domain);
    static std::vector<marlString> cells(const SMSCarrierRecord& carrier);
};
