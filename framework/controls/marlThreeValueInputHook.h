// The three-line input dialog lives in the grids layer above the controls and registers itself
// here at start-up. Without it nothing is asked: the answer is 0 and the values stay as they are.
#pragma once

#include "marlString.h"

class marlComponent;

class IThreeValueInputHook {
public:
    virtual ~IThreeValueInputHook() = default;
    // 1 when the user confirmed, with the typed texts copied into the three values; else 0.
    virtual int askThreeValues(marlComponent* parent, const marlString& label1, marlString& value1,
                               const marlString& label2, marlString& value2, const marlString& label3,
                               marlString& value3, const marlString& title, int option1, int option2,
                               int option3, int dialogValue) = 0;
};

// Not owned; null takes the registration back.
void setThreeValueInputHook(IThreeValueInputHook* hook);
IThreeValueInputHook* getThreeValueInputHook();
