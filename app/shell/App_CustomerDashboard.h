// The main card's screen: a toolbar above either the edition's own dashboard or, for an edition
// without one, the generic customer screen (search, results, the selected customer). It holds the
// counter's selected customer, which survives log-out.
#pragma once

#include "DashboardInterfaces.h"
#include "ShellListeners.h"
#include "marlButton.h"
#include "marlGridDatabase.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlSeparator.h"
#include "marlTablePanel.h"
#include "marlTextField.h"
#include "marlTextGrid.h"
#include "marlTimer.h"
#include "marlToolBar.h"

#include <memory>

class App_Dashboard_Cellphone;
class App_Dashboard_Gas;
class App_Dashboard_Jewelry;
class App_Dashboard_Pos;
class App_Dashboard_Restaurant;
class App_Dashboard_Salon;
class App_Dashboard_TitleRental;
class App_Dashboard_Wholesale;

class App_CustomerDashboard : public marlTablePanel,
                              public marlActionHandler,
                              public marlDataChangeHandler,
                              public ICustomerDashboard,
                              public marlToolBarSpinnerListener,
                              public marlTimerHandler {
public:
    App_CustomerDashboard();
    ~App_CustomerDashboard() override;

    void setAdminPanelListener(AdminPanelListener* listener) { m_adminPanelListener = listener; }
    void setAppController(IAppController* controller) { m_appController = controller; }
    // After each login: builds the screen the first time and adds the edition's own items once.
    void onLogin();
    int canLeave() { return 1; }
    void refreshEditionDashboard();
    void setSelectedCustomer(const marlString& customerId);

    void actionPerformed(ActionEvent& event) override;
    void dataChanged(ChangeEvent& event) override;
    int getSelectedCustomer(marlString& customerId, marlString& customerName, int& walkIn) override;
    void setCustomerChangeListener(CustomerChangeListener* listener) override {
        m_customerListener = listener;
    }
    void openAdminPanel() override;
    void spinnerValueChanged(int toolBarId, const marlString& text) override;
    // The day watch: past midnight the edition's dashboard moves on to the new day.
    void timerFired(int64_t timerId) override;
    static constexpr int64_t kDayWatchMs = 30000;

    marlToolBar& toolBar() { return m_toolBar; }
    App_Dashboard_Salon* salonDashboard() { return m_salon.get(); }
    App_Dashboard_Restaurant* restaurantDashboard() { return m_restaurant.get(); }
    App_Dashboard_Gas* gasStationDashboard() { return m_gasStation.get(); }
    // The edition's dashboard shown in the content area; null on the generic screen.
    marlTablePanel* editionDashboard() { return m_editionDashboard; }
    // The shown dashboard's answer for a sale; null when it starts no sales.
    App_SaleDialogListener* saleDialogListener() { return m_saleDialogListener; }
    marlTextField& lastNameField() { return m_lastName; }
    marlTextField& firstNameField() { return m_firstName; }
    marlTextField& telephoneField() { return m_telephone; }
    marlGridDatabase& resultsTable() { return m_results; }
    marlTextGrid& selectedCustomerGrid() { return m_selectedGrid; }
    marlButton& sendEmailButton() { return m_sendEmail; }

private:
    void runCommand(int code);
    // Tells the dashboard when the date has changed since it last looked.
    void followClock();
    void searchFrom(marlTextField* source);
    void selectEditionDashboard();
    void buildToolBar();
    void layOutGeneric();
    // Row 0 empty, the name in bold, then each further line.
    void showSelectedLines(const marlString& name, const std::vector<marlString>& lines, int nameSize);
    void tellCustomerListener(const marlString& name);
    void sendEmail();
    // The day's active appointments, each told by text message and e-mail.
    void sendReminders();

    IAppController* m_appController = nullptr;
    int m_built = 0;
    marlString m_shownDay; // the date the dashboard shows as today
    marlTimer m_dayTimer;
    int m_salonItemsAdded = 0;
    marlToolBar m_toolBar;
    marlTablePanel m_content;
    std::unique_ptr<App_Dashboard_Salon> m_salon;
    std::unique_ptr<App_Dashboard_Restaurant> m_restaurant;
    std::unique_ptr<App_Dashboard_Gas> m_gasStation;
    std::unique_ptr<App_Dashboard_Pos> m_retail;
    std::unique_ptr<App_Dashboard_Jewelry> m_jewelry;
    std::unique_ptr<App_Dashboard_TitleRental> m_rental;
    std::unique_ptr<App_Dashboard_Wholesale> m_wholesale;
    std::unique_ptr<App_Dashboard_Cellphone> m_cellular;
    marlTablePanel* m_editionDashboard = nullptr;
    App_SaleDialogListener* m_saleDialogListener = nullptr;
    int m_restaurantItemsAdded = 0;
    AdminPanelListener* m_adminPanelListener = nullptr;
    CustomerChangeListener* m_customerListener = nullptr;
    marlString m_selectedId;
    marlString m_selectedName;
    marlTablePanel m_searchPanel;
    marlTablePanel m_selectedPanel;
    marlGridDatabase m_results;
    marlLabel m_lastNameLabel;
    marlLabel m_firstNameLabel;
    marlLabel m_telephoneLabel;
    marlTextField m_lastName;
    marlTextField m_firstName;
    marlTextField m_telephone;
    marlButton m_sendEmail;
    marlButton m_giftCard;
    marlSeparator m_separator;
    marlTextGrid m_selectedGrid;
};
