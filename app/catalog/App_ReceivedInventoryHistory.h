// The goods received, filtered by dates and an order or a supplier, with the quantity of a
// receipt corrected or the receipt deleted; the order's lines move by the same amount.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridDatabase.h"
#include "marlLabel.h"
#include "marlTablePanel.h"
#include "marlTextField.h"

class App_ReceivedInventoryHistory : public marlTablePanel, public marlActionHandler {
public:
    App_ReceivedInventoryHistory();
    ~App_ReceivedInventoryHistory() override;

    void actionPerformed(ActionEvent& event) override;

    void applyFilters(const marlString& startDate, const marlString& endDate,
                      const marlString& purchaseOrderId, const marlString& supplierId,
                      const marlString& productId);
    void editSelectedQuantity();
    void deleteSelectedReceipt();

    marlGridDatabase& grid() { return historyGrid; }

private:
    marlGridDatabase historyGrid;
};

class App_ReceivedInventoryHistoryDialog : public marlDialog {
public:
    App_ReceivedInventoryHistoryDialog();
    ~App_ReceivedInventoryHistoryDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void actionPerformed(ActionEvent& event) override;

    void refresh();

    marlString filterStartDate;
    marlString filterEndDate;
    marlString filterSupplierId;
    marlString filterProductId;
    int result = 0;

    App_ReceivedInventoryHistory& panel() { return historyPanel; }
    marlTextField& startField() { return m_startField; }
    marlTextField& purchaseOrderField() { return m_orderField; }
    marlButton& startButton() { return m_startButton; }
    marlButton& endButton() { return m_endButton; }
    marlButton& supplierButton() { return m_supplierButton; }
    marlButton& editButton() { return m_editButton; }
    marlButton& deleteButton() { return m_deleteButton; }

private:
    // The calendar for the filter's first or last day, then the list anew.
    void pickFilterDate(bool start);
    void pickFilterSupplier();

    App_ReceivedInventoryHistory historyPanel;
    marlLabel m_labels[4];
    marlTextField m_startField;
    marlTextField m_endField;
    marlTextField m_supplierField;
    marlTextField m_orderField;
    marlButton m_startButton;
    marlButton m_endButton;
    marlButton m_supplierButton;
    marlButton m_editButton;
    marlButton m_deleteButton;
    marlButton m_closeButton;
};
