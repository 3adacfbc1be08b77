// Owner of a native mutex. Nothing makes one yet: the holders only close it.
#pragma once

#include <memory>
#include <mutex>

class marlMutex {
public:
    marlMutex() = default;
    ~marlMutex();

    marlMutex(const marlMutex&) = delete;
    marlMutex& operator=(const marlMutex&) = delete;

    bool hasHandle() const { return m_handle != nullptr; }
    // Releases the handle when there is one and forgets it.
    void close();

private:
    std::unique_ptr<std::mutex> m_handle;
};
