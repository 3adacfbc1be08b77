// What the benchmarks share: a temporary folder under $TMPDIR (or /tmp) removed with everything
// in it at the end, and seconds measured on the steady clock.
#pragma once

#include <chrono>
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
