// Files read and written as bytes through a handle, whole-file and path helpers, folders.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "marlString.h"

class PosixFile;
class marlComponent;

struct marlFolderEntry {
    marlFolderEntry() = default;

    int isFolder = 0;
    marlString name;
    marlString path;
    // Local time as MM/DD/YYYY  hh:mm:ss:mmm; empty for a drive.
    marlString modified;
    uint32_t size = 0;
};

class marlFile {
public:
    marlFile();
    virtual ~marlFile();

    marlFile(const marlFile&) = delete;
    marlFile& operator=(const marlFile&) = delete;

    // The three opens log the path and the system's reason when they fail.
    bool create(const marlString& path, bool failIfExists);
    bool openReadWriteShared(const marlString& path, bool createIfMissing);
    // Keeps every other handle, of this program or another, out of the file while open.
    bool openReadWrite(const marlString& path, bool createIfMissing);
    bool close();
    int64_t getSize() const;
    bool seek(uint32_t offsetLow, uint32_t offsetHigh);
    bool rewind();
    bool write(const void* buffer, uint32_t count);
    // Zeroes the buffer first, so a short read leaves the unread tail zero.
    bool read(void* buffer, uint32_t count);

    static bool exists(const marlString& path);
    static bool deleteFile(const marlString& path);
    static bool copyFile(const marlString& source, const marlString& target, bool failIfExists);
    static marlString getFileName(const marlString& path);
    static marlString getExtension(const marlString& path);
    static marlString getFolder(const marlString& path);
    // UTF-8 text; a carriage return before a line feed is dropped on reading and added on writing.
    static int readTextFile(const marlString& path, marlString& out, int maxChars);
    static bool writeTextFile(const marlString& path, const marlString& text);
    static bool readFileBytes(const marlString& path, void* buffer, uint32_t count);
    static bool writeFileBytes(const marlString& path, const void* buffer, uint32_t count);
    // A new private file beside the path renamed over it; a link at the path is replaced, never
    // followed. False with the system's reason.
    static bool replaceFileBytes(const marlString& path, const std::string& bytes, marlString& reason);
    static bool listDrives(std::vector<marlFolderEntry>& entries);
    static bool listFolder(std::vector<marlFolderEntry>& entries, const marlString& folder,
                           const marlString& pattern);
    static bool createFolders(const marlString& path);
    // Exactly this one folder, dotted names included; false when it is there already or cannot be made.
    static bool createFolder(const marlString& path);
    // The user's private temporary folder, with a trailing separator; empty when none can be made.
    static marlString getTempFolder();
    // The user's data home ($XDG_DATA_HOME, else ~/.local/share) with a trailing separator.
    static marlString getDriveRoot();
    // Any pointer may be null. Without a registered dialog nothing is chosen.
    static bool showOpenFileDialog(marlComponent* owner, std::vector<marlString>& files, bool fileMustExist,
                                   const wchar_t* title, const wchar_t* initialFileName,
                                   const wchar_t* defaultExtension, const wchar_t* initialFolder);

private:
    std::unique_ptr<PosixFile> m_backend;
};

bool copyFileNoOverwrite(const marlString& source, const marlString& target);
