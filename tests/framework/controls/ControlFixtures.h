// Frames, dialogs and listeners for the control tests: a form that stacks its controls, and a
// listener that writes down every action and change event it gets.
#pragma once

#include "WindowTestDriver.h"
#include "marlDialog.h"
#include "marlFrame.h"
#include "marlHandlers.h"
#include "marlTablePanel.h"

#include <functional>
#include <string>
#include <vector>

// Lays the components out one below the other in rows of the height, 300 pixels wide.
void stackControls(marlTablePanel* panel, const std::vector<marlComponent*>& components, int rowHeight = 30);

class FormFrame : public marlFrame {
public:
    void windowCreated(WindowEvent& event) override;
    std::function<void(FormFrame&)> onCreated;
};

class FormDialog : public marlDialog {
public:
    FormDialog(int width, int height);
    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    std::function<void(FormDialog&)> onCreated;
    int defaultActions = 0;
};

struct EventLog : marlActionHandler, marlDataChangeHandler {
    struct Action {
        int64_t code;
        int64_t source;
        std::wstring text;
    };
    struct Change {
        int64_t source;
        std::wstring oldText;
        std::wstring newText;
    };
    void actionPerformed(ActionEvent& event) override;
    void dataChanged(ChangeEvent& event) override;
    std::vector<Action> actions;
    std::vector<Change> changes;
    std::function<void(ActionEvent&)> onAction;
};

// The headless clipboard.
void setClipboard(const std::wstring& text);
std::wstring clipboard();
