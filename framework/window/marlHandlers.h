// The listener interfaces through which components report to their owners, one callback each.
#pragma once

#include "marlEvent.h"

class marlComponent;

class marlActionHandler {
public:
    virtual ~marlActionHandler() = default;
    virtual void actionPerformed(ActionEvent& event) = 0;
};

class marlDataChangeHandler {
public:
    virtual ~marlDataChangeHandler() = default;
    virtual void dataChanged(ChangeEvent& event) = 0;
};

class marlSelectionHandler {
public:
    virtual ~marlSelectionHandler() = default;
    virtual void selectionChanged(SelectionEvent& event) = 0;
};

class marlMouseHandler {
public:
    virtual ~marlMouseHandler() = default;
    virtual void mouseClicked(MouseEvent& event) = 0;
};

// Only the first operation is ever called (by the combo box's side button).
class marlListHandler {
public:
    virtual ~marlListHandler() = default;
    virtual void sideButtonPressed(marlComponent* source) = 0;
    virtual void listItemChosen(marlComponent* source) { (void)source; }
    virtual void listClosed(marlComponent* source) { (void)source; }
};
