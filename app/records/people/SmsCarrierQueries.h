// The text-message carriers a customer's phone can be reached through.
#pragma once
#include <functional>

#include "marlString.h"

// Hands each active carrier's marluid and CarrierName to the reader; false when the carriers
// cannot be read (no database, or the statement failed).
bool forEachActiveSmsCarrier(const std::function<void(const marlString& uid, const marlString& name)>& read);
