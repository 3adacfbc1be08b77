// Entry point of the program: the salon edition, started on the settings of this installation.
// Every library above the shell hands it its steps here, before the run.
#include "CatalogStartup.h"
#include "ReportsStartup.h"
#include "SalesStartup.h"
#include "SetupStartup.h"
#include "ShellStartup.h"

int main() {
    installSalesLibrary();
    installSetupLibrary();
    installReportsLibrary();
    installCatalogLibrary();
    return runToviPos();
}
