/*
 * Applies a table of button descriptions: each listed button gets its caption, shell image and
 * command.
 */
#include "SalesButtons.h"

#include "ShellImages.h"
#include "marlButton.h"

void setUpButtons(std::initializer_list<SalesButton> buttons) {
    for (const SalesButton& b : buttons) {
        b.button->setText(b.caption);
        b.button->setImage(shellImagePath(b.image), 1);
        b.button->setAction(b.action);
    }
}
