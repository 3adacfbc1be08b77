// Stand-ins until the shared control bodies land with the label and button.
#pragma once

#include "marlComponent.h"

inline void pressAgainOnDoubleClick(marlComponent& component, MouseEvent& event) {
    component.mousePressed(event);
}

inline void repaintOnEvent(marlComponent& component, Event&) {
    component.repaint();
}

inline int showChangeTextMenu(marlComponent*, MouseEvent&, const marlString&, int) {
    return 0;
}
