// The menu bar of the main frame. The system adds no items to it, so it stays empty.
#pragma once

#include <cstdint>

class Win32MenuBar {
public:
    Win32MenuBar();
    virtual ~Win32MenuBar();
    Win32MenuBar(const Win32MenuBar&) = delete;
    Win32MenuBar& operator=(const Win32MenuBar&) = delete;
    int32_t getHandle() const { return m_handle; }

private:
    int32_t m_handle = 0;
};

class marlMenuBar {
public:
    marlMenuBar() = default;
    virtual ~marlMenuBar();
    marlMenuBar(const marlMenuBar&) = delete;
    marlMenuBar& operator=(const marlMenuBar&) = delete;
    int32_t getHandle() const { return m_native.getHandle(); }

private:
    Win32MenuBar m_native;
};
