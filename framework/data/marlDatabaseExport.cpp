// A whole copy of an open SQLite database written to a file, by SQLite's own online backup: the
// copy is one consistent state of the database, even while other stations write to it.
#include "marlDatabase.h"

#include "DatabaseKinds.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder of a path ("." for a bare name) with links resolved, or empty when it does not exist.
std::string realFolder(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    char* resolved = realpath(folder.c_str(), nullptr);
    if (resolved == nullptr)
        return std::string();
    std::string text(resolved);
    std::free(resolved);
    return text;
}

std::string fileNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

marlString systemReason(int error) {
    return marlString::fromUtf8(std::strerror(error));
}

// A new, empty file beside the target, made exclusively and readable by its owner only (the copy
// holds what the database holds); its path, or empty with errno set.
std::string newFileBeside(const std::string& target) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        const std::string temporary =
            target + "." + std::to_string(::getpid()) + "." + std::to_string(attempt) + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return temporary;
        }
        if (errno != EEXIST)
            break;
    }
    return std::string();
}

} // namespace

int marlDatabase::exportToSqliteFile(const marlString& filePath) {
    sqlite3* source = getDatabaseType() == kDatabaseKindSqlite ? m_native.getSqliteHandle() : nullptr;
    if (source == nullptr) {
        setLastErrorText(L"Only a database kept in a SQLite file can be copied into a SQLite file");
        return 0;
    }
    const std::string named = filePath.toUtf8();
    const std::string folder = realFolder(named);
    const std::string name = fileNameOf(named);
    if (folder.empty() || name.empty() || name == "." || name == "..") {
        setLastErrorText(L"The folder of " + filePath + L" does not exist");
        return 0;
    }
    const std::string target = folder + "/" + name;
    const char* open = sqlite3_db_filename(source, "main");
    if (open != nullptr && *open != '\0') {
        struct stat ours {};
        struct stat theirs {};
        if (::stat(open, &ours) == 0 && ::stat(target.c_str(), &theirs) == 0 &&
            ours.st_dev == theirs.st_dev && ours.st_ino == theirs.st_ino) {
            setLastErrorText(L"That file is the database in use; choose another file for the copy");
            return 0;
        }
    }
    // Written beside the target and renamed over it: a copy cut short never stands in its place.
    const std::string temporary = newFileBeside(target);
    if (temporary.empty()) {
        setLastErrorText(systemReason(errno));
        return 0;
    }
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(temporary.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
        if (backup == nullptr) {
            rc = sqlite3_errcode(copy);
        } else {
            // Every page in one step: the source's read lock is held once, for one state.
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finished : rc;
        }
    }
    marlString reason;
    if (rc != SQLITE_OK)
        reason = marlString::fromUtf8(copy != nullptr ? sqlite3_errmsg(copy) : sqlite3_errstr(rc));
    if (sqlite3_close(copy) != SQLITE_OK && reason.isEmpty())
        reason = L"The copy could not be closed";
    if (reason.isEmpty() && ::rename(temporary.c_str(), target.c_str()) != 0)
        reason = systemReason(errno);
    if (!reason.isEmpty()) {
        ::unlink(temporary.c_str());
        setLastErrorText(reason);
        return 0;
    }
    return 1;
}
