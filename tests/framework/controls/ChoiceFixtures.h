// A frame that holds the controls under test, and a listener that writes down every event.
#pragma once

#include "WindowFixtures.h"
#include "marlDropdownListListener.h"
#include "marlHandlers.h"
#include "marlIconGridDesignListener.h"

#include <string>
#include <vector>

// Writes one line per event or listener call; the icon grid's listener answers from `answer`.
class ChoiceRecorder : public marlActionHandler,
                       public marlSelectionHandler,
                       public marlMouseHandler,
                       public marlListHandler,
                       public marlDropdownListListener,
                       public marlIconGridDesignListener {
public:
    void actionPerformed(ActionEvent& event) override;
    void selectionChanged(SelectionEvent& event) override;
    void mouseClicked(MouseEvent& event) override;
    void sideButtonPressed(marlComponent* source) override;
    void itemChosen(int index, const marlString& text, const marlString& key) override;
    void dropdownCancelled() override;
    int newItemRequested(int row, int column, marlString& key, marlString& name, marlString& caption,
                         marlString& imageFile, marlColor& face, marlColor& text, int& columnSpan,
                         int& rowSpan) override;
    int editItemRequested(int row, int column, marlString& key, marlString& name, marlString& caption,
                          marlString& imageFile, marlColor& face, marlColor& text, int& columnSpan,
                          int& rowSpan) override;
    int canDeleteItem(int row, int column, const marlString& key, const marlString& name,
                      const marlString& caption) override;
    int itemMoved(int row, int column, const marlString& key, int columnSpan, int rowSpan) override;

    std::vector<std::string> lines;
    std::vector<ActionEvent> actions;
    std::vector<SelectionEvent> selections;
    std::vector<MouseEvent> mice;
    int answer = 1;
    marlString newName{L"New"};

    void clear() {
        lines.clear();
        actions.clear();
        selections.clear();
        mice.clear();
    }
};

std::string narrow(const marlString& text);

// A real GIF of 16 x 16 pixels: red left half, blue right half.
bool writeTestGif(const std::string& path);

// Keeps each child at the bounds it was given instead of laying it out.
class FixedPanel : public marlTablePanel {
public:
    void place(marlComponent* child, const marlRect& bounds);
    void paint(marlDrawable* drawable, const marlRect& content) override;

private:
    std::vector<std::pair<marlComponent*, marlRect>> m_bounds;
};

// A frame whose content panel holds the components at fixed bounds.
class ControlFrame {
public:
    ControlFrame();
    ~ControlFrame();
    // Bounds are client coordinates; the frame is shown afterwards.
    void place(marlComponent* component, int x, int y, int width, int height);
    void show();
    marlFrame& frame() { return m_frame; }
    WindowTestDriver& driver() { return m_driver; }
    // Presses and releases at a point of the frame's client area.
    void clickAt(int x, int y);
    void doubleClickAt(int x, int y);

private:
    WindowTestDriver m_driver;
    FixedPanel m_panel;
    ScriptedFrame m_frame;
    std::vector<std::pair<marlComponent*, marlRect>> m_placed;
};
