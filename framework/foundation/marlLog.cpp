#include "marlLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "App_Software.h"
#include "PosixFile.h"
#include "marlApplication.h"
#include "marlDates.h"

namespace {

// Said on standard error, once for a log path and reason: the log itself cannot say it.
void reportRefusedLog(const std::string& path, const char* reason) {
    static std::string reported;
    const std::string refusal = path + '\n' + reason;
    if (reported == refusal)
        return;
    reported = refusal;
    std::fprintf(stderr, "The log %s is not written: %s\n", path.c_str(), reason);
}

// The log is written with plain calls: the file routines log through here, so this must not
// go back through them. Like the settings file it is never written or emptied through a link:
// a planted symbolic or hard link would let each run append to, or empty, another file.
void writeToLog(bool empty, const std::string& bytes) {
    const marlString path = getLogFilePath();
    if (path.isEmpty())
        return;
    const std::string sysPath = PosixFile::toSystemPath(path);
    int fd;
    do {
        // Non-blocking, so that a planted pipe cannot hold the program at its open.
        fd = ::open(sysPath.c_str(),
                    O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (empty ? 0 : O_APPEND), 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A log that cannot be opened (no data folder yet) is no refusal: nothing is said.
        if (errno == ELOOP)
            reportRefusedLog(sysPath, "it is a symbolic link");
        return;
    }
    struct stat st {};
    const char* refusal = nullptr;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        refusal = "it is not a regular file";
    else if (st.st_nlink > 1)
        refusal = "it is a hard link to another file";
    else if (empty && ftruncate(fd, 0) != 0)
        refusal = "it cannot be emptied";
    if (refusal != nullptr) {
        ::close(fd);
        reportRefusedLog(sysPath, refusal);
        return;
    }
    if ((st.st_mode & 077) != 0)
        fchmod(fd, 0600);
    fcntl(fd, F_SETFL, O_APPEND);
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        data += n;
        left -= static_cast<size_t>(n);
    }
    ::close(fd);
}

} // namespace

marlString getLogFilePath() {
    const marlString dataFolder = marlApplication::getInstance().getDataFolder();
    if (dataFolder.isEmpty())
        return marlString();
    return dataFolder + L"/" + App_Software::getInstance().getEditionName() + L"Log.txt";
}

void writeLog(const marlString& message) {
    marlString line(message);
    line.trim();
    while (!line.isEmpty()) {
        wchar_t last = line.getCharAt(line.length() - 1);
        if (last != L'\r' && last != L'\n')
            break;
        line.deleteCharAt(line.length() - 1);
    }
    if (line.isEmpty())
        return;
    marlString stamp;
    getCurrentTimestamp(stamp);
    writeToLog(false, (stamp + L": " + line).toUtf8() + "\n");
}

void resetLog() {
    writeToLog(true, std::string());
}
