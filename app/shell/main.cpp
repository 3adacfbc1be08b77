// Entry point of the program: the salon edition, started on the settings of this installation.
// Every library above the shell hands it its steps here, before the run.
#include "CatalogStartup.h"
#include "GasStartup.h"
#include "ModulesStartup.h"
#include "ReportsStartup.h"
#include "SalesStartup.h"
#include "SetupStartup.h"
#include "ShellStartup.h"
#include "StaffStartup.h"

int main() {
    installSalesLibrary();
    installStaffLibrary();
    installReportsLibrary();
    installSetupLibrary();
    installGasLibrary();
    installCatalogLibrary();
    installModulesLibrary();
    return runToviPos();
}
