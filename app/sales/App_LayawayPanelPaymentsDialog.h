// "Layway": the payments made on one layaway item. It takes new ones through the payment entry,
// deletes them (a card's authorisation voided first) and keeps the item's stored payments total
// equal to the sum of its payment rows.
#pragma once

#include "LayawayRecord.h"
#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridMemory.h"

class App_LayawayPanelPaymentsDialog : public marlDialog {
public:
    // Loads the item and its payments before the dialog is shown.
    explicit App_LayawayPanelPaymentsDialog(const marlString& itemId);
    ~App_LayawayPanelPaymentsDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void actionPerformed(ActionEvent& event) override;

    void cancelAndClose();
    // 0 when there is no item.
    int loadPayments();
    void updatePaymentsTotal();
    void addPayment();
    void deletePayment();

    LayawayRecord item;
    marlString itemId;
    marlGridMemory paymentsGrid;
    marlButton closeButton;
    int result = 0;
    // A payment was added or deleted, or the item's total rewritten, since the dialog opened.
    int paymentsChanged = 0;

private:
    void buildPaymentsGrid();
};
