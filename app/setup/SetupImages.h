// Button pictures of the set-up screens, from the installation's images folder.
#pragma once

#include "marlString.h"

marlString setupImagePath(const wchar_t* fileName);
