// What the gas-station library hands the shell before the run.
#pragma once

// Adds the library's start-up step (its admin screen and the dashboard's hooks); a second call
// adds nothing.
void installGasLibrary();
