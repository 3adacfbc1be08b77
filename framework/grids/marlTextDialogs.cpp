#include "marlTextDialogs.h"

#include "Windowing.h"
#include "marlApplication.h"
#include "marlNumberEntry.h"
#include "marlTablePanel.h"
#include "marlWindow.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kFill = marlTablePanel::FILL;
// The dialog's side margins and the label's own, around a prompt on one line.
constexpr int kPromptMargins = 50;
constexpr int kWidest = 1000;
} // namespace

marlComponent* dialogOwnerOrMainWindow(marlComponent* parent) {
    if (parent)
        return parent;
    return marlApplication::getInstance().getMainWindow();
}

// ---- string

marlGetStringDialog::marlGetStringDialog(int requestedWidth) : width(requestedWidth) {
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
}

marlGetStringDialog::~marlGetStringDialog() = default;

void marlGetStringDialog::windowCreated(WindowEvent&) {
    int shownWidth = width > 0 ? width : 300;
    // Wide enough for the whole prompt and for the title beside a window manager's icon and
    // buttons, within the smallest screen a shop uses.
    if (marlDrawable* measure = getDrawable(this)) {
        marlString title;
        getTitle(title);
        measure->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
        const int promptWidth = measure->getTextWidth(flattenPrompt(prompt)) + kPromptMargins;
        const int titleWidth = platform::titleBarWidth(title.str());
        shownWidth = std::max({shownWidth, std::min(promptWidth, kWidest), std::min(titleWidth, kWidest)});
    }
    beginContents(shownWidth, 180);
    promptLabel.setText(flattenPrompt(prompt));
    promptLabel.setAlignment(AlignLeft);
    layoutPanel({20, 10, 20, 10}, {kFill, kFill, kFill, kFill, kFill, kFill}, {25, 25, 15, 30});
    place(&promptLabel, 0, 0, 6);
    place(&field, 0, 1, columnSpan >= 1 && columnSpan <= 6 ? columnSpan : 6);
    if (shownWidth >= 600) {
        place(&m_okButton, 4, 3);
        place(&m_cancelButton, 5, 3);
    } else {
        place(&m_okButton, 0, 3, 3);
        place(&m_cancelButton, 3, 3, 3);
    }
    focusComponent(&field);
}

int marlGetStringDialog::askString(marlComponent* parent, const marlString& prompt, marlString& value,
                                   const int& hidden, const marlString& title, int columnSpan,
                                   int dialogWidth, int maxLength) {
    marlGetStringDialog dialog(dialogWidth);
    dialog.prompt = prompt;
    if (maxLength > 0)
        dialog.field.setMaxLength(maxLength);
    dialog.field.setText(value);
    if (hidden)
        dialog.field.setPasswordMode();
    dialog.columnSpan = columnSpan;
    dialog.setTitle(title);
    if (!dialog.runOver(parent))
        return 0;
    value = dialog.field.getText();
    return 1;
}

void marlGetStringDialog::accept() {
    if (number && !readNumberEntry(this, *number, field.getText(), acceptedNumber)) {
        setFocusTo(&field);
        field.selectAllText();
        return;
    }
    closeWith(1);
}

int marlGetStringDialog::askNumberText(marlComponent* parent, const marlString& prompt,
                                       const NumberField& number, marlString& value, double& numberValue,
                                       const marlString& title) {
    marlGetStringDialog dialog(300);
    dialog.prompt = prompt;
    dialog.field.setText(value);
    dialog.field.setHoldsNumber(1);
    dialog.number = number;
    dialog.setTitle(title);
    if (!dialog.runOver(parent))
        return 0;
    value = dialog.field.getText();
    numberValue = dialog.acceptedNumber;
    return 1;
}

// ---- note

marlGetNoteDialog::marlGetNoteDialog() = default;

marlGetNoteDialog::~marlGetNoteDialog() = default;

void marlGetNoteDialog::windowCreated(WindowEvent&) {
    beginContents(600, 410);
    promptLabel.setText(flattenPrompt(prompt));
    promptLabel.setAlignment(AlignLeft);
    layoutPanel({20, 10, 20, 10}, {kFill, 100, 100}, {25, kFill, 15, 30});
    place(&promptLabel, 0, 0, 3);
    place(&area, 0, 1, 3);
    place(&m_okButton, 1, 3);
    place(&m_cancelButton, 2, 3);
    focusComponent(&area);
}

void marlGetNoteDialog::accept() {
    note = area.getText();
    closeWith(1);
}

void marlGetNoteDialog::cancel() {
    note = marlString();
    closeWith(0);
}

int marlGetNoteDialog::askNote(marlComponent* parent, const marlString& prompt, marlString& note,
                               const marlString& title) {
    marlGetNoteDialog dialog;
    dialog.prompt = prompt;
    dialog.area.setText(note);
    dialog.setTitle(title);
    if (!dialog.runOver(parent))
        return 0;
    note = dialog.note;
    return 1;
}

// ---- number

marlGetNumberDialog::marlGetNumberDialog() {
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
    field.setHoldsNumber(1);
}

marlGetNumberDialog::~marlGetNumberDialog() = default;

void marlGetNumberDialog::setRange(double low, double high, int places) {
    // Also refuses a NaN on either side.
    if (!(high >= low))
        return;
    minimum = low;
    maximum = high;
    decimalPlaces = places;
    rangeText.format(L"[Min Value = %0.02f]  [Max Value = %0.02f]", minimum, maximum);
}

