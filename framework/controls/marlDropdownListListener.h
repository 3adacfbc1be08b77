// What a drop-down list tells its owner when it closes.
#pragma once

#include "marlString.h"

class marlDropdownListListener {
public:
    virtual ~marlDropdownListListener() = default;
    // The list closed on an item, which is also its current item.
    virtual void itemChosen(int index, const marlString& text, const marlString& key) = 0;
    // The popup window closed without a choice.
    virtual void dropdownCancelled() = 0;
};
