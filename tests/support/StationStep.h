// What a station process is doing now, kept where the test that started it can read it: a station
// ended at its bound is reported with its last step. Header only, so that the station programs
// of their own (which link no test support) can name their steps too; there it does nothing.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

namespace testsupport {

// One station's place, in memory that the test's process and the station share.
struct StationStepSlot {
    static constexpr std::size_t kTextSize = 240;
    // Milliseconds on the steady clock when the step was named; 0 before the first.
    std::int64_t namedAtMs = 0;
    char text[kTextSize] = {};
};

inline std::int64_t steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Set in a forked station's process to its own slot; null everywhere else.
inline StationStepSlot* ownStationStepSlot = nullptr;

// Names what the station does from now on ("waits for desk 1's sales").
inline void stationStep(const std::string& step) {
    StationStepSlot* slot = ownStationStepSlot;
    if (slot == nullptr)
        return;
    const std::size_t length =
        step.size() < StationStepSlot::kTextSize - 1 ? step.size() : StationStepSlot::kTextSize - 1;
    std::memcpy(slot->text, step.data(), length);
    slot->text[length] = '\0';
    slot->namedAtMs = steadyMilliseconds();
}

} // namespace testsupport
