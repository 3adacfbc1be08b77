// The pieces the three-part selectors share (date, time, clock-time field): where each part's
// up and down buttons stand, the side-by-side layout and the moves between parts.
#pragma once

#include "marlValueTypes.h"

// The up and down buttons at the right end of a part: 13 pixels wide, or the whole part when
// it is narrower.
void placePartButtons(const marlRect& part, marlRect& up, marlRect& down);

// Three parts of a third of the width each, side by side, with their buttons.
void layoutThreeParts(const marlRect& content, marlRect parts[3], marlRect upButtons[3],
                      marlRect downButtons[3]);

// The part (0 .. 2) under a point, or -1.
int threePartAt(const marlRect parts[3], int x, int y);

// The arrow keys' moves: one part left or right, wrapping round the three.
int previousPartWrapping(int part);
int nextPartWrapping(int part);

// Tab moves to the next part (Shift+Tab the previous one) and answers true; false at the end,
// where the focus leaves the selector.
bool tabBetweenParts(int& part, bool backwards);
