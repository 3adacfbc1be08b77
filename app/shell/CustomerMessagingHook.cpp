#include "CustomerMessagingHook.h"

namespace {
CustomerMessaging& messaging() {
    static CustomerMessaging value;
    return value;
}
} // namespace

void setCustomerMessaging(CustomerMessaging value) {
    messaging() = std::move(value);
}

const CustomerMessaging& getCustomerMessaging() {
    return messaging();
}
