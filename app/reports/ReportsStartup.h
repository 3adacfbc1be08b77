// What the reports library hands the shell before the run.
#pragma once

// Adds the library's start-up step; a second call adds nothing.
void installReportsLibrary();
