// The cellular store's main screen: the airtime payments still to be processed with the carrier
// (or processed lately) and the repair orders queued (or not yet picked up), a search of both by
// IMEI or telephone number, and the counter's commands.
#pragma once

#include "DashboardInterfaces.h"
#include "marlButton.h"
#include "marlGridMemory.h"
#include "marlHandlers.h"
#include "marlTablePanel.h"
#include "marlTextField.h"
#include "marlToolBar.h"

class App_Dashboard_Cellphone : public marlTablePanel,
                                public marlActionHandler,
                                public marlMouseHandler,
                                public App_SaleDialogListener,
                                public IDashboard {
public:
    App_Dashboard_Cellphone();
    ~App_Dashboard_Cellphone() override;

    void setCustomerDashboard(ICustomerDashboard* customerDashboard) {
        m_customerDashboard = customerDashboard;
    }
    int getCustomerForSale(marlString& customerId) override;
    void refreshDashboard() override {}

    // Each list keeps the filter of its last load that succeeded; a failed load changes nothing.
    void loadAirtimePayments(int showProcessed, const marlString& imei, const marlString& telephone,
                             int exactMatch);
    void loadRepairOrders(int showUnreturned, const marlString& imei, const marlString& telephone,
                          int exactMatch);
    void reloadAirtimePayments();
    void reloadRepairOrders();
    void actionPerformed(ActionEvent& event) override;
    void mouseClicked(MouseEvent& event) override;

    marlToolBar& viewToolBar() { return m_viewToolBar; }
    marlToolBar& commandToolBar() { return m_commandToolBar; }
    marlTextField& imeiField() { return m_imeiField; }
    marlTextField& telephoneField() { return m_telephoneField; }
    marlButton& findImeiButton() { return m_findImeiButton; }
    marlButton& findTelephoneButton() { return m_findTelephoneButton; }
    marlGridMemory& airtimeGrid() { return m_airtimeGrid; }
    marlGridMemory& repairGrid() { return m_repairGrid; }

private:
    // The view toolbar's lists and the command toolbar's forms, by command id.
    void viewCommand(int code);
    void runCommand(int code);
    void build();
    void layOut();
    void find(const marlString& text, bool byImei);
    void openRow(marlGridMemory& grid, bool airtime);

    marlString m_airtimeImeiFilter;
    marlString m_airtimeTelephoneFilter;
    int m_airtimeExactMatch = 0;
    int m_airtimeShowProcessed = 0;
    marlString m_repairImeiFilter;
    marlString m_repairTelephoneFilter;
    int m_repairExactMatch = 0;
    int m_repairShowUnreturned = 0;
    marlToolBar m_viewToolBar;
    marlToolBar m_commandToolBar;
    marlTextField m_imeiField;
    marlTextField m_telephoneField;
    marlButton m_findImeiButton;
    marlButton m_findTelephoneButton;
    marlGridMemory m_airtimeGrid;
    marlGridMemory m_repairGrid;
    ICustomerDashboard* m_customerDashboard = nullptr;
};
