// The older names of the shell's customerMessaging slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setCustomerMessaging(CustomerMessaging value) {
    shellSlots().customerMessaging.set(std::move(value));
}
inline const CustomerMessaging& getCustomerMessaging() {
    return shellSlots().customerMessaging.get();
}
