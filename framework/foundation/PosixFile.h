// The system side of marlFile: one POSIX file descriptor and the path and folder calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "marlString.h"

struct marlFolderEntry;

class PosixFile {
public:
    PosixFile() = default;
    virtual ~PosixFile();

    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    bool create(const marlString& path, bool failIfExists);
    bool openReadWriteShared(const marlString& path, bool createIfMissing);
    bool openReadWrite(const marlString& path, bool createIfMissing);
    bool close();
    int64_t getSize() const;
    bool seek(uint32_t offsetLow, uint32_t offsetHigh);
    bool write(const void* buffer, uint32_t count);
    bool read(void* buffer, uint32_t count);

    static bool exists(const marlString& path);
    static bool deleteFile(const marlString& path);
    static bool copyFile(const marlString& source, const marlString& target, bool failIfExists);
    static int readTextFile(const marlString& path, marlString& out, int maxChars);
    static bool writeTextFile(const marlString& path, const marlString& text);
    static bool listDrives(std::vector<marlFolderEntry>& entries);
    static bool listFolder(std::vector<marlFolderEntry>& entries, const marlString& folder,
                           const marlString& pattern);
    static bool createFolders(const marlString& path);
    // Exactly this one folder; false when it is there already or cannot be made.
    static bool createFolder(const marlString& path);
    static marlString getTempFolder();
    static marlString getDriveRoot();

    // Whole-file helpers for callers that report nothing on failure (the ini files).
    static bool readWholeFile(const marlString& path, std::string& bytes);
    // mustBeNew refuses an existing file. Otherwise the bytes go to a new file beside the path,
    // renamed over it, so that no reader sees half a file; a link or a file of several names at
    // the path is refused. privateFile writes it mode 0600, else the old file's mode is kept.
    static bool writeWholeFile(const marlString& path, const std::string& bytes, bool mustBeNew,
                               bool privateFile);
    // True for a regular file of one name, or for nothing at the path; false for a link, a file
    // with a second name, a folder or the like.
    static bool isPlainFileOrMissing(const marlString& path);

    // Writes the bytes to a new file beside the path (O_EXCL|O_NOFOLLOW, mode 0600) and renames it
    // over the path: whatever the path held, a planted link included, is replaced and never
    // followed. False with the system's reason; the path is then as it was.
    static bool replaceWholeFile(const marlString& path, const std::string& bytes, marlString& reason);

    // Makes the folder and every folder above it that is missing (no rules about dots).
    static bool makeFolders(const marlString& path);
    // Creates the file mode 0600 when missing, or makes an existing one 0600; its content stays.
    // A link or a file of several names is refused.
    static bool ensurePrivateFile(const marlString& path);

    // How writeToPrivateLog went.
    enum class LogWrite {
        Written,
        CannotOpen,
        SymbolicLink,
        NotRegularFile,
        HardLink,
        CannotEmpty,
        CannotWrite
    };
    // Appends the bytes to a log file (with empty, replaces its content by them), made mode 0600.
    // The open never blocks, so a pipe planted at the path cannot hold the program; a symbolic
    // link, a file of several names or anything but a regular file is refused, never written
    // through. Uses plain calls only: the program's log writes through here.
    static LogWrite writeToPrivateLog(const std::string& systemPath, const std::string& bytes, bool empty);

    // The path as the system takes it: stored paths may use '\' as their separator.
    static std::string toSystemPath(const marlString& path);

private:
    bool openWith(const marlString& path, bool create, bool mustBeNew, bool truncate, bool exclusive);

    // -1 both before an open and after a failed one: every operation then fails at once.
    int m_fd = -1;
};
