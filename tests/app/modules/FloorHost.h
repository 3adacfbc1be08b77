// The restaurant's floor hosted in a window, as the dashboard does.
#pragma once
#include "App_TableSelectorPanel.h"
#include "marlDialog.h"
#include "marlTablePanel.h"

class FloorHost : public marlDialog {
public:
    void windowCreated(WindowEvent&) override {
        setSize(1280, 800);
        setTitle(L"Floor");
        if (marlTablePanel* content = getContentPanel()) {
            content->addRow(marlTablePanel::FILL, -1);
            content->addColumn(marlTablePanel::FILL, -1);
            content->addComponent(&floor, 0, 0, 1, 1, -1);
        }
    }
    App_TableSelectorPanel floor;
};
