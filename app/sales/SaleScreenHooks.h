// Screens the sale screen opens that other libraries provide: set at start-up; unset, the
// command opens nothing.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "marlString.h"

class marlComponent;

// The gift certificate dialog in its sale mode: 1 with the number of the certificate it saved.
using GiftCertificateSaleHook = std::function<int(marlComponent* parent, marlString& certificateNumber)>;
// The modifier selection: 1 with the chosen modifiers, each a name and a price text.
using ModifierSelectionHook =
    std::function<int(marlComponent* parent, std::vector<std::pair<marlString, marlString>>& modifiers)>;

void setGiftCertificateSaleHook(GiftCertificateSaleHook hook);
const GiftCertificateSaleHook& getGiftCertificateSaleHook();
void setModifierSelectionHook(ModifierSelectionHook hook);
const ModifierSelectionHook& getModifierSelectionHook();
