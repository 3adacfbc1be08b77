// Opens a file with the desktop's program for it, as a double click in the file manager would.
#pragma once

#include "marlString.h"

// Runs "xdg-open <path>" from PATH with an argument vector, never through a shell. True when the
// program was started; its outcome is not waited for.
bool openWithShell(const marlString& path);
