// The on-screen keyboard: an entry field, letter and symbol keys, a number pad, OK and Cancel.
// A key press is handed to the field's own key operation, so the field keeps the text, the
// caret and the mask; the keyboard keeps no copy.
#pragma once

#include "marlButtonGrid.h"
#include "marlMaskedField.h"
#include "marlStandardDialog.h"
#include "marlTextField.h"

class marlKeyboardDialog : public marlStandardDialog {
public:
    // Kind 15 hidden text, 7 date, 14 e-mail, 3 pattern, 6 decimal, 16 telephone, else plain.
    marlKeyboardDialog(int kind, const marlString& mask, int limit, int decimalPlaces);
    ~marlKeyboardDialog() override;
    void windowCreated(WindowEvent& event) override;

    void setText(const marlString& text);
    // Kind 7 gives "YYYYMMDD" once the date is complete.
    marlString& getText(marlString& out);
    // The field the keys go to.
    marlComponent& getEditedField();

    int kind = 1;
    marlString mask;
    int limit = 9;
    int decimalPlaces = 2;
    marlTextField plainField;
    marlMaskedField maskedField;
    marlButtonGrid letterKeys;
    marlButtonGrid numberPad;

private:
    bool usesMaskedField() const;
    void pressKey(const marlString& keyText);
};
