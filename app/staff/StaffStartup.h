// What the staff library hands the shell before the run.
#pragma once

// Adds the library's start-up step (its admin screens and the shell's hooks); a second call adds
// nothing.
void installStaffLibrary();

// The step itself, for callers that run without the shell's start-up.
void registerStaffScreens();
