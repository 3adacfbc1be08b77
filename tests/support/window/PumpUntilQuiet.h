// Runs the real X server's messages until none has come for a while: a window manager answers on
// its own time, so a test waits for the quiet rather than for a fixed delay.
#pragma once

#include "Windowing.h"

#include <chrono>
#include <thread>

inline void pumpUntilQuiet(int quietMs = 400) {
    using Clock = std::chrono::steady_clock;
    auto quietUntil = Clock::now() + std::chrono::milliseconds(quietMs);
    while (Clock::now() < quietUntil) {
        platform::Message message;
        if (platform::peekMessage(message)) {
            platform::dispatchMessage(message);
            quietUntil = Clock::now() + std::chrono::milliseconds(quietMs);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
}
