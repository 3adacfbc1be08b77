// What the grids need from dialogs and writers that are built above them or beside them: the
// time question of time cells, the folder choice and the workbook of the exports. Each is
// registered at start-up; without one the grid does nothing where it would have asked.
#pragma once

#include "marlString.h"

#include <memory>

class marlComponent;

class marlGridTimeAsker {
public:
    virtual ~marlGridTimeAsker() = default;
    // Asks for a time "HHMM" starting from `time`; true with the new time after OK.
    virtual bool askTime(marlComponent* owner, const marlString& title, const marlString& prompt,
                         marlString& time) = 0;
};

// One workbook of an Excel export.
class marlGridWorkbook {
public:
    virtual ~marlGridWorkbook() = default;
    virtual int newWorkbook() = 0;
    virtual marlString getSheetName(int index) = 0;
    virtual int setCellText(const marlString& sheet, int row, int column, const marlString& text) = 0;
    virtual int setCellNumber(const marlString& sheet, int row, int column, double value) = 0;
    virtual int saveAs(const marlString& path) = 0;
};

class marlGridExportServices {
public:
    virtual ~marlGridExportServices() = default;
    // The folder dialog in folder mode, single choice; false when cancelled or nothing chosen.
    virtual bool chooseFolder(marlComponent* owner, marlString& folder) = 0;
    // The file an export writes: its name asked in the file dialog's save mode, the extension added
    // when missing. Without that dialog, the name given in the folder chosen.
    virtual bool chooseExportFile(marlComponent* owner, const marlString& name, const marlString& extension,
                                  marlString& path) {
        marlString folder;
        if (!chooseFolder(owner, folder) || folder.isEmpty())
            return false;
        path = folder + (folder.endsWith(L"/", true) ? L"" : L"/") + name + L"." + extension;
        return true;
    }
    // A fresh workbook, or null when none can be written.
    virtual std::unique_ptr<marlGridWorkbook> createWorkbook() = 0;
};

void setGridTimeAsker(marlGridTimeAsker* asker);
marlGridTimeAsker* getGridTimeAsker();
void setGridExportServices(marlGridExportServices* services);
marlGridExportServices* getGridExportServices();
