// The retail edition's main screen: a title line, the chosen customer's account and the counter's
// commands (orders, quote, layaway and the two look-ups of a product by SKU). The rental and
// wholesale dashboards are built on it.
#pragma once

#include "DashboardInterfaces.h"
#include "ShellSlots.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlSeparator.h"
#include "marlTablePanel.h"
#include "marlToolBar.h"

#include <memory>

class App_Dashboard_Pos : public marlTablePanel,
                          public marlActionHandler,
                          public App_SaleDialogListener,
                          public IDashboard {
public:
    App_Dashboard_Pos();
    ~App_Dashboard_Pos() override;

    // Registers the profile panel, when there is one, as the customer screen's listener.
    void setCustomerDashboard(ICustomerDashboard* customerDashboard);
    int getCustomerForSale(marlString& customerId) override;
    void actionPerformed(ActionEvent& event) override;
    void refreshDashboard() override {}
    void dayChanged(const marlString& previousDay, const marlString& today) override;

    marlToolBar& commandToolBar() { return m_commandToolBar; }
    marlLabel& titleLabel() { return m_titleLabel; }
    marlLabel& todayLabel() { return m_todayLabel; }
    CustomerProfilePanel* customerProfilePanel() { return m_customerProfilePanel.get(); }

    // Shared with the jewelry counter. A new pickup order for the customer (may be empty); 0 without
    // a sale screen.
    static int startPickupOrder(marlComponent* parent, const marlString& customerId);
    // The same, giving the saved sale's key (empty when nothing was saved).
    static int startPickupOrder(marlComponent* parent, const marlString& customerId, marlString& orderUid);
    // The order whose number is typed, on the sale screen; 0 when none was typed.
    static int editOrderByNumber(marlComponent* parent);
    // An order picked from the list (voided ones too), on the sale screen; 0 when none was picked.
    static int pickAndOpenOrder(marlComponent* parent);

protected:
    // For the dashboards built on this one: members only, each builds and lays out itself.
    explicit App_Dashboard_Pos(const marlString& title);

    void build();
    void layOut();
    // The toolbar's command; the dashboards built on this one give their own.
    virtual void runCommand(ActionEvent& event);
    // The command's button, when what it opens is there.
    void addCommand(const marlString& caption, int commandId, const wchar_t* image);
    marlString panelCustomer();
    void refreshPanel();
    // After the sale screen closed: the sale's customer, else the one shown, with its account anew.
    void showSaleCustomer(const marlString& orderUid);
    void newOrder();
    void editOrder();
    void selectOrder();
    void quote();
    void layaway();
    void lookUpProduct(const marlString& title, bool priceFirst);
    void showToday(const marlString& today);

    std::unique_ptr<CustomerProfilePanel> m_customerProfilePanel;
    marlTablePanel m_headerPanel;
    marlToolBar m_commandToolBar;
    marlSeparator m_headerSeparator;
    marlLabel m_titleLabel;
    marlLabel m_todayLabel;
    ICustomerDashboard* m_customerDashboard = nullptr;
};
