// "Returns History": the returns customers brought back, filtered by customer and return date,
// newest first; a return is deleted here permanently.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridDatabase.h"
#include "marlLabel.h"

class App_ReturnsHistoryDialog : public marlDialog {
public:
    App_ReturnsHistoryDialog();
    ~App_ReturnsHistoryDialog() override;

    // Runs the dialog over the parent for a user who may edit refunds; else says why not.
    static void open(marlComponent& parent);

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    void setCustomerFilter(const marlString& customerUid, const marlString& name);
    void setDateFilter(const marlString& fromDate, const marlString& toDate);
    void clearFilters();
    void reloadReturns();
    // 1 when the selected return was deleted.
    int deleteReturn();

    marlString customerFilter;
    marlString fromDateFilter;
    marlString toDateFilter;

    marlLabel customerLabel;
    marlLabel customerValue;
    marlLabel fromLabel;
    marlLabel fromValue;
    marlLabel toLabel;
    marlLabel toValue;
    marlButton customerButton;
    marlButton dateButton;
    marlButton clearButton;
    marlButton deleteButton;
    marlButton closeButton;
    marlGridDatabase grid;

private:
    void createControls();
};
