// Opens the cash drawer for the restaurant dashboard's "Open Cash Drawer"; set at start-up by the
// library that owns the drawer. Empty while none did, and the command is not offered.
#pragma once
#include "marlString.h"

#include <functional>

using OpenCashDrawerFunction = std::function<void(const marlString& name, const marlString& reason)>;

void setOpenCashDrawerHook(OpenCashDrawerFunction open);
const OpenCashDrawerFunction& getOpenCashDrawerHook();
