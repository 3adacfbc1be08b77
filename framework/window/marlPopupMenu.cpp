/*
 * Collects menu items and runs the menu once through the platform call that answers the chosen
 * command id. marlPopupMenu builds and translates the items; Win32PopupMenu holds them until track
 * clears them and turns invalid, after which appends are ignored.
 */
#include "marlPopupMenu.h"

#include "PopupMenu.h"
#include "marlApplication.h"
#include "marlDictionary.h"
#include "marlWindow.h"

Win32PopupMenu::~Win32PopupMenu() = default;

void Win32PopupMenu::append(const platform::PopupMenuItem& item) {
    if (m_valid)
        m_items.push_back(item);
}

int Win32PopupMenu::track(int x, int y, int32_t ownerHandle) {
    if (!m_valid)
        return m_result;
    m_result = platform::trackPopupMenu(m_items, x, y, ownerHandle);
    m_items.clear();
    m_valid = false;
    return m_result;
}

marlPopupMenu::~marlPopupMenu() = default;

void marlPopupMenu::addItem(const marlString& text, int commandId, int enabled) {
    platform::PopupMenuItem item;
    item.text = translateLabel(text).str();
    item.commandId = commandId;
    item.enabled = enabled != 0;
    m_native.append(item);
}

void marlPopupMenu::addSeparator() {
    platform::PopupMenuItem item;
    item.text = L"Separator";
    item.separator = true;
    m_native.append(item);
}

int marlPopupMenu::show(int x, int y, marlWindow* window) {
    if (!window)
        window = marlApplication::getInstance().getMainWindow();
    // Without any window the menu is not used up, so a later show can still run it.
    if (!window)
        return -1;
    return m_native.track(x, y, window->getHandle());
}
