/*
 * Numbers menu bars from 1 upward, using one counter for the whole process.
 */
#include "marlMenuBar.h"

namespace {
int32_t nextMenuBarHandle() {
    static int32_t counter = 0;
    return ++counter;
}
} // namespace

Win32MenuBar::Win32MenuBar() : m_handle(nextMenuBarHandle()) {}
Win32MenuBar::~Win32MenuBar() = default;
marlMenuBar::~marlMenuBar() = default;
