// The jewelry edition's main screen: the chosen customer's account over the counter's commands
// (orders, repair, quote, layaway); the account is refreshed after each piece of work that may
// change it.
#pragma once

#include "DashboardInterfaces.h"
#include "ShellSlots.h"
#include "marlHandlers.h"
#include "marlTablePanel.h"
#include "marlToolBar.h"

#include <memory>

class App_Dashboard_Jewelry : public marlTablePanel,
                              public marlActionHandler,
                              public App_SaleDialogListener,
                              public IDashboard {
public:
    App_Dashboard_Jewelry();
    ~App_Dashboard_Jewelry() override;

    void setCustomerDashboard(ICustomerDashboard* customerDashboard);
    int getCustomerForSale(marlString& customerId) override;
    void actionPerformed(ActionEvent& event) override;
    void refreshDashboard() override {}

    marlToolBar& commandToolBar() { return m_commandToolBar; }
    CustomerProfilePanel* customerProfilePanel() { return m_customerProfilePanel.get(); }

private:
    void build();
    void runCommand(ActionEvent& event);
    void layOut();
    void refreshPanel();

    std::unique_ptr<CustomerProfilePanel> m_customerProfilePanel;
    marlToolBar m_commandToolBar;
    ICustomerDashboard* m_customerDashboard = nullptr;
};
