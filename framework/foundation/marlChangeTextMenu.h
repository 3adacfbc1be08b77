// The "Change Text" / "Reset To Default Text" menu that edits the translation of a text shown on
// screen. The dialog that edits translations sits above the foundation and registers itself
// here; until it does, the menu is not offered and every call answers 0.
#pragma once

#include "marlString.h"
#include "marlValueTypes.h"

class marlComponent;

class IChangeTextMenuHook {
public:
    virtual ~IChangeTextMenuHook() = default;
    // 0 when nothing changed, else non-zero (the owner then repaints).
    virtual int showChangeTextMenu(marlComponent* owner, const marlPoint& screenPoint, const marlString& text,
                                   int showMenu) = 0;
};

// Not owned; null takes the registration back.
void setChangeTextMenuHook(IChangeTextMenuHook* hook);
IChangeTextMenuHook* getChangeTextMenuHook();

// Answers 0 for an empty text and while no menu is registered.
int showChangeTextMenu(marlComponent* owner, const marlPoint& screenPoint, const marlString& text,
                       int showMenu);
