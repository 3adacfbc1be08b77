// The set-up screens the admin panel opens, each registered at start-up by the library that owns
// it, keyed by the screen's class name.
#pragma once
#include "marlString.h"

#include <functional>

class marlComponent;

using AdminScreenOpener = std::function<void(marlComponent& parent)>;

// A later registration under the same key replaces the earlier one.
void registerAdminScreen(const marlString& screenClass, AdminScreenOpener open);
// Null when no library registered the screen.
const AdminScreenOpener* findAdminScreen(const marlString& screenClass);
