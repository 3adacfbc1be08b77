#include "marlMessageHook.h"

#include <cstdio>

namespace {

class LoggingMessageHandler : public marlMessageHandler {
public:
    int show(marlMessageKind kind, const marlString& title, const marlString& text) override {
        static const char* const kNames[] = {"information", "warning", "error", "question", "message"};
        std::fprintf(stderr, "[%s] %s: %s\n", kNames[static_cast<int>(kind)], title.toUtf8().c_str(),
                     text.toUtf8().c_str());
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

void setMessageHandler(marlMessageHandler* handler) { currentHandler() = handler; }

marlMessageHandler* getMessageHandler() {
    marlMessageHandler* handler = currentHandler();
    return handler != nullptr ? handler : &defaultHandler();
}

int showMessage(marlMessageKind kind, const marlString& title, const marlString& text) {
    return getMessageHandler()->show(kind, title, text);
}
