#include "PosixFile.h"

#include "marlString.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include "App_Software.h"
#include "marlApplication.h"
#include "marlFile.h"
#include "marlLog.h"

namespace {

// Marks a failure to take the file's lock: another handle holds it in a way that keeps us out.
constexpr int kInUse = -1000;

struct OpenRequest {
    bool readOnly = false;
    bool create = false;
    bool mustBeNew = false;
    bool truncate = false;
    bool exclusive = false;
    bool privateFile = false;
    // A whole file read or written at once is held only for that moment: another process's
    // hold is waited out (for a bounded time) instead of failing at once.
    bool waitForLock = false;
};

constexpr auto kLockWait = std::chrono::seconds(5);
constexpr auto kLockRetry = std::chrono::milliseconds(2);

bool takeLock(int fd, const OpenRequest& request) {
    const int operation = (request.exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    const auto giveUp = std::chrono::steady_clock::now() + kLockWait;
    for (;;) {
        if (flock(fd, operation) == 0)
            return true;
        if ((errno != EWOULDBLOCK && errno != EINTR) || !request.waitForLock ||
            std::chrono::steady_clock::now() >= giveUp)
            return false;
        std::this_thread::sleep_for(kLockRetry);
    }
}

std::string systemTempPath() {
    const char* dir = std::getenv("TMPDIR");
    std::string path = (dir && dir[0] == '/') ? dir : "/tmp";
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string tempFolderBase() {
    std::string base = systemTempPath();
    if (base != "/")
        base += '/';
    return base + App_Software::getInstance().getProductName().toUtf8() + "-" +
           std::to_string(static_cast<unsigned long>(geteuid()));
}

// Files of the private temporary folder are never reached through a link and are made new.
bool isInTempFolder(const std::string& sysPath) {
    const std::string base = tempFolderBase();
    return sysPath.compare(0, base.size(), base) == 0;
}

// The program's data folder and the one the application was given: a file written there is
// never reached through a link, and one with a second name is never written or made private.
bool isInDataFolder(const std::string& sysPath) {
    const auto inside = [&sysPath](const marlString& folder) {
        if (folder.isEmpty())
            return false;
        std::string base = PosixFile::toSystemPath(folder);
        if (base.back() != '/')
            base += '/';
        return sysPath.compare(0, base.size(), base) == 0;
    };
    const marlString root = PosixFile::getDriveRoot();
    return inside(root.isEmpty() ? marlString() : root + App_Software::getInstance().getProductName()) ||
           inside(marlApplication::getInstance().getDataFolder());
}

int openOnce(const std::string& path, int flags, int mode) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Opens as the request says; returns the descriptor, or -1 with errno (kInUse for a lock clash).
int openFile(const std::string& path, const OpenRequest& request) {
    const bool inTemp = isInTempFolder(path);
    const bool privateMode = inTemp || request.privateFile;
    const int mode = privateMode ? 0600 : 0666;
    int flags = O_CLOEXEC | (request.readOnly ? O_RDONLY : O_RDWR);
    // A private file (the settings, the log) and any file written in the data folder is never
    // written through a planted link.
    const bool plainOnly = !request.readOnly && isInDataFolder(path);
    if (inTemp || request.privateFile || plainOnly)
        flags |= O_NOFOLLOW;

    int fd = -1;
    if (request.mustBeNew) {
        fd = openOnce(path, flags | O_CREAT | O_EXCL, mode);
    } else if (request.create && inTemp) {
        // Never let O_CREAT follow a planted link: open what is there, else make it new.
        for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
            fd = openOnce(path, flags, mode);
            if (fd < 0 && errno == ENOENT)
                fd = openOnce(path, flags | O_CREAT | O_EXCL, mode);
            if (fd < 0 && errno != EEXIST)
                break;
        }
    } else {
        fd = openOnce(path, flags | (request.create ? O_CREAT : 0), mode);
    }
    if (fd < 0)
        return -1;

    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = err;
        return -1;
    }
    // A second name (a planted hard link) would let the write or the mode change reach a file
    // somewhere else. (None at all: another station has just renamed a new file over it.)
    if ((plainOnly || request.privateFile) && st.st_nlink > 1) {
        ::close(fd);
        errno = EMLINK;
        return -1;
    }
    if (!takeLock(fd, request)) {
        ::close(fd);
        errno = kInUse;
        return -1;
    }
    if (request.privateFile && (st.st_mode & 077) != 0 && fchmod(fd, 0600) != 0) {
        int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    // Emptied only once the lock is ours, so a file held elsewhere is never cut short; its size is
    // read again under the lock, as a writer may have filled it since it was opened.
    if (request.truncate && (fstat(fd, &st) != 0 || st.st_size != 0) && ftruncate(fd, 0) != 0) {
        int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

marlString errorText(int err) {
    if (err == kInUse)
        return marlString(L"The file is in use by another process.");
    char buffer[256] = {};
    const char* text = strerror_r(err, buffer, sizeof buffer);
    return marlString::fromUtf8(text ? text : "Unknown error");
}

void logOpenFailure(const marlString& path, int err) {
    writeLog(path + L": " + errorText(err));
}

bool writeAll(int fd, const char* data, size_t count) {
    while (count > 0) {
        ssize_t n = ::write(fd, data, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

// Reads up to count bytes; returns how many came, -1 on an error.
ssize_t readUpTo(int fd, char* data, size_t count) {
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::read(fd, data + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// One character of a UTF-8 text at i; a byte that starts no valid sequence stands for itself.
char32_t decodeUtf8At(const std::string& bytes, size_t& i) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    unsigned char b = s[i];
    int extra = 0;
    char32_t cp = 0, minimum = 0;
    if (b >= 0xC2 && b <= 0xDF)
        extra = 1, cp = b & 0x1F, minimum = 0x80;
    else if ((b & 0xF0) == 0xE0)
        extra = 2, cp = b & 0x0F, minimum = 0x800;
    else if (b >= 0xF0 && b <= 0xF4)
        extra = 3, cp = b & 0x07, minimum = 0x10000;
    if (extra > 0 && i + static_cast<size_t>(extra) < n) {
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (ok && cp >= minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
            i += static_cast<size_t>(extra) + 1;
            return cp;
        }
    }
    ++i;
    return b;
}

bool makeFolder(const std::string& path, int mode) {
    return ::mkdir(path.c_str(), static_cast<mode_t>(mode)) == 0 || errno == EEXIST;
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void makeFoldersAlong(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/')
            makeFolder(path.substr(0, i), 0777);
    }
}

// Our own real folder, private to us; an existing one that is ours is made private again.
bool isUsablePrivateFolder(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return false;
    return (st.st_mode & 077) == 0 || ::chmod(path.c_str(), 0700) == 0;
}

marlString formatModified(const struct stat& st) {
    struct tm local {};
    time_t seconds = st.st_mtim.tv_sec;
    localtime_r(&seconds, &local);
    marlString text;
    text.format(L"%02d/%02d/%04d  %02d:%02d:%02d:%03d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(st.st_mtim.tv_nsec / 1000000));
    return text;
}

bool isSeparator(wchar_t c) {
    return c == L'/' || c == L'\\';
}

} // namespace

PosixFile::~PosixFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string PosixFile::toSystemPath(const marlString& path) {
    std::string out = path.toUtf8();
    for (char& c : out) {
        if (c == '\\')
            c = '/';
    }
    return out;
}

bool PosixFile::openWith(const marlString& path, bool create, bool mustBeNew, bool truncate, bool exclusive) {
    if (m_fd >= 0)
        close();
    OpenRequest request;
    request.create = create;
    request.mustBeNew = mustBeNew;
    request.truncate = truncate;
    request.exclusive = exclusive;
    m_fd = path.isEmpty() ? (errno = ENOENT, -1) : openFile(toSystemPath(path), request);
    if (m_fd < 0)
        logOpenFailure(path, errno);
    return m_fd >= 0;
}

bool PosixFile::create(const marlString& path, bool failIfExists) {
    return openWith(path, true, failIfExists, !failIfExists, false);
}

bool PosixFile::openReadWriteShared(const marlString& path, bool createIfMissing) {
    return openWith(path, createIfMissing, false, false, false);
}

bool PosixFile::openReadWrite(const marlString& path, bool createIfMissing) {
    return openWith(path, createIfMissing, false, false, true);
}

bool PosixFile::close() {
    if (m_fd < 0)
        return false;
    // Linux frees the descriptor even when close reports an error; never close it twice.
    const bool closed = ::close(m_fd) == 0 || errno == EINTR;
    m_fd = -1;
    return closed;
}

int64_t PosixFile::getSize() const {
    struct stat st {};
    if (m_fd < 0 || fstat(m_fd, &st) != 0)
        return -1;
    return static_cast<int64_t>(st.st_size);
}

bool PosixFile::seek(uint32_t offsetLow, uint32_t offsetHigh) {
    if (m_fd < 0)
        return false;
    const uint64_t offset = (static_cast<uint64_t>(offsetHigh) << 32) | offsetLow;
    if (offset > static_cast<uint64_t>(INT64_MAX))
        return false;
    return lseek(m_fd, static_cast<off_t>(offset), SEEK_SET) != static_cast<off_t>(-1);
}

bool PosixFile::write(const void* buffer, uint32_t count) {
    if (m_fd < 0 || (!buffer && count > 0))
        return false;
    return writeAll(m_fd, static_cast<const char*>(buffer), count);
}

bool PosixFile::read(void* buffer, uint32_t count) {
    if (!buffer && count > 0)
        return false;
    if (count > 0)
        std::memset(buffer, 0, count);
    if (m_fd < 0)
        return false;
    return readUpTo(m_fd, static_cast<char*>(buffer), count) == static_cast<ssize_t>(count);
}

bool PosixFile::exists(const marlString& path) {
    if (path.isEmpty())
        return false;
    OpenRequest request;
    request.readOnly = true;
    int fd = openFile(toSystemPath(path), request);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool PosixFile::deleteFile(const marlString& path) {
    return !path.isEmpty() && ::unlink(toSystemPath(path).c_str()) == 0;
}

bool PosixFile::copyFile(const marlString& source, const marlString& target, bool failIfExists) {
    if (source.isEmpty() || target.isEmpty())
        return false;
    OpenRequest readRequest;
    readRequest.readOnly = true;
    int in = openFile(toSystemPath(source), readRequest);
    if (in < 0)
        return false;
    OpenRequest writeRequest;
    writeRequest.create = true;
    writeRequest.mustBeNew = failIfExists;
    writeRequest.truncate = true;
    writeRequest.exclusive = true;
    const std::string targetPath = toSystemPath(target);
    int out = openFile(targetPath, writeRequest);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    std::vector<char> block(1 << 16);
    for (;;) {
        ssize_t n = readUpTo(in, block.data(), block.size());
        if (n < 0 || !writeAll(out, block.data(), static_cast<size_t>(n))) {
            ok = false;
            break;
        }
        if (n < static_cast<ssize_t>(block.size()))
            break;
    }
    struct stat st {};
    if (ok && !isInTempFolder(targetPath) && fstat(in, &st) == 0)
        fchmod(out, st.st_mode & 0777);
    ::close(in);
    if (::close(out) != 0)
        ok = false;
    if (!ok)
        ::unlink(targetPath.c_str());
    return ok;
}

int PosixFile::readTextFile(const marlString& path, marlString& out, int maxChars) {
    out = L"";
    if (path.isEmpty())
        return 0;
    OpenRequest request;
    int fd = openFile(toSystemPath(path), request);
    if (fd < 0)
        return 0;
    // A character takes at most four bytes, a line break two.
    struct stat st {};
    size_t cap = fstat(fd, &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
    if (maxChars >= 0 && static_cast<size_t>(maxChars) < cap / 4)
        cap = static_cast<size_t>(maxChars) * 4 + 4;
    std::string bytes(cap, '\0');
    ssize_t n = cap > 0 ? readUpTo(fd, bytes.data(), cap) : 0;
    ::close(fd);
    bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);

    std::wstring text;
    size_t i = 0;
    while (i < bytes.size() && static_cast<int>(text.size()) < maxChars) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            text += L'\n';
            i += 2;
            continue;
        }
        text += static_cast<wchar_t>(decodeUtf8At(bytes, i));
    }
    out = marlString(text);
    return static_cast<int>(text.size());
}

bool PosixFile::writeTextFile(const marlString& path, const marlString& text) {
    if (path.isEmpty())
        return false;
    OpenRequest request;
    request.create = true;
    request.truncate = true;
    int fd = openFile(toSystemPath(path), request);
    if (fd < 0)
        return false;
    std::string bytes;
    bool writable = true;
    for (wchar_t wc : text.str()) {
        char32_t c = static_cast<char32_t>(wc);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            writable = false;
            break;
        }
        if (c == U'\n')
            bytes += '\r';
        appendUtf8(bytes, c);
    }
    bool ok = writeAll(fd, bytes.data(), bytes.size());
    if (::close(fd) != 0)
        ok = false;
    return ok && writable;
}

bool PosixFile::listDrives(std::vector<marlFolderEntry>& entries) {
    entries.clear();
    marlFolderEntry root;
    root.isFolder = 1;
    root.name = L"/";
    root.path = L"/";
    entries.push_back(root);
    return true;
}

bool PosixFile::listFolder(std::vector<marlFolderEntry>& entries, const marlString& folder,
                           const marlString& pattern) {
    entries.clear();
    marlString folderText(folder);
    if (!folderText.isEmpty() && !isSeparator(folderText.getCharAt(folderText.length() - 1)))
        folderText += L'/';
    const std::string dirPath = folderText.isEmpty() ? std::string(".") : toSystemPath(folderText);
    DIR* dir = ::opendir(dirPath.c_str());
    if (!dir)
        return false;
    // As the Windows search "*.ext" did: names ending in a dot and the extension, in any case. "*" stands
    // for every name, dotted or not.
    const bool everyName = pattern.isEmpty() || pattern.str() == L"*";
    const std::string wildcard = everyName ? std::string() : "*." + pattern.toUtf8();
    while (struct dirent* item = ::readdir(dir)) {
        const std::string name = item->d_name;
        if (name == "." || name == "..")
            continue;
        if (!wildcard.empty() && fnmatch(wildcard.c_str(), name.c_str(), FNM_CASEFOLD) != 0)
            continue;
        marlFolderEntry entry;
        entry.name = marlString::fromUtf8(name);
        entry.path = folderText + entry.name;
        const std::string full = dirPath + (dirPath.back() == '/' ? "" : "/") + name;
        struct stat st {};
        if (::stat(full.c_str(), &st) == 0 || ::lstat(full.c_str(), &st) == 0) {
            entry.isFolder = S_ISDIR(st.st_mode) ? 1 : 0;
            entry.size = entry.isFolder ? 0u : static_cast<uint32_t>(static_cast<uint64_t>(st.st_size));
            entry.modified = formatModified(st);
        }
        entries.push_back(entry);
    }
    ::closedir(dir);
    // The directory gives no order of its own.
    std::sort(entries.begin(), entries.end(), [](const marlFolderEntry& a, const marlFolderEntry& b) {
        const int folded = a.name.compareIgnoreCase(b.name);
        return folded != 0 ? folded < 0 : a.name.str() < b.name.str();
    });
    return true;
}

bool PosixFile::createFolder(const marlString& path) {
    return ::mkdir(toSystemPath(path).c_str(), 0777) == 0;
}

bool PosixFile::createFolders(const marlString& path) {
    // A dotted path component is taken for a file name, and nothing below it is made; a dotted folder that
    // already exists (~/.local) is plainly a folder and does not count.
    std::wstring collected;
    bool dotSeen = false;
    bool dotInPart = false;
    auto create = [&]() {
        if (collected.empty() || collected.back() == L':')
            return;
        if (dotInPart && !isFolder(toSystemPath(marlString(collected))))
            dotSeen = true;
        dotInPart = false;
        if (!dotSeen)
            makeFolder(toSystemPath(marlString(collected)), 0777);
    };
    for (wchar_t c : path.str()) {
        if (isSeparator(c)) {
            create();
            dotInPart = false;
        } else if (c == L'.') {
            dotInPart = true;
        }
        collected += c;
    }
    create();
    return true;
}

marlString PosixFile::getTempFolder() {
    const std::string base = tempFolderBase();
    makeFoldersAlong(systemTempPath());
    // Someone else's folder (or a link) under our name is skipped, never used.
    for (int suffix = 0; suffix < 10; ++suffix) {
        std::string candidate = suffix == 0 ? base : base + "-" + std::to_string(suffix);
        if (makeFolder(candidate, 0700) && isUsablePrivateFolder(candidate))
            return marlString::fromUtf8(candidate + "/");
    }
    writeLog(marlString::fromUtf8(base) + L": no private temporary folder can be made");
    return marlString();
}

marlString PosixFile::getDriveRoot() {
    std::string root;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') {
        root = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        std::string homeDir = (home && home[0] == '/') ? home : "";
        if (homeDir.empty()) {
            struct passwd pw {};
            struct passwd* found = nullptr;
            std::vector<char> buffer(16384);
            if (getpwuid_r(geteuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found &&
                found->pw_dir && found->pw_dir[0] == '/')
                homeDir = found->pw_dir;
        }
        if (homeDir.empty())
            return marlString();
        while (homeDir.size() > 1 && homeDir.back() == '/')
            homeDir.pop_back();
        root = (homeDir == "/" ? "" : homeDir) + "/.local/share";
    }
    if (root.back() != '/')
        root += '/';
    return marlString::fromUtf8(root);
}

bool PosixFile::makeFolders(const marlString& path) {
    if (path.isEmpty())
        return false;
    std::string sysPath = toSystemPath(path);
    makeFoldersAlong(sysPath);
    return isFolder(sysPath);
}

bool PosixFile::ensurePrivateFile(const marlString& path) {
    if (path.isEmpty())
        return false;
    OpenRequest request;
    request.create = true;
    request.privateFile = true;
    request.waitForLock = true;
    int fd = openFile(toSystemPath(path), request);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool PosixFile::readWholeFile(const marlString& path, std::string& bytes) {
    bytes.clear();
    if (path.isEmpty())
        return false;
    OpenRequest request;
    request.readOnly = true;
    request.waitForLock = true;
    int fd = openFile(toSystemPath(path), request);
    if (fd < 0)
        return false;
    char block[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = readUpTo(fd, block, sizeof block);
        if (n < 0) {
            ok = false;
            break;
        }
        bytes.append(block, static_cast<size_t>(n));
        if (n < static_cast<ssize_t>(sizeof block))
            break;
    }
    ::close(fd);
    return ok;
}

namespace {

// Writes the bytes to a new file beside the target (O_EXCL|O_NOFOLLOW) and renames it over the
// target; 0, else the system's reason. The target is as it was on failure. A mode below 0 makes
// the file as the umask says.
int writeAndRename(const std::string& target, const std::string& bytes, int mode) {
    static unsigned counter = 0;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 20 && fd < 0; ++attempt) {
        temporary = target + "." + std::to_string(::getpid()) + "." + std::to_string(++counter) + ".tmp";
        fd =
            openOnce(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode < 0 ? 0666 : mode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return errno;
    int err = 0;
    // The mode asked for, whatever the umask.
    if (mode >= 0 && fchmod(fd, static_cast<mode_t>(mode)) != 0)
        err = errno;
    if (err == 0 && !writeAll(fd, bytes.data(), bytes.size()))
        err = errno != 0 ? errno : EIO;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && ::rename(temporary.c_str(), target.c_str()) != 0)
        err = errno;
    if (err != 0)
        ::unlink(temporary.c_str());
    return err;
}

} // namespace

bool PosixFile::replaceWholeFile(const marlString& path, const std::string& bytes, marlString& reason) {
    if (path.isEmpty()) {
        reason = errorText(ENOENT);
        return false;
    }
    const int err = writeAndRename(toSystemPath(path), bytes, 0600);
    if (err != 0)
        reason = errorText(err);
    return err == 0;
}

bool PosixFile::isPlainFileOrMissing(const marlString& path) {
    struct stat st {};
    if (path.isEmpty() || ::lstat(toSystemPath(path).c_str(), &st) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode) && st.st_nlink == 1;
}

bool PosixFile::writeWholeFile(const marlString& path, const std::string& bytes, bool mustBeNew,
                               bool privateFile) {
    if (path.isEmpty())
        return false;
    const std::string target = toSystemPath(path);
    if (mustBeNew) {
        OpenRequest request;
        request.create = true;
        request.mustBeNew = true;
        request.exclusive = true;
        request.privateFile = privateFile;
        int fd = openFile(target, request);
        if (fd < 0)
            return false;
        bool ok = writeAll(fd, bytes.data(), bytes.size());
        if (::close(fd) != 0)
            ok = false;
        return ok;
    }
    // A reader sees the old file or the new one, never half of one; a link at the path is
    // refused, never written through nor replaced.
    struct stat st {};
    const bool existing = ::lstat(target.c_str(), &st) == 0;
    if (!isPlainFileOrMissing(path)) {
        logOpenFailure(path, existing && S_ISLNK(st.st_mode) ? ELOOP : EMLINK);
        return false;
    }
    const int mode = privateFile ? 0600 : existing ? static_cast<int>(st.st_mode & 0777) : -1;
    const int err = writeAndRename(target, bytes, mode);
    if (err != 0)
        logOpenFailure(path, err);
    return err == 0;
}

PosixFile::LogWrite PosixFile::writeToPrivateLog(const std::string& systemPath, const std::string& bytes,
                                                 bool empty) {
    int fd;
    do {
        fd = ::open(systemPath.c_str(),
                    O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (empty ? 0 : O_APPEND), 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno == ELOOP ? LogWrite::SymbolicLink : LogWrite::CannotOpen;
    struct stat st {};
    LogWrite refusal = LogWrite::Written;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        refusal = LogWrite::NotRegularFile;
    else if (st.st_nlink > 1) // a second name would carry the lines to a file elsewhere
        refusal = LogWrite::HardLink;
    else if (empty && ftruncate(fd, 0) != 0)
        refusal = LogWrite::CannotEmpty;
    if (refusal != LogWrite::Written) {
        ::close(fd);
        return refusal;
    }
    // A file made earlier by other means becomes private too.
    if ((st.st_mode & 077) != 0)
        fchmod(fd, 0600);
    fcntl(fd, F_SETFL, O_APPEND);
    const bool written = writeAll(fd, bytes.data(), bytes.size());
    return ::close(fd) == 0 && written ? LogWrite::Written : LogWrite::CannotWrite;
}
