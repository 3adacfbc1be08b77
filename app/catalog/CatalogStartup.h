// What the catalogue library hands the shell before the run.
#pragma once

// Registers the catalogue's set-up screens and the customer and supplier forms the shell's
// pickers and customer screen open; a second call adds nothing.
void installCatalogLibrary();
