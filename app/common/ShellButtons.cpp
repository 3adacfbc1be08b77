#include "ShellButtons.h"

#include "ShellImages.h"
#include "marlButton.h"

void setUpButtons(std::initializer_list<ShellButton> buttons) {
    for (const ShellButton& b : buttons) {
        b.button->setText(b.caption);
        b.button->setImage(shellImagePath(b.image), 1);
        b.button->setAction(b.action);
    }
}
