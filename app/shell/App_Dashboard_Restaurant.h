// The restaurant edition's main screen: the floor of tables between the staff's toolbar (cash
// tips, expenses, the cash drawer) and the orders' toolbar (delivery, pick-up, open orders,
// reservations).
#pragma once

#include "DashboardInterfaces.h"
#include "ShellSlots.h"
#include "marlHandlers.h"
#include "marlTablePanel.h"
#include "marlToolBar.h"

#include <memory>

class App_Dashboard_Restaurant : public marlTablePanel,
                                 public marlActionHandler,
                                 public App_SaleDialogListener,
                                 public IDashboard {
public:
    App_Dashboard_Restaurant();
    ~App_Dashboard_Restaurant() override;

    void setCustomerDashboard(ICustomerDashboard* customerDashboard) {
        m_customerDashboard = customerDashboard;
    }
    int getCustomerForSale(marlString& customerId) override;
    void refresh();
    void actionPerformed(ActionEvent& event) override;
    void refreshDashboard() override {}

    marlToolBar& upperToolBar() { return m_upperToolBar; }
    marlToolBar& lowerToolBar() { return m_lowerToolBar; }
    TableSelector* tableSelector() { return m_tableSelector.get(); }

private:
    void build();
    void runCommand(ActionEvent& event);
    void layOut();
    void openOrders();
    void openCashDrawer();
    void showSaveError(int saved, const marlString& error);

    std::unique_ptr<TableSelector> m_tableSelector;
    marlToolBar m_upperToolBar;
    marlToolBar m_lowerToolBar;
    ICustomerDashboard* m_customerDashboard = nullptr;
};
