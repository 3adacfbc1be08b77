// What the test servers written in Python share: the script written into the test's folder and
// run by python3, the wait for it to say it listens, and the records it leaves there read back.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "TestProcess.h"

namespace testsupport {

// Writes script to folder/scriptName and runs it as `python3 <script> <folder> <arguments...>`,
// its output going to folder/logName; then waits up to 20 s for ready() to answer true. On
// failure the process is stopped and failure says why, with the log (`name` names the server).
bool startPythonServer(BackgroundProcess& process, const std::string& name, const std::string& folder,
                       const std::string& scriptName, const char* script,
                       const std::vector<std::string>& arguments, const std::string& logName,
                       const std::function<bool()>& ready, std::string& failure);

// The files folder/<prefix>*.txt, in name order.
std::vector<std::string> prefixedTextFiles(const std::string& folder, const std::string& prefix);

// One record file: "name hex" lines, each value hex-encoded, in file order.
using HexRecord = std::vector<std::pair<std::string, std::string>>;
// The record files folder/<prefix>*.txt in name order, decoded.
std::vector<HexRecord> readHexRecords(const std::string& folder, const std::string& prefix);

} // namespace testsupport
