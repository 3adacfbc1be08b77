// Shared bodies of virtual operations that several controls override the same way.
#pragma once

#include "marlComponent.h"

// The mouseDoubleClicked of a control whose second click of a double click is one more press:
// the control's own mousePressed runs with the double-click event (click count 2).
inline void pressAgainOnDoubleClick(marlComponent& component, MouseEvent& event) {
    component.mousePressed(event);
}
