// How the customer screen and the edition dashboards talk to each other.
#pragma once

#include "marlString.h"

// Told each time the counter's selected customer changes.
class CustomerChangeListener {
public:
    virtual ~CustomerChangeListener() = default;
    virtual void customerChanged(const marlString& customerId, const marlString& customerName,
                                 int walkIn) = 0;
};

// What the customer screen offers the edition dashboard it hosts.
class ICustomerDashboard {
public:
    virtual ~ICustomerDashboard() = default;
    // 0, outputs untouched, while no customer is selected.
    virtual int getSelectedCustomer(marlString& customerId, marlString& customerName, int& walkIn) = 0;
    virtual void setCustomerChangeListener(CustomerChangeListener* listener) = 0;
    virtual void openAdminPanel() = 0;
};

// Every edition dashboard.
class IDashboard {
public:
    virtual ~IDashboard() = default;
    virtual void refreshDashboard() = 0;
    // The clock passed midnight: what the dashboard showed for the day before now shows the day
    // that began (dates as stored, "yyyymmdd").
    virtual void dayChanged(const marlString& previousDay, const marlString& today) {
        (void)previousDay;
        (void)today;
    }
};

// The dashboards that start sales answer with the counter's selected customer.
class App_SaleDialogListener {
public:
    virtual ~App_SaleDialogListener() = default;
    // Empties the id; 0 without a customer screen or a selected customer.
    virtual int getCustomerForSale(marlString& customerId) = 0;
};
