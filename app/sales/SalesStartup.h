// What the sales library hands the shell before the run.
#pragma once

// Adds the library's start-up and login steps; a second call adds nothing.
void installSalesLibrary();
