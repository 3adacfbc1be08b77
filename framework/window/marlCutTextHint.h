// A text drawn cut short shows whole under its box while the pointer is over the box, and hides
// again once the pointer leaves it: the grids, the multi-grid and the cart share this rule.
#pragma once

#include <cstddef>

#include "marlValueTypes.h"
#include "marlWindow.h"

// count boxes of cut texts, boxOf(i) the box of the i-th and textOf(i) its whole text; hinted is
// the one shown now (-1 for none), kept by the caller from one pointer move to the next.
template <class BoxOf, class TextOf>
void followPointerOverCutTexts(marlWindow* window, int x, int y, size_t count, int& hinted, BoxOf boxOf,
                               TextOf textOf) {
    int over = -1;
    for (size_t i = 0; i < count && over < 0; ++i)
        if (boxOf(i).contains(x, y))
            over = static_cast<int>(i);
    if (over == hinted)
        return;
    if (hinted >= 0 && window)
        window->hideTooltip();
    hinted = over;
    if (over < 0 || !window)
        return;
    const marlRect& box = boxOf(static_cast<size_t>(over));
    window->showTextHint(box.getX(), box.getBottom() + 1, textOf(static_cast<size_t>(over)));
}
