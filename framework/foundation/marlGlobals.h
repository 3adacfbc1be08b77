// Program-wide texts and tables made on first use.
#pragma once

#include <vector>

#include "marlString.h"
#include "marlValueTypes.h"

// The settings file of this run; empty until the entry point sets it.
marlString& settingsFilePath();
// The program version, "2.46".
const marlString& appVersionText();
// The appointment scheduler's fourteen colours, in the scheduler's order.
const std::vector<marlColor>& getSchedulerPalette();
