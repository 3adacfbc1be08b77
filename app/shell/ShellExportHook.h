// The check behind Ctrl+Shift+F12: only a logged-in user whose rights include IsAdministrator
// may export the database from any window.
#pragma once
#include "marlWindowProcedure.h"

class ToviPOSMainFrame;

class ShellExportHook : public marlDatabaseExportHook {
public:
    explicit ShellExportHook(ToviPOSMainFrame& frame);
    ~ShellExportHook() override;
    bool isExportAllowed() override;
    void runExportDialog(marlWindow* window) override;

private:
    ToviPOSMainFrame& m_frame;
};
