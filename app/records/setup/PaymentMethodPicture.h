// The picture file of a payment method: the images folder, one file-name component made from the
// method's name, and ".gif". The set-up screen writes it and the order payments show it.
#pragma once

#include "marlString.h"

// The name with '/', '\' and control characters as '_'; empty when nothing usable is left
// (an empty name, "." or "..").
marlString paymentMethodPictureName(const marlString& methodName);
// Empty when the name gives no file name.
marlString paymentMethodPicturePath(const marlString& methodName);
