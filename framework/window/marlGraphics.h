// A drawable that releases its surface when it goes: the window surface and the off-screen
// buffer of dialogs and frames.
#pragma once

#include "marlDrawable.h"

class marlGraphics : public marlDrawable {
public:
    marlGraphics() = default;
    ~marlGraphics() override;
};
