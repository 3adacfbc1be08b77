// The form for one table of the floor: its names, picture, colours and size in cells. The opener
// sets the values before the modal run and reads them back when the result is 1.
#pragma once

#include "marlButton.h"
#include "marlColorChart.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlSpinner.h"
#include "marlTextField.h"

class LayoutItemDialog : public marlDialog {
public:
    LayoutItemDialog();
    ~LayoutItemDialog() override;

    void windowCreated(WindowEvent& event) override;
    // The controls carry their own actions; the window's handler is kept for its callers.
    void actionPerformed(ActionEvent&) override {}

    marlString name;
    marlString actionName;
    marlString imagePath;
    marlColor background = marlColor(255, 255, 255);
    marlColor foreground = marlColor(0, 0, 0);
    int columnSpan = 1;
    int rowSpan = 1;
    int result = 0;

    marlLabel labels[7];
    marlTextField nameField;
    marlTextField actionNameField;
    marlTextField imagePathField;
    marlColorChooserField backgroundChooser;
    marlColorChooserField foregroundChooser;
    marlSpinner columnSpanSpinner;
    marlSpinner rowSpanSpinner;
    marlButton okButton;
    marlButton cancelButton;

private:
    void accept();
};