void marlGetNumberDialog::windowCreated(WindowEvent&) {
    beginContents(500, 200);
    promptLabel.setText(flattenPrompt(prompt));
    promptLabel.setAlignment(AlignLeft);
    rangeLabel.setText(rangeText);
    rangeLabel.setAlignment(AlignLeft);
    layoutPanel({20, 10, 20, 10}, {150, kFill, 100, 100}, {25, 25, 25, 15, 30});
    place(&promptLabel, 0, 0, 4);
    place(&field, 0, 1);
    place(&rangeLabel, 0, 2, 4);
    place(&m_okButton, 2, 4);
    place(&m_cancelButton, 3, 4);
    focusComponent(&field);
}

void marlGetNumberDialog::acceptValue() {
    // Every typed character reaches the reader, which names a text that is not a number, a sign
    // below a range that starts at 0 and a figure past the top; the range judges the rest.
    NumberField number;
    number.name = prompt;
    number.negativeAllowed = minimum < 0.0;
    number.emptyIsZero = true;
    number.whole = decimalPlaces == 0;
    number.maximum = std::max(std::fabs(minimum), std::fabs(maximum));
    double value = 0.0;
    if (!readNumberEntry(this, number, field.getValue(), value))
        return;
    if (minimum <= value && value <= maximum) {
        acceptedValue = roundToDecimals(value, decimalPlaces);
        closeWith(1);
        return;
    }
    showWarningMessage(L"Value is outside of the allowed range.", L"Please enter a new value.");
}

int marlGetNumberDialog::askNumber(marlComponent* parent, double minimum, double maximum, int decimalPlaces,
                                   const marlString& prompt, marlString& value, const marlString& title) {
    marlGetNumberDialog dialog;
    dialog.setRange(minimum, maximum, decimalPlaces);
    dialog.prompt = prompt;
    dialog.field.setText(value);
    dialog.setTitle(title);
    if (!dialog.runOver(parent))
        return 0;
    value = marlString::fromDouble(dialog.acceptedValue, std::max(dialog.decimalPlaces, 0));
    return 1;
}

// ---- masked input

marlGetMaskedInputDialog::marlGetMaskedInputDialog() {
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
}

marlGetMaskedInputDialog::~marlGetMaskedInputDialog() = default;

void marlGetMaskedInputDialog::windowCreated(WindowEvent&) {
    beginContents(500, 180);
    promptLabel.setText(flattenPrompt(prompt));
    promptLabel.setAlignment(AlignLeft);
    layoutPanel({20, 10, 20, 10}, {kFill, kFill, 100, 100}, {25, 25, 15, 30});
    place(&promptLabel, 0, 0, 4);
    place(&field, 0, 1, 4);
    place(&m_okButton, 2, 3);
    place(&m_cancelButton, 3, 3);
    focusComponent(&field);
}

int marlGetMaskedInputDialog::askMaskedInput(marlComponent* parent, const marlString& prompt,
                                             marlString& value, const marlString& mask,
                                             const marlString& title) {
    marlGetMaskedInputDialog dialog;
    dialog.prompt = prompt;
    if (!mask.isEmpty())
        dialog.field.setMask(mask);
    dialog.field.setText(value);
    dialog.setTitle(title);
    if (!dialog.runOver(parent))
        return 0;
    value = dialog.field.getValue();
    return 1;
}

// ---- time

marlGetTimeDialog::marlGetTimeDialog() {
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
}

marlGetTimeDialog::~marlGetTimeDialog() = default;

void marlGetTimeDialog::windowCreated(WindowEvent&) {
    beginContents(300, 180);
    setTitle(title);
    promptLabel.setText(prompt);
    promptLabel.setAlignment(AlignLeft);
    layoutPanel({20, 10, 20, 10}, {kFill, kFill, 100, 100}, {25, 25, 15, 30});
    place(&promptLabel, 0, 0, 4);
    place(&selector, 0, 1, 4);
    place(&m_okButton, 2, 3);
    place(&m_cancelButton, 3, 3);
}

int marlGetTimeDialog::askTime(marlComponent* parent, const marlString& prompt, marlString& time,
                               const marlString& title) {
    marlGetTimeDialog dialog;
    dialog.prompt = prompt;
    dialog.title = title;
    // The window takes its caption when it is made, before the contents are built.
    dialog.setTitle(title);
    dialog.selector.setTime(time);
    if (!dialog.runOver(parent))
        return 0;
    time = dialog.selector.getTime();
    return 1;
}

// ---- drive

marlGetDriveDialog::marlGetDriveDialog() {
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
}

marlGetDriveDialog::~marlGetDriveDialog() = default;

void marlGetDriveDialog::windowCreated(WindowEvent&) {
    beginContents(500, 180);
    driveLabel.setText(L"Drive");
    driveLabel.setAlignment(AlignLeft);
    list.removeAllItems();
    for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
        const marlString text = marlString() + letter;
        list.addItem(text, text, 1);
    }
    layoutPanel({20, 10, 20, 10}, {kFill, kFill, 100, 100}, {25, 25, 10, 30});
    place(&driveLabel, 0, 0, 4);
    place(&list, 0, 1, 4);
    place(&m_okButton, 2, 3);
    place(&m_cancelButton, 3, 3);
}

void marlGetDriveDialog::acceptDrive() {
    marlString chosen = list.getSelectedText();
    chosen.trim();
    if (chosen.isEmpty()) {
        showWarningMessage(L"Please select a drive", L"No drive selected");
        return;
    }
    drive = chosen;
    closeWith(1);
}

int marlGetDriveDialog::askDrive(marlComponent* parent, marlString& drive, const marlString& title) {
    marlGetDriveDialog dialog;
    dialog.setTitle(title);
    if (!dialog.runOver(parent))
        return 0;
    drive = dialog.drive;
    return 1;
}
