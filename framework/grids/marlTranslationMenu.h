// The right-click menu that edits the translation of a text on screen ("Change Text", "Reset To
// Default Text") and the Excel export's folder question and workbook: what the standard dialogs
// put behind the foundation's and the grids' hooks.
#pragma once

#include "marlChangeTextMenu.h"
#include "marlGridHooks.h"

class marlChangeTextMenu : public IChangeTextMenuHook {
public:
    int showChangeTextMenu(marlComponent* owner, const marlPoint& screenPoint, const marlString& text,
                           int showMenu) override;
};

// Folders through the file dialog, workbooks through marlExcel.
class marlStandardGridExportServices : public marlGridExportServices {
public:
    bool chooseFolder(marlComponent* owner, marlString& folder) override;
    bool chooseExportFile(marlComponent* owner, const marlString& name, const marlString& extension,
                          marlString& path) override;
    std::unique_ptr<marlGridWorkbook> createWorkbook() override;
};
