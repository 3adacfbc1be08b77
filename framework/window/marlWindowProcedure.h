// The one window procedure of dialogs and frames: it finds the window object stored with the
// native window and turns each message into a call on it.
#pragma once

#include "WindowingTypes.h"

#include <cstdint>

class marlWindow;

std::intptr_t windowProcedure(platform::WindowHandle handle, const platform::Message& message);

// The database export behind Ctrl+Shift+F12 lives in a layer above this one, which registers
// this hook at start-up. Without a hook, or when it refuses, the keys do nothing.
class marlDatabaseExportHook {
public:
    virtual ~marlDatabaseExportHook() = default;
    // Only a logged-in user with administrative rights may export the database.
    virtual bool isExportAllowed() = 0;
    // Builds the export dialog and runs it modally over the window.
    virtual void runExportDialog(marlWindow* window) = 0;
};

// Not owned; null removes it.
void setDatabaseExportHook(marlDatabaseExportHook* hook);
marlDatabaseExportHook* getDatabaseExportHook();
