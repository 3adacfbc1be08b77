/*
 * Appends two parts to the caller's stamp: cached random digits, then a counter shared by the
 * process. makeRowKey takes its counter value atomically, then gets the digits from
 * rowKeyStationPart, which holds a mutex while it compares process ids and redraws if they differ.
 */
#include "marlRowKey.h"

#include "marlRandom.h"

#include <atomic>
#include <ctime>
#include <mutex>
#include <unistd.h>

// The key column holds 40 characters.
static_assert(kRowKeyLongest <= 40);

namespace {

struct StationPart {
    std::mutex lock;
    pid_t owner = -1;
    std::wstring digits;
};

StationPart& stationPart() {
    static StationPart part;
    return part;
}

std::atomic<uint32_t>& insertCounter() {
    static std::atomic<uint32_t> counter{0};
    return counter;
}

uint64_t randomNumber() {
    uint64_t value = 0;
    if (fillRandom(reinterpret_cast<unsigned char*>(&value), sizeof(value)))
        return value;
    // No random source: the process id and the clock's nanoseconds still set processes apart.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<uint64_t>(getpid()) * 1000000007ull ^ static_cast<uint64_t>(now.tv_nsec) ^
           (static_cast<uint64_t>(now.tv_sec) << 20);
}

} // namespace

const std::wstring& rowKeyStationPart() {
    StationPart& part = stationPart();
    const std::lock_guard<std::mutex> guard(part.lock);
    // A forked child would otherwise make its parent's keys.
    const pid_t self = getpid();
    // The owner starts at -1, which no process id equals, so the first call draws too.
    if (part.owner != self) {
        uint64_t value = randomNumber();
        part.digits.assign(static_cast<size_t>(kRowKeyStationDigits), L'0');
        // Filling from the right keeps leading zeros, so the part is the same length for each
        // value.
        for (int i = kRowKeyStationDigits - 1; i >= 0; --i) {
            part.digits[static_cast<size_t>(i)] = static_cast<wchar_t>(L'0' + value % 10);
            value /= 10;
        }
        part.owner = self;
    }
    return part.digits;
}

void makeRowKey(std::wstring& out, const std::wstring& stamp) {
    uint32_t counter = insertCounter().fetch_add(1, std::memory_order_relaxed) + 1;
    out.assign(stamp);
    out += rowKeyStationPart();
    wchar_t digits[12];
    // Digits come out lowest first: 120 is stored as 0, 2, 1 and appended backwards. They are not
    // padded, so under one stamp key 10 sorts before key 9.
    int n = 0;
    do {
        digits[n++] = static_cast<wchar_t>(L'0' + counter % 10);
        counter /= 10;
    } while (counter > 0);
    while (n > 0)
        out += digits[--n];
}
