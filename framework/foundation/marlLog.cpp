#include "marlLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "App_Software.h"
#include "PosixFile.h"
#include "marlApplication.h"
#include "marlDates.h"

namespace {

// The log is written with plain calls: the file routines log through here, so this must not
// go back through them.
void writeToLog(int extraFlags, const std::string& bytes) {
    const marlString path = getLogFilePath();
    if (path.isEmpty())
        return;
    const std::string sysPath = PosixFile::toSystemPath(path);
    int fd;
    do {
        fd = ::open(sysPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | extraFlags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return;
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
    writeToLog(O_APPEND, (stamp + L": " + line).toUtf8() + "\n");
}

void resetLog() {
    writeToLog(O_TRUNC, std::string());
}
