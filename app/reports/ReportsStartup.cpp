#include "ReportsStartup.h"

#include "AdminScreenRegistry.h"
#include "ReportViewerDialog.h"
#include "ShellStartupSteps.h"

void installReportsLibrary() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The admin panel's "Other Reports".
    addStartupStep([] {
        registerAdminScreen(marlString(L"ReportViewerDialog"), [](marlComponent& parent) {
            ReportViewerDialog dialog;
            dialog.showModal(&parent);
        });
    });
}
