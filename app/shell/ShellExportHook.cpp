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
