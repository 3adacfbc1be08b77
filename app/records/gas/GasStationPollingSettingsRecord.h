// The journal import's settings of one store location: where the fuel controller writes its XML
// journals, where processed files go, and how often the folder is looked into.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class GasStationPollingSettingsRecord {
public:
    GasStationPollingSettingsRecord();

    marlString marluid;
    marlString NativeID;
    bool UseFileMonitor = false; // watch the folder instead of looking at an interval
    bool MoveFilesAfterProcessing = false;
    // Kept and shown only: the program has no FTP client.
    bool IsFtp = false;
    marlString FtpUserName;
    marlString FtpPassword; // the plain text here; the row holds its cipher form
    marlString InputFolderPath;
    marlString ErrorFolderPath;
    marlString SuccessFolderPath;
    int PollingIntervalInSeconds = 30;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);

    int clear();
    // Completes empty folders after reading; the stored interval is read as it is.
    int readFrom(uint32_t recordsetId);
    int loadOrCreate();
    // Completes the folders and, when the folder is polled, corrects an interval below 5, in the
    // record itself, before writing.
    int save(marlString& errorText);

    // Empty error and success folders become sub-folders "Error" and "Success" of the input folder.
    void completeFolders();
};
