#include "marlMessageHook.h"

#include "marlLog.h"

namespace {

class LoggingMessageHandler : public marlMessageHandler {
public:
    int show(marlMessageKind kind, const marlString& title, const marlString& text) override {
        static const wchar_t* const kNames[] = {L"information", L"warning", L"error", L"question",
                                                L"message"};
        writeLog(L"Message box (" + marlString(kNames[static_cast<int>(kind)]) + L") " + title + L": " +
                 text);
        return kind == marlMessageKind::Question ? kMessageAnswerOther : kMessageAnswerOk;
    }
};

LoggingMessageHandler& defaultHandler() {
    static LoggingMessageHandler handler;
    return handler;
}

marlMessageHandler*& currentHandler() {
    static marlMessageHandler* handler = nullptr;
    return handler;
}

} // namespace

void setMessageHandler(marlMessageHandler* handler) {
    currentHandler() = handler;
}

marlMessageHandler* getMessageHandler() {
    marlMessageHandler* handler = currentHandler();
    return handler != nullptr ? handler : &defaultHandler();
}

int showMessage(marlMessageKind kind, const marlString& title, const marlString& text) {
    return getMessageHandler()->show(kind, title, text);
}
