// The shared body of mouseMoved, focusGained and focusLost for controls that override them only
// to be drawn again.
#pragma once

#include "marlComponent.h"

inline void repaintOnEvent(marlComponent& component, Event&) {
    component.repaint();
}
