/*
 * Maps one settings row to a record through kTable, which table definition, width look-up,
 * clearing, reading and saving share. Clearing sets working defaults, and reading starts from them
 * before it fills in folders left empty. Saving completes the folders again and corrects the
 * polling interval before the row is written.
 */
#include "GasStationPollingSettingsRecord.h"

#include "RecordOperations.h"

namespace {

using R = GasStationPollingSettingsRecord;

constexpr RecordColumn<R> kColumns[] = {
    flagColumn(L"UseFileMonitor", 1, &R::UseFileMonitor),
    flagColumn(L"MoveFilesAfterProcessing", 1, &R::MoveFilesAfterProcessing),
    flagColumn(L"IsFtp", 1, &R::IsFtp),
    textColumn(L"FtpUserName", 100, &R::FtpUserName),
    textColumn(L"FtpPassword", 255, &R::FtpPassword, kColumnEncrypted),
    textColumn(L"InputFolderPath", 512, &R::InputFolderPath),
    textColumn(L"ErrorFolderPath", 512, &R::ErrorFolderPath),
    textColumn(L"SuccessFolderPath", 512, &R::SuccessFolderPath),
    wholeNumberColumn(L"PollingIntervalInSeconds", 0, &R::PollingIntervalInSeconds),
};
constexpr RecordTable<R> kTable{L"GasStationPollingSettings", kColumns, {}};

// The input folder decides the separator: the fuel controller's default is a Windows folder
// ("C:\Passport\XMLGateway"), so a folder written with backslashes only keeps them.
marlString subFolder(const marlString& folder, const wchar_t* name) {
    // A folder that already ends in a separator gets the bare name, so none is doubled.
    if (folder.endsWith(L"\\", false) || folder.endsWith(L"/", false))
        return folder + name;
    // "C:\in" gives "C:\in\Error" and "/srv/in" gives "/srv/in/Error"; a mixed path, or one
    // without a separator, takes the forward slash.
    const bool windowsForm = folder.contains(L"\\", true) && !folder.contains(L"/", true);
    return folder + (windowsForm ? L"\\" : L"/") + name;
}

} // namespace

GasStationPollingSettingsRecord::GasStationPollingSettingsRecord() {
    clear();
}

marlString GasStationPollingSettingsRecord::tableName() {
    return marlString(kTable.name);
}

int GasStationPollingSettingsRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int GasStationPollingSettingsRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int GasStationPollingSettingsRecord::clear() {
    clearRecordColumns(*this, kTable);
    // These defaults come after the general clearing, so that it cannot overwrite them.
    FtpUserName = L"GilbarcoFTP";
    InputFolderPath = L"C:\\Passport\\XMLGateway";
    PollingIntervalInSeconds = 30;
    return 1;
}

void GasStationPollingSettingsRecord::completeFolders() {
    if (InputFolderPath.isEmpty())
        return;
    // Only an empty path is filled, so once completed it no longer follows a later change of
    // InputFolderPath.
    if (ErrorFolderPath.isEmpty())
        ErrorFolderPath = subFolder(InputFolderPath, L"Error");
    if (SuccessFolderPath.isEmpty())
        SuccessFolderPath = subFolder(InputFolderPath, L"Success");
}

int GasStationPollingSettingsRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    // Has to follow the column read, because the sub-folders derive from the input folder of the
    // row.
    completeFolders();
    return 1;
}

int GasStationPollingSettingsRecord::loadOrCreate() {
    return loadSingleRecord(*this, kTable, true);
}

int GasStationPollingSettingsRecord::save(marlString& errorText) {
    completeFolders();
    // With polling on, 0 becomes 30, while 3 or a negative number becomes 5; with the monitor on
    // or no input folder the number stays as entered.
    if (!InputFolderPath.isEmpty() && !UseFileMonitor && PollingIntervalInSeconds < 5)
        PollingIntervalInSeconds = PollingIntervalInSeconds == 0 ? 30 : 5;
    return saveRecordRow(*this, errorText, kTable);
}
