// The face and the command of a screen's buttons, set in one table.
#pragma once

#include <functional>
#include <initializer_list>

class marlButton;

struct SalesButton {
    marlButton* button;
    const wchar_t* caption;
    const wchar_t* image; // a file of the shell's images folder
    std::function<void()> action;
};

// Each button's caption, image and command.
void setUpButtons(std::initializer_list<SalesButton> buttons);
