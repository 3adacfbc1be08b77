// The check behind Ctrl+Shift+F12: only a logged-in user whose rights include IsAdministrator
// may export the database from any window; the export dialog opens over it.
#pragma once
#include "marlDatabaseExportDialog.h"

class ToviPOSMainFrame;

class ShellExportHook : public marlDatabaseExportOpener {
public:
    explicit ShellExportHook(ToviPOSMainFrame& frame);
    ~ShellExportHook() override;
    bool isExportAllowed() override;

private:
    ToviPOSMainFrame& m_frame;
};
