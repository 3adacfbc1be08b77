// What the edition modules library hands the shell before the run.
#pragma once

// Adds the library's start-up step; a second call adds nothing.
void installModulesLibrary();
// The shell hooks that open the library's screens (the start-up step's work).
void setModulesHooks();
