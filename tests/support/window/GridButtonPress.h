// A tap on a button grid's key where the key is drawn, as a cashier presses a command.
#pragma once

#include "WindowTestDriver.h"
#include "marlButtonGrid.h"

// False when the grid has no button with that key.
inline bool pressGridButton(WindowTestDriver& driver, marlWindow* window, const marlButtonGrid& grid,
                            long key) {
    for (int i = 0; i < grid.getButtonCount(); ++i) {
        const marlButtonGrid::Button* button = grid.getButton(i);
        if (button->key.toLong() != key)
            continue;
        const marlRect& r = button->hitRect;
        driver.clickAt(window, r.getX() + r.getWidth() / 2, r.getY() + r.getHeight() / 2);
        return true;
    }
    return false;
}
