/*
 * Runs a Python script as a background server for a test and reads back the records it leaves. The
 * two processes meet in one folder, which holds the script, its log and its records and reaches
 * the script as its first argument. The caller's ready check decides when the start is over; the
 * readers then return whatever records are in the folder at the time of the call.
 */
#include "PythonTestServer.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace testsupport {

namespace {

// Debian's interpreter carries the packaged modules the scripts use; another python3 on PATH may not.
std::string python() {
    return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
}

// Two digits make one byte, so "4869" gives "Hi". An odd last digit is dropped, and a pair such as
// "zz" makes std::stoi throw.
std::string fromHex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

} // namespace

bool startPythonServer(BackgroundProcess& process, const std::string& name, const std::string& folder,
                       const std::string& scriptName, const char* script,
                       const std::vector<std::string>& arguments, const std::string& logName,
                       const std::function<bool()>& ready, std::string& failure) {
    const std::string scriptPath = folder + "/" + scriptName;
    // The temporary stream closes at the end of this statement, so the script is written out
    // before python3 opens it.
    std::ofstream(scriptPath) << script;
    std::vector<std::string> argv{python(), scriptPath, folder};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const std::string log = folder + "/" + logName;
    if (!process.start(argv, log)) {
        failure = "python3 could not be started";
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (ready())
            return true;
        // A server that has exited cannot become ready any more, so its log is reported now
        // instead of after the full 20 s.
        if (!process.isRunning())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    failure = "the " + name + " did not start: " + readWholeFile(log);
    process.stop();
    return false;
}

std::vector<std::string> prefixedTextFiles(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The ending keeps out a record still being written as msg-001.txt.tmp. The size check
        // comes first so that the subtraction cannot wrap on a short name.
        if (name.rfind(prefix, 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".txt")
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<HexRecord> readHexRecords(const std::string& folder, const std::string& prefix) {
    std::vector<HexRecord> records;
    for (const std::string& file : prefixedTextFiles(folder, prefix)) {
        HexRecord record;
        std::istringstream lines(readWholeFile(file));
        std::string name, hex;
        while (lines >> name) {
            hex.clear();
            // An empty value leaves only the space after the name. Taking the rest of the line,
            // not the next word, keeps such a value from swallowing the name on the following
            // line.
            if (lines.peek() == ' ')
                lines.get();
            std::getline(lines, hex);
            record.emplace_back(name, fromHex(hex));
        }
        records.push_back(record);
    }
    return records;
}

} // namespace testsupport
