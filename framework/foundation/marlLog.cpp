#include "marlLog.h"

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

// Like the settings file the log is never written or emptied through a link: a planted symbolic
// or hard link would let each run append to, or empty, another file.
void writeToLog(bool empty, const std::string& bytes) {
    const marlString path = getLogFilePath();
    if (path.isEmpty())
        return;
    const std::string sysPath = PosixFile::toSystemPath(path);
    using LogWrite = PosixFile::LogWrite;
    // A log that cannot be opened (no data folder yet) is no refusal: nothing is said.
    switch (PosixFile::writeToPrivateLog(sysPath, bytes, empty)) {
    case LogWrite::SymbolicLink:
        reportRefusedLog(sysPath, "it is a symbolic link");
        break;
    case LogWrite::NotRegularFile:
        reportRefusedLog(sysPath, "it is not a regular file");
        break;
    case LogWrite::HardLink:
        reportRefusedLog(sysPath, "it is a hard link to another file");
        break;
    case LogWrite::CannotEmpty:
        reportRefusedLog(sysPath, "it cannot be emptied");
        break;
    case LogWrite::Written:
    case LogWrite::CannotOpen:
    case LogWrite::CannotWrite:
        break;
    }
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
