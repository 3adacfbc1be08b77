// Message boxes are drawn by the windowing layer, which sits above this one. Code down here
// asks for a box through this hook; the windowing layer registers the handler that shows it.
#pragma once

#include "marlString.h"

enum class marlMessageKind { Information, Warning, Error, Question, Plain };

// Answers of a box: a question gives Yes or No; the other kinds give OK.
constexpr int kMessageAnswerYes = 1;
constexpr int kMessageAnswerNo = 2;
constexpr int kMessageAnswerOk = 3;
constexpr int kMessageAnswerOther = 4;

class marlMessageHandler {
public:
    virtual ~marlMessageHandler() = default;
    virtual int show(marlMessageKind kind, const marlString& title, const marlString& text) = 0;
};

// Not owned; null brings back the default handler, which only writes the box to the log and
// answers OK (a question gets the "otherwise" answer, so no one takes silence for Yes).
void setMessageHandler(marlMessageHandler* handler);
marlMessageHandler* getMessageHandler();

int showMessage(marlMessageKind kind, const marlString& title, const marlString& text);
