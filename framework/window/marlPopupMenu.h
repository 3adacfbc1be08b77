// The context menu that controls open on a right click: filled with translated items, shown at
// a screen point, and answering the chosen command id at once.
#pragma once

#include "WindowingTypes.h"
#include "marlString.h"

#include <vector>

class marlWindow;

class Win32PopupMenu {
public:
    Win32PopupMenu() = default;
    virtual ~Win32PopupMenu();
    Win32PopupMenu(const Win32PopupMenu&) = delete;
    Win32PopupMenu& operator=(const Win32PopupMenu&) = delete;

    bool isValid() const { return m_valid; }
    void append(const platform::PopupMenuItem& item);
    // Runs the menu once; afterwards it is gone and only the result is left.
    int track(int x, int y, int32_t ownerHandle);
    int getResult() const { return m_result; }
    const std::vector<platform::PopupMenuItem>& getItems() const { return m_items; }

private:
    std::vector<platform::PopupMenuItem> m_items;
    bool m_valid = true;
    int m_result = 0;
};

class marlPopupMenu {
public:
    marlPopupMenu() = default;
    virtual ~marlPopupMenu();
    marlPopupMenu(const marlPopupMenu&) = delete;
    marlPopupMenu& operator=(const marlPopupMenu&) = delete;

    void addItem(const marlString& text, int commandId, int enabled);
    void addSeparator();
    // Screen coordinates; the main window owns the menu when no window is given (-1 without
    // either). The chosen command id, 0 when dismissed; a second call answers the same.
    int show(int x, int y, marlWindow* window);

private:
    Win32PopupMenu m_native;
};
