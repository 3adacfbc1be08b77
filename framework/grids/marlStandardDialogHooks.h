// Puts the standard dialogs behind the hooks that the controls, the data layer and the grids
// left for them: the text question and tab renaming, the on-screen keyboard of entry fields,
// the colour chooser, the three-line question, the backup's drive question, the time question of
// time cells, the change-text menu and the Excel export's folder and workbook. Start-up calls
// registerStandardDialogs once.
#pragma once

#include "marlString.h"

class marlComponent;

void registerStandardDialogs();
// Takes every registration back (for the end of the program and for tests).
void unregisterStandardDialogs();

// The file dialog in folder mode, single choice, as the exports ask where their files go: true
// with the folder after OK.
bool chooseFolderWithFileDialog(marlComponent* owner, marlString& folder);
// The file dialog in save mode with the name offered; false when cancelled.
bool chooseSaveFileWithFileDialog(marlComponent* owner, const marlString& name, const marlString& extension,
                                  marlString& path);
