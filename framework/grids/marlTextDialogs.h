// The dialogs that ask for one typed value: a line of text, a note, a number within a range, a
// masked value, a time and a drive letter, each with its ask-and-return helper. A helper writes
// the caller's variable only after OK; a null parent stands for the main window.
#pragma once

#include "marlComboBox.h"
#include "marlLabel.h"
#include "marlMaskedField.h"
#include "marlNumberText.h"
#include "marlStandardDialog.h"
#include "marlTextArea.h"
#include "marlTextField.h"
#include "marlTimeSelector.h"

#include <optional>

class marlGetStringDialog : public marlStandardDialog {
public:
    explicit marlGetStringDialog(int width);
    ~marlGetStringDialog() override;
    void windowCreated(WindowEvent& event) override;

    // A maximum length above 0 stops the field taking keys there (a name kept in a column).
    static int askString(marlComponent* parent, const marlString& prompt, marlString& value,
                         const int& hidden, const marlString& title, int columnSpan, int dialogWidth,
                         int maxLength = 0);
    // askString for a number: the text is read before the dialog closes, and a refusal is shown
    // over the dialog, which stays with that text selected. The text and its number after OK.
    static int askNumberText(marlComponent* parent, const marlString& prompt, const NumberField& number,
                             marlString& value, double& numberValue, const marlString& title);

    marlString prompt;
    int width = 300;
    int columnSpan = -1;
    marlLabel promptLabel;
    marlTextField field;
    std::optional<NumberField> number;
    // The number taken by OK when the dialog asks for one.
    double acceptedNumber = 0.0;

protected:
    void accept() override;
};

class marlGetNoteDialog : public marlStandardDialog {
public:
    marlGetNoteDialog();
    ~marlGetNoteDialog() override;
    void windowCreated(WindowEvent& event) override;

    static int askNote(marlComponent* parent, const marlString& prompt, marlString& note,
                       const marlString& title);

    marlString prompt;
    marlString note;
    marlLabel promptLabel;
    marlTextArea area;

protected:
    void accept() override;
    void cancel() override;
};

class marlGetNumberDialog : public marlStandardDialog {
public:
    marlGetNumberDialog();
    ~marlGetNumberDialog() override;
    void windowCreated(WindowEvent& event) override;

    // Ignored unless maximum >= minimum.
    void setRange(double minimum, double maximum, int decimalPlaces);
    void acceptValue();

    static int askNumber(marlComponent* parent, double minimum, double maximum, int decimalPlaces,
                         const marlString& prompt, marlString& value, const marlString& title);

    double minimum = -1999999999.0;
    double maximum = 1999999999.0;
    int decimalPlaces = 2;
    // The number taken by OK, to the dialog's decimal places.
    double acceptedValue = 0.0;
    marlString rangeText;
    marlString prompt;
    marlLabel promptLabel;
    marlMaskedField field;
    marlLabel rangeLabel;

protected:
    void accept() override { acceptValue(); }
};

class marlGetMaskedInputDialog : public marlStandardDialog {
public:
    marlGetMaskedInputDialog();
    ~marlGetMaskedInputDialog() override;
    void windowCreated(WindowEvent& event) override;

    static int askMaskedInput(marlComponent* parent, const marlString& prompt, marlString& value,
                              const marlString& mask, const marlString& title);

    marlString prompt;
    marlLabel promptLabel;
    marlMaskedField field;
};

class marlGetTimeDialog : public marlStandardDialog {
public:
    marlGetTimeDialog();
    ~marlGetTimeDialog() override;
    void windowCreated(WindowEvent& event) override;

    static int askTime(marlComponent* parent, const marlString& prompt, marlString& time,
                       const marlString& title);

    marlString prompt;
    // Applied while the contents are built.
    marlString title;
    marlLabel promptLabel;
    marlTimeSelector selector;
};

class marlGetDriveDialog : public marlStandardDialog {
public:
    marlGetDriveDialog();
    ~marlGetDriveDialog() override;
    void windowCreated(WindowEvent& event) override;
    void acceptDrive();

    static int askDrive(marlComponent* parent, marlString& drive, const marlString& title);

    marlString drive;
    marlLabel driveLabel;
    marlComboBox list;

protected:
    void accept() override { acceptDrive(); }
};

// The owner a helper shows its dialog over: the parent, or the main window for none.
marlComponent* dialogOwnerOrMainWindow(marlComponent* parent);
