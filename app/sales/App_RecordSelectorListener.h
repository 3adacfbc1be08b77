// Told by a list panel when the user chose a row or gave up choosing.
#pragma once

#include "marlString.h"

class marlComponent;

class App_RecordSelectorListener {
public:
    virtual ~App_RecordSelectorListener() = default;
    virtual void selectionCancelled(marlComponent* source) = 0;
    virtual void recordSelected(marlComponent* source, const marlString& value) = 0;
};
