// The installed font families of the machine, for the font dialog.
#pragma once

#include "marlString.h"

#include <vector>

// Filled once per process: sorted ascending ignoring letter case, each name once (in the letter
// case of its first report), no vertical "@" variants. Fonts installed later appear after a restart.
std::vector<marlString>& listInstalledFonts();
// The insertion rule of the list, for any name reported by the system.
void addInstalledFontName(std::vector<marlString>& list, const marlString& name);
