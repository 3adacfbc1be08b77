// The installation's language settings as far as drawing needs them. Reading them from the
// database belongs to the layer that owns the translation tables; it stores here what it read.
#pragma once

#include "marlString.h"

// "N" until settings are stored.
void setRightToLeftSetting(const marlString& flag);
marlString getRightToLeftSetting();
// True when the right-to-left setting is "Y", in any letter case.
bool isRightToLeftLanguage();
