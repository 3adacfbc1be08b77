// The account of the counter's customer, shown by the retail, jewelry, rental and wholesale
// dashboards; made by the library that owns the customer accounts. Without it a dashboard leaves
// the panel's place empty, its customer is empty and its refreshes do nothing.
#pragma once
#include <functional>
#include <memory>

#include "marlString.h"

class marlComponent;
class CustomerChangeListener;

class CustomerProfilePanel {
public:
    virtual ~CustomerProfilePanel() = default;
    virtual marlComponent& component() = 0;
    // The customer shown; empty when none.
    virtual marlString getCustomer() = 0;
    virtual void showCustomerAccount() = 0;
    // Follows the customer chosen on the customer screen.
    virtual CustomerChangeListener& changeListener() = 0;
};

using CustomerProfilePanelFactory = std::function<std::unique_ptr<CustomerProfilePanel>()>;

inline CustomerProfilePanelFactory& customerProfilePanelHookSlot() {
    static CustomerProfilePanelFactory hook;
    return hook;
}
inline void setCustomerProfilePanelHook(CustomerProfilePanelFactory hook) {
    customerProfilePanelHookSlot() = std::move(hook);
}
inline const CustomerProfilePanelFactory& getCustomerProfilePanelHook() {
    return customerProfilePanelHookSlot();
}
