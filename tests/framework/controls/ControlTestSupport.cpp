/*
 * Records action and selection events as plain values, and shows components in a single column of
 * cells with fixed heights.
 */
#include "ControlTestSupport.h"

void EventRecorder::actionPerformed(ActionEvent& event) {
    actions.push_back({event.getCode(), event.getSourceId(), event.getText1(), event.getActionText1(),
                       event.getX(), event.getY()});
}

void EventRecorder::selectionChanged(SelectionEvent& event) {
    selections.push_back({event.getCode(), event.getSourceId(), event.getSelectionText1(),
                          event.getSelectionText2(), event.getX(), event.getY()});
}

bool CellFrame::show(const std::vector<Cell>& cells, int width, int height) {
    frame.setSize(width, height);
    // Captures the cells by value because the callback stays in the frame after this call has
    // returned.
    frame.onCreated = [cells](ScriptedFrame& f) {
        marlTablePanel* panel = f.getContentPanel();
        // All cells share one column, so it takes the widest cell's width: widths 100 and 240 give
        // 240.
        int widest = 0;
        for (const Cell& cell : cells)
            widest = std::max(widest, cell.width);
        panel->addColumn(widest, -1);
        panel->addColumn(marlTablePanel::FILL, -1);
        for (size_t i = 0; i < cells.size(); ++i) {
            panel->addRow(cells[i].height, -1);
            panel->addComponent(cells[i].component, 0, static_cast<int>(i), 1, 1, -1);
        }
        panel->addRow(marlTablePanel::FILL, -1);
    };
    if (frame.showFrame() != 1)
        return false;
    frame.repaint();
    return true;
}
