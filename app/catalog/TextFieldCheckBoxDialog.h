// A small prompt for one required line of text and one yes/no choice, both under the opener's
// captions.
#pragma once

#include "marlButton.h"
#include "marlCheckBox.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlTextField.h"

class TextFieldCheckBoxDialog : public marlDialog {
public:
    TextFieldCheckBoxDialog();
    ~TextFieldCheckBoxDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void actionPerformed(ActionEvent& event) override;
    void acceptPrompt();
    void cancelPrompt();

    marlButton okButton;
    marlButton cancelButton;
    marlLabel promptLabel;
    marlTextField valueField;
    marlCheckBox optionCheckBox;
    int result = 0;
    marlString fieldLabel;
    marlString checkBoxLabel;
    marlString textValue;
    int optionChecked = 0;
};
