// The on-screen keyboard belongs to the grids layer; entry fields reach it through this hook,
// which that layer registers at start-up. Without it the keyboard button does nothing.
#pragma once

#include "marlString.h"

class marlComponent;

class IKeyboardDialogHook {
public:
    virtual ~IKeyboardDialogHook() = default;
    // Kind 1 plain, 3 pattern mask, 6 decimal, 14 e-mail, 15 concealed, 16 telephone. Shows the
    // keyboard modally over the owner with the title and the text; true, with the typed text in
    // text, when it was closed with OK.
    virtual bool showKeyboard(marlComponent* owner, int kind, const marlString& mask, int maximum, int places,
                              const marlString& title, marlString& text) = 0;
};

void setKeyboardDialogHook(IKeyboardDialogHook* hook);
IKeyboardDialogHook* getKeyboardDialogHook();
