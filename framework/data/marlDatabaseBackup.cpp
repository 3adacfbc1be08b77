/*
 * Keeps one process-wide pointer to a chooser it does not own, so whoever registers it keeps it
 * alive. A backup starts only after that chooser has answered with a drive.
 */
#include "marlDatabaseBackup.h"

#include "IDatabase.h"

namespace {

marlDriveChooser*& currentChooser() {
    static marlDriveChooser* chooser = nullptr;
    return chooser;
}

} // namespace

void setDriveChooser(marlDriveChooser* chooser) {
    currentChooser() = chooser;
}

marlDriveChooser* getDriveChooser() {
    return currentChooser();
}

void backupDatabaseToDrive(IDatabase* database) {
    marlDriveChooser* chooser = currentChooser();
    if (database == nullptr || chooser == nullptr)
        return;
    marlString drive;
    if (chooser->askDrive(marlString(), drive))
        database->backupTo(drive);
}
