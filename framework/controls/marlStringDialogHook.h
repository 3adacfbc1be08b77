// The standard text-input dialog lives in the grids layer above the controls, which registers it
// here at start-up. Without it nothing is asked and the answer is 0.
#pragma once

#include "marlString.h"

class marlComponent;

class IStringDialogHook {
public:
    virtual ~IStringDialogHook() = default;
    // 1 when confirmed, the text then holding what was typed; else 0 and the text unchanged.
    virtual int askString(marlComponent* parent, const marlString& prompt, marlString& text, int conceal,
                          const marlString& title, int limit, int option) = 0;
};

// Not owned; null takes the registration back.
void setStringDialogHook(IStringDialogHook* hook);
IStringDialogHook* getStringDialogHook();
int askStringThroughHook(marlComponent* parent, const marlString& prompt, marlString& text, int conceal,
                         const marlString& title, int limit, int option);
