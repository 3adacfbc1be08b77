// Buttons set up from one table: each one's caption, image from the shell's images folder and
// own action.
#pragma once

#include <functional>
#include <initializer_list>

class marlButton;

struct ShellButton {
    marlButton* button;
    const wchar_t* caption;
    const wchar_t* image; // a file of the shell's images folder
    std::function<void()> action;
};

void setUpButtons(std::initializer_list<ShellButton> buttons);
