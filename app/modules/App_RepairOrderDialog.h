// "Repair Order Entry": a handset left for repair, its passcode, the estimate and deposit, and its
// status until it goes back to its owner.
#pragma once

#include "CellularFormDialog.h"
#include "marlCheckBox.h"
#include "marlComboBox.h"
#include "marlMaskedField.h"

class App_RepairOrderDialog : public CellularFormDialog {
public:
    explicit App_RepairOrderDialog(const marlString& orderId);
    ~App_RepairOrderDialog() override;

    int loadRepairOrder(const marlString& id) { return loadRecord(id); }

    marlLabel passcodeLabel;
    marlTextField passcodeField;
    marlLabel estimateLabel;
    marlMaskedField estimateField;
    marlLabel depositLabel;
    marlMaskedField depositField;
    marlLabel statusLabel;
    marlComboBox statusBox;
    marlCheckBox returnedBox;
    marlLabel returnedDateLabel;
    marlDateSelector returnedDateSelector;

protected:
    Texts texts() const override;
    int layRowsBeforeDate(marlTablePanel& panel, int row) override;
    int layRowsAfterDate(marlTablePanel& panel, int row) override;
    int layRowsAfterNote(marlTablePanel& panel, int row) override;
    void setOwnFieldsEnabled(int flag) override;
    int loadRecord(const marlString& id) override;
    int saveRecord(marlString& message, marlString& uid, marlString& nativeId) override;
    void printReceipt(const marlString& id) override;
};

// Prints the receipt of the order with that id (never its passcode); nothing for an empty or
// unknown id.
void printRepairOrderReceipt(const marlString& orderId);
