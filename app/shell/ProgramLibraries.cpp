#include "ProgramLibraries.h"

#include "CatalogStartup.h"
#include "GasStartup.h"
#include "ModulesStartup.h"
#include "ReportsStartup.h"
#include "SalesStartup.h"
#include "SetupStartup.h"
#include "StaffStartup.h"

void installEveryLibrary() {
    static const bool installed = [] {
        installSalesLibrary();
        installStaffLibrary();
        installReportsLibrary();
        installSetupLibrary();
        installGasLibrary();
        installCatalogLibrary();
        installModulesLibrary();
        return true;
    }();
    (void)installed;
}
