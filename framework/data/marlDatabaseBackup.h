// The main frame's backup command: asks for a drive and hands it to the database.
#pragma once

#include "marlString.h"

class IDatabase;

// The drive question belongs to the standard dialogs, which sit above this layer; they register
// themselves here at start-up. Until then no drive is ever chosen.
class marlDriveChooser {
public:
    virtual ~marlDriveChooser() = default;
    // True with the chosen drive; false when the user chose none.
    virtual bool askDrive(const marlString& title, marlString& drive) = 0;
};

void setDriveChooser(marlDriveChooser* chooser);
marlDriveChooser* getDriveChooser();

// Nothing for a null database or when no drive is chosen; otherwise the database's backupTo.
void backupDatabaseToDrive(IDatabase* database);
