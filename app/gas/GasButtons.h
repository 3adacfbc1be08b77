// The gas-station screens' buttons: a caption, an image from the shell's images folder and the
// button's own action.
#pragma once

#include <functional>
#include <utility>

#include "ShellImages.h"
#include "marlButton.h"

inline void setUpGasButton(marlButton& button, const wchar_t* text, const wchar_t* image,
                           std::function<void()> action) {
    button.setText(text);
    if (image != nullptr)
        button.setImage(shellImagePath(image), 0);
    button.setAction(std::move(action));
}
