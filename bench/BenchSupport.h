// What the benchmarks share: a temporary folder under $TMPDIR (or /tmp) removed with everything
// in it at the end, and seconds measured on the steady clock.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

class BenchTempFolder {
public:
    // name: the folder's prefix, e.g. "tovi-bench"; six random characters follow it.
    explicit BenchTempFolder(const char* name = "tovi-bench") {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/" + name + "-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) != nullptr)
            path = buffer.data();
    }
    ~BenchTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    BenchTempFolder(const BenchTempFolder&) = delete;
    BenchTempFolder& operator=(const BenchTempFolder&) = delete;
    std::string path;
};

inline double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Day n of 2023 and 2024, in calendar order, as "YYYYMMDD".
inline std::string dayOf2023Or2024(int n) {
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int year = 2023;
    while (n >= (year == 2024 ? 366 : 365)) {
        n -= year == 2024 ? 366 : 365;
        ++year;
    }
    int month = 0;
    while (n >= lengths[month] + (month == 1 && year == 2024 ? 1 : 0)) {
        n -= lengths[month] + (month == 1 && year == 2024 ? 1 : 0);
        ++month;
    }
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, month + 1, n + 1);
    return text;
}

// Day n of a year of 28-day months in 2024, as "YYYYMMDD": months repeat after 336 days.
inline std::string dayOf2024(int day) {
    char text[16];
    std::snprintf(text, sizeof text, "2024%02d%02d", 1 + day / 28 % 12, 1 + day % 28);
    return text;
}
