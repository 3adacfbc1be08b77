// What the set-up library hands the shell before the run.
#pragma once

// Adds the library's start-up step, which registers its admin-panel screens and sets the shell's
// messaging hook; a second call adds nothing.
void installSetupLibrary();
