// Returns a rented product (the rental edition's "Return Rental") over the customer screen; set by
// the library that owns rentals.
#pragma once
#include <functional>

#include "marlString.h"

class marlComponent;
using ReturnRentalOpener = std::function<void(marlComponent& parent)>;

inline ReturnRentalOpener& returnRentalHookSlot() {
    static ReturnRentalOpener hook;
    return hook;
}
inline void setReturnRentalHook(ReturnRentalOpener hook) {
    returnRentalHookSlot() = std::move(hook);
}
// Empty while no library set it: the command is not offered.
inline const ReturnRentalOpener& getReturnRentalHook() {
    return returnRentalHookSlot();
}
