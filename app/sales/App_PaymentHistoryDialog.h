// "Payment History": the recorded payments filtered by customer and payment date, newest first;
// a payment is deleted here, a card payment only once its authorisation is voided.
#pragma once

#include <cstdint>

#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridDatabase.h"
#include "marlLabel.h"

class App_PaymentHistoryDialog : public marlDialog {
public:
    App_PaymentHistoryDialog();
    ~App_PaymentHistoryDialog() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    void setCustomerFilter(const marlString& customerUid, const marlString& name);
    void setDateFilter(const marlString& fromDate, const marlString& toDate);
    void clearFilters();
    void reloadPayments();
    // 1 when the selected payment was deleted.
    int deletePayment();

    marlString customerFilter;
    marlString fromDateFilter;
    marlString toDateFilter;
    uint32_t accepted = 0;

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
