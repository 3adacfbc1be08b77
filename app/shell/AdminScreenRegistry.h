// The set-up screens the admin panel opens live in the shell's adminScreens slot (ShellSlots.h),
// with registerAdminScreen and findAdminScreen.
#pragma once
#include "ShellSlots.h"
