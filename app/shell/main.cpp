// Entry point of the program: the salon edition, or the one "--edition NAME" names, started on the
// settings of this installation.
// Every library above the shell hands it its steps here, before the run.
#include "CatalogStartup.h"
#include "GasStartup.h"
#include "ModulesStartup.h"
#include "ReportsStartup.h"
#include "SalesStartup.h"
#include "SetupStartup.h"
#include "ShellStartup.h"
#include "StaffStartup.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    installSalesLibrary();
    installStaffLibrary();
    installReportsLibrary();
    installSetupLibrary();
    installGasLibrary();
    installCatalogLibrary();
    installModulesLibrary();
    return runToviPos(std::vector<std::string>(argv + 1, argv + argc));
}
