/*
 * Keeps the screen openers in a map by key, where a later registration replaces an earlier one and
 * an empty opener removes it. A found pointer stays valid until its key is erased.
 */
#include "AdminScreenRegistry.h"

#include <map>

namespace {

std::map<std::wstring, AdminScreenOpener>& adminScreens() {
    static std::map<std::wstring, AdminScreenOpener> screens;
    return screens;
}

} // namespace

void registerAdminScreen(const marlString& screenClass, AdminScreenOpener open) {
    if (open)
        adminScreens()[screenClass.str()] = std::move(open);
    else
        adminScreens().erase(screenClass.str());
}

const AdminScreenOpener* findAdminScreen(const marlString& screenClass) {
    const auto found = adminScreens().find(screenClass.str());
    return found == adminScreens().end() ? nullptr : &found->second;
}
