// What the benchmarks share: a temporary folder under $TMPDIR (or /tmp) removed with everything
// in it at the end, seconds measured on the steady clock, programs run to their end, and the
// parts of a benchmark that its arguments name.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// The size a benchmark runs at: the full size, or with TOVI_BENCH_SIZE=small the small one that
// the test run uses to check that every benchmark still runs and measures.
inline bool benchIsSmall() {
    static const bool small = [] {
        const char* size = std::getenv("TOVI_BENCH_SIZE");
        return size != nullptr && std::string(size) == "small";
    }();
    return small;
}

inline int benchSize(int full, int small) {
    return benchIsSmall() ? small : full;
}

// Whether the part is to run: the arguments name the parts to run, and none runs all.
inline bool benchPartWanted(int argc, char** argv, const char* part) {
    if (argc < 2)
        return true;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == part)
            return true;
    return false;
}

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

// Runs argv[0] (found on PATH, no shell) to its end, its standard input read from input (empty:
// /dev/null) and its output written to output (empty: inherited). The exit code, or -1 when it did
// not start or did not exit.
inline int runBenchProgram(std::vector<std::string> argv, const std::string& input = std::string(),
                           const std::string& output = std::string()) {
    std::vector<char*> pointers;
    for (std::string& arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : input.c_str(), O_RDONLY, 0);
    if (!output.empty())
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const bool spawned =
        !argv.empty() && posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!spawned)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// sqlite3 -batch on the database file, the statements of sqlFile on its standard input, its output
// to /dev/null: the seconds it ran, or -1 when it failed.
inline double sqliteShellSeconds(const std::string& database, const std::string& sqlFile) {
    const auto start = std::chrono::steady_clock::now();
    if (runBenchProgram({"sqlite3", "-batch", database}, sqlFile, "/dev/null") != 0)
        return -1;
    return secondsSince(start);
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
