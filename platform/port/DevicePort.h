// Raw bytes to an existing character device or FIFO (a serial or USB port): nothing is created,
// a terminal's speed and framing stay as they are, and the bytes go out unchanged.
#pragma once

#include <string>

// True when every byte was written within timeoutMs; otherwise false and a short reason.
bool writeToDevicePort(const std::string& path, const std::string& bytes, int timeoutMs, std::string& error);
