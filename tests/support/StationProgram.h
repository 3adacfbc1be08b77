#pragma once

// What the side-by-side station programs share: a start-up failure said once, and the wait for
// the start file that lets the stations begin together.
#include "StationStep.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>

inline int cannotStart(const char* why) {
    std::fprintf(stderr, "cannot start: %s\n", why);
    return 1;
}

// Within a bound that a loaded machine keeps, and below the one at which a station counts as stuck.
inline bool waitForFile(const std::string& path) {
    testsupport::stationStep("waits for " + path);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(45);
    struct stat info {};
    while (stat(path.c_str(), &info) != 0) {
        if (std::chrono::steady_clock::now() > until) {
            testsupport::stationStep("gave up waiting for " + path);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    testsupport::stationStep("goes on after " + path);
    return true;
}

// The file with its text, appearing whole: another station waiting for it never reads it half
// written.
inline bool writeFileWhole(const std::string& path, const std::string& text) {
    const std::string part = path + ".part";
    {
        std::ofstream out(part);
        out << text;
        if (!out.flush())
            return false;
    }
    return std::rename(part.c_str(), path.c_str()) == 0;
}
