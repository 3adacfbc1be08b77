// "Payment History": the recorded payments filtered by customer and payment date, newest first,
// but a voided sale's, those handed back marked so; a payment is deleted here, a card payment only
// once its authorisation is voided, one handed back only once its refund is gone.
#pragma once

#include <cstdint>

#include "App_HistoryListDialog.h"

class App_PaymentHistoryDialog : public App_HistoryListDialog {
public:
    App_PaymentHistoryDialog();
    ~App_PaymentHistoryDialog() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    void setCustomerFilter(const marlString& customerUid, const marlString& name);
    void reloadPayments();
    // 1 when the selected payment was deleted.
    int deletePayment();

    uint32_t accepted = 0;

    marlButton deleteButton;

private:
    void chooseKey() override { chooseCustomerKey(); }
    void reloadList() override { reloadPayments(); }
};
