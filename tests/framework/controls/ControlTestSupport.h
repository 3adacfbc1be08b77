// Shared pieces of the controls tests: a frame that shows components in fixed cells, and a
// handler that writes down every event it gets.
#pragma once

#include "WindowFixtures.h"
#include "marlHandlers.h"

#include <vector>

struct HeardEvent {
    int64_t code = 0;
    int64_t source = 0;
    marlString text1;
    marlString text2;
    int x = 0;
    int y = 0;
};

class EventRecorder : public marlActionHandler, public marlSelectionHandler {
public:
    void actionPerformed(ActionEvent& event) override;
    void selectionChanged(SelectionEvent& event) override;
    std::vector<HeardEvent> actions;
    std::vector<HeardEvent> selections;
};

// A frame whose content panel holds each component in a cell of the given size, one below the
// other from (1, 1) on: cell i starts at y = 1 + the heights before it plus one pixel between.
struct CellFrame {
    struct Cell {
        marlComponent* component;
        int width;
        int height;
    };
    ScriptedFrame frame;
    bool show(const std::vector<Cell>& cells, int width = 800, int height = 600);
};
