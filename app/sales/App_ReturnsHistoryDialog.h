// "Returns History": the returns customers brought back, filtered by customer and return date,
// newest first; a return is deleted here permanently.
#pragma once

#include "App_HistoryListDialog.h"

class App_ReturnsHistoryDialog : public App_HistoryListDialog {
public:
    App_ReturnsHistoryDialog();
    ~App_ReturnsHistoryDialog() override;

    // Runs the dialog over the parent for a user who may edit refunds; else says why not.
    static void open(marlComponent& parent);

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    void setCustomerFilter(const marlString& customerUid, const marlString& name);
    void reloadReturns();
    // 1 when the selected return was deleted.
    int deleteReturn();

    marlButton deleteButton;

private:
    void chooseKey() override { chooseCustomerKey(); }
    void reloadList() override { reloadReturns(); }
};
