// The colour dialog lives in the grids layer above the controls, which registers it here at
// start-up. Without it no colour is asked for and nothing changes.
#pragma once

#include "marlValueTypes.h"

class marlComponent;

class IColorDialogHook {
public:
    virtual ~IColorDialogHook() = default;
    // 1 when the user confirmed; the colour then holds the choice, else it is left as it was.
    virtual int askColor(marlComponent* parent, marlColor& color) = 0;
};

// Not owned; null takes the registration back.
void setColorDialogHook(IColorDialogHook* hook);
IColorDialogHook* getColorDialogHook();
int askColorThroughHook(marlComponent* parent, marlColor& color);
