#include "ShellExportHook.h"

#include "EmployeePermissionsRecord.h"
#include "ToviPOSMainFrame.h"
#include "UserRights.h"

ShellExportHook::ShellExportHook(ToviPOSMainFrame& frame) : m_frame(frame) {
    setDatabaseExportHook(this);
}

ShellExportHook::~ShellExportHook() {
    if (getDatabaseExportHook() == this)
        setDatabaseExportHook(nullptr);
}

bool ShellExportHook::isExportAllowed() {
    return m_frame.isLoggedIn() && getUserRights().IsAdministrator != 0;
}

// The grids layer's database export dialog is not part of this program yet; an allowed request
// opens nothing until it is.
void ShellExportHook::runExportDialog(marlWindow*) {}
