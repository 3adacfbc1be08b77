// A wall clock that a test sets to local times of its choosing, for runs across midnight. It
// takes over the dates' clock while it lives.
#pragma once

#include <ctime>

#include "marlDates.h"

class TestWallClock {
public:
    TestWallClock() { setWallClock(&now); }
    ~TestWallClock() { setWallClock(nullptr); }
    TestWallClock(const TestWallClock&) = delete;
    TestWallClock& operator=(const TestWallClock&) = delete;

    static void setLocal(int year, int month, int day, int hour, int minute) {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_isdst = -1;
        time() = timespec{std::mktime(&local), 0};
    }

private:
    static timespec& time() {
        static timespec value{};
        return value;
    }
    static timespec now() { return time(); }
};
