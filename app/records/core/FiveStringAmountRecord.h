// The reset shared by the records made of five texts and one amount (the inventory adjustment and
// the cash tip).
#pragma once

#include "marlString.h"

// Every text empty and the amount 0; returns 1.
int clearFiveStringAmountRecord(marlString& first, marlString& second, marlString& third, marlString& fourth,
                                marlString& fifth, double& amount);
