#pragma once

// What the side-by-side station programs share: a start-up failure said once, and the wait for
// the start file that lets the stations begin together.
#include <chrono>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <thread>

inline int cannotStart(const char* why) {
    std::fprintf(stderr, "cannot start: %s\n", why);
    return 1;
}

inline bool waitForFile(const std::string& path) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    struct stat info {};
    while (stat(path.c_str(), &info) != 0) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
