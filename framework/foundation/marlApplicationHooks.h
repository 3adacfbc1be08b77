// Services the foundation needs from the layers above it (message boxes: marlMessageHook.h). Each layer
// registers its implementation on the application object at start-up; until then the callers get the "nothing
// happened" answer. A registered object must stay alive until it is unregistered.
#pragma once

#include <vector>

#include "marlString.h"

class marlComponent;
class marlFrame;
class marlWindow;

// The window layer: the native side of the main frame.
class IWindowingHook {
public:
    virtual ~IWindowingHook() = default;
    virtual marlWindow* getFrameWindow(marlFrame* frame) = 0;
    // Closes every other top-level window of this process, then posts a close to the main window.
    virtual void closeAllWindows(marlFrame* mainFrame) = 0;
};

// The print layer: the names of the installed printers.
class IPrinterListHook {
public:
    virtual ~IPrinterListHook() = default;
    virtual void listInstalledPrinters(std::vector<marlString>& names) = 0;
};

// The file choice; empty texts stand for "none given". Appends the chosen path and answers true.
class IOpenFileDialogHook {
public:
    virtual ~IOpenFileDialogHook() = default;
    virtual bool showOpenFileDialog(marlComponent* owner, std::vector<marlString>& files, bool fileMustExist,
                                    const marlString& title, const marlString& initialFileName,
                                    const marlString& defaultExtension, const marlString& initialFolder) = 0;
};
