#include "marlWindowLayer.h"

#include "MessageBox.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlApplicationHooks.h"
#include "marlFrame.h"
#include "marlMessageHook.h"
#include "marlTimer.h"

#include <vector>

namespace {

class WindowingHook : public IWindowingHook {
public:
    marlWindow* getFrameWindow(marlFrame* frame) override { return frame; }

    void closeAllWindows(marlFrame* mainFrame) override {
        const platform::WindowHandle main = mainFrame ? mainFrame->getHandle() : 0;
        for (platform::WindowHandle window : platform::listWindows()) {
            if (window == main || !platform::isWindow(window))
                continue;
            platform::Message close;
            close.window = window;
            close.kind = platform::MessageKind::Close;
            platform::sendMessage(close);
        }
        if (platform::isWindow(main)) {
            platform::Message close;
            close.window = main;
            close.kind = platform::MessageKind::Close;
            platform::postMessage(close);
        }
    }
};

// The boxes of the layers below have no owner window.
class MessageHandler : public marlMessageHandler {
public:
    int show(marlMessageKind kind, const marlString& title, const marlString& text) override {
        platform::MessageBoxIcon icon = platform::MessageBoxIcon::None;
        platform::MessageBoxButtons buttons = platform::MessageBoxButtons::Ok;
        switch (kind) {
        case marlMessageKind::Information:
            icon = platform::MessageBoxIcon::Information;
            break;
        case marlMessageKind::Warning:
            icon = platform::MessageBoxIcon::Warning;
            break;
        case marlMessageKind::Error:
            icon = platform::MessageBoxIcon::Error;
            break;
        case marlMessageKind::Question:
            icon = platform::MessageBoxIcon::Question;
            buttons = platform::MessageBoxButtons::YesNo;
            break;
        case marlMessageKind::Plain:
            break;
        }
        const platform::MessageBoxAnswer answer =
            platform::showMessageBox(0, text.str(), title.str(), icon, buttons);
        if (kind != marlMessageKind::Question)
            return kMessageAnswerOk;
        if (answer == platform::MessageBoxAnswer::Yes)
            return kMessageAnswerYes;
        return answer == platform::MessageBoxAnswer::No ? kMessageAnswerNo : kMessageAnswerOther;
    }
};

int32_t mainWindowHandle() {
    marlWindow* window = marlApplication::getInstance().getMainWindow();
    return window ? window->getHandle() : 0;
}

} // namespace

void installWindowLayer() {
    static WindowingHook windowing;
    static MessageHandler messages;
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    marlApplication::getInstance().setWindowingHook(&windowing);
    setMessageHandler(&messages);
    setMainWindowHandleSource(&mainWindowHandle);
}
