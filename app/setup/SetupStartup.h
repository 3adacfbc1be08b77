// What the set-up library hands the shell before the run.
#pragma once

// Adds the library's start-up step; a second call adds nothing.
void installSetupLibrary();
