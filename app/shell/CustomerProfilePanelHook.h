// The older names of the shell's customerProfilePanel slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setCustomerProfilePanelHook(CustomerProfilePanelFactory value) {
    shellSlots().customerProfilePanel.set(std::move(value));
}
inline const CustomerProfilePanelFactory& getCustomerProfilePanelHook() {
    return shellSlots().customerProfilePanel.get();
}
