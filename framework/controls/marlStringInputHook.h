// The standard text-input dialog lives in the grids layer above the controls. It registers
// itself here; until it does, asking for a text answers 0 (not confirmed) and changes nothing.
#pragma once

#include "marlString.h"

class marlComponent;

class IStringInputHook {
public:
    virtual ~IStringInputHook() = default;
    // 1 when the user confirmed, with the entered text copied into text; else 0, text unchanged.
    virtual int askString(marlComponent* parent, const marlString& prompt, marlString& text, int& concealed,
                          const marlString& title, int columnSpan, int dialogWidth) = 0;
};

// Not owned; null takes the registration back.
void setStringInputHook(IStringInputHook* hook);
IStringInputHook* getStringInputHook();

int askStringThroughHook(marlComponent* parent, const marlString& prompt, marlString& text, int concealed,
                         const marlString& title, int columnSpan, int dialogWidth);
