// Told after every successful save of a sale, with the order's key and number.
#pragma once

#include "marlString.h"

class App_OrderSavelistener {
public:
    virtual ~App_OrderSavelistener() = default;
    virtual void orderSaved(const marlString& orderUid, const marlString& orderNumber) = 0;
};
