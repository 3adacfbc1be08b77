// How the shell's screens reach the sale screen, which lives in a library above the shell: that
// library sets these at start-up; a command whose hook is unset is not offered.
#pragma once

#include <functional>
#include <vector>

#include "marlString.h"

class marlComponent;

// A new sale of the order type ("DineIn", "Pickup" or "Delivery"), modal over the parent, for the
// customer (empty: chosen on the screen), with these products in the cart and this reference; 1
// with the saved order's marluid when the sale was closed accepted.
using NewSaleHook =
    std::function<int(marlComponent* parent, const marlString& orderType, marlString& orderUid,
                      const marlString& customerId, const std::vector<marlString>& productIds,
                      const marlString& referenceId, const marlString& referenceType)>;
// A stored sale (its marluid or its number) on a sale screen without customer, modal over the
// parent; the screen's result.
using OpenSaleHook = std::function<int(marlComponent* parent, const marlString& orderRef)>;

void setNewSaleHook(NewSaleHook hook);
const NewSaleHook& getNewSaleHook();
void setOpenSaleHook(OpenSaleHook hook);
const OpenSaleHook& getOpenSaleHook();
