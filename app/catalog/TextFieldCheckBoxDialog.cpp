#include "TextFieldCheckBoxDialog.h"

#include "CatalogDialogParts.h"
#include "marlMessageBox.h"
#include "marlTablePanel.h"

#include <string>

namespace {

constexpr int F = marlTablePanel::FILL;

// Keeps a caption on one line.
marlString oneLine(const marlString& text) {
    std::wstring line(text.c_str(), static_cast<size_t>(text.length()));
    for (wchar_t& c : line)
        if (c == L'\r' || c == L'\n')
            c = L' ';
    return marlString(line.c_str());
}

} // namespace

TextFieldCheckBoxDialog::TextFieldCheckBoxDialog() {
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
}

TextFieldCheckBoxDialog::~TextFieldCheckBoxDialog() = default;

void TextFieldCheckBoxDialog::windowCreated(WindowEvent&) {
    setSize(500, 210);
    setCentered(1);
    result = 0;
    prepareCatalogButton(okButton, L"OK", L"ok.gif", [this] { acceptPrompt(); });
    prepareCatalogButton(cancelButton, L"Cancel", L"cancel.gif", [this] { cancelPrompt(); });
    fieldLabel = oneLine(fieldLabel);
    checkBoxLabel = oneLine(checkBoxLabel);
    promptLabel.setText(fieldLabel);
    promptLabel.setAlignment(AlignLeft);
    optionCheckBox.setText(checkBoxLabel);
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 10, 20, 10);
        for (int width : {F, F, 100, 100})
            panel->addColumn(width, -1);
        for (int height : {25, 25, 25, 15, 25})
            panel->addRow(height, -1);
        panel->addComponent(&promptLabel, 0, 0, 4, 1, -1);
        panel->addComponent(&valueField, 0, 1, 4, 1, -1);
        panel->addComponent(&optionCheckBox, 0, 2, 4, 1, -1);
        panel->addComponent(&okButton, 2, 4, 1, 1, -1);
        panel->addComponent(&cancelButton, 3, 4, 1, 1, -1);
    }
    if (!textValue.isEmpty())
        valueField.setText(textValue);
    optionCheckBox.setChecked(optionChecked);
    focusComponent(&valueField);
}

void TextFieldCheckBoxDialog::acceptPrompt() {
    const marlString typed = valueField.getText();
    if (typed.isEmpty()) {
        ::showErrorMessage(this, L"Please enter a value for : \"" + fieldLabel + L"\"", marlString());
        return;
    }
    textValue = typed;
    optionChecked = optionCheckBox.isChecked() ? 1 : 0;
    result = 1;
    closeWindow();
}

void TextFieldCheckBoxDialog::cancelPrompt() {
    result = 0;
    closeWindow();
}

void TextFieldCheckBoxDialog::onDefaultAction() {
    acceptPrompt();
}

void TextFieldCheckBoxDialog::onCancel() {
    cancelPrompt();
}

// The controls run their own actions.
void TextFieldCheckBoxDialog::actionPerformed(ActionEvent&) {}
