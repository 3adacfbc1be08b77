/*
 * Runs a modal form over its public values: opening fills the controls from them, and OK writes
 * them back only after every check has passed. A refused entry leaves the form open and those
 * values untouched. The result starts at 0 and turns 1 just before an accepted close, so a form
 * closed in another way reads as cancelled.
 */
#include "LayoutItemDialog.h"

#include "FloorLayoutItemRecord.h"
#include "ShellImages.h"
#include "marlNumberEntry.h"
#include "marlTablePanel.h"

#include <algorithm>

namespace {
constexpr int F = marlTablePanel::FILL;
}

LayoutItemDialog::LayoutItemDialog() {
    // The typed texts are limited to the widths of the columns they are meant for.
    nameField.setMaxLength(FloorLayoutItemRecord::columnWidth(L"Name"));
    actionNameField.setMaxLength(FloorLayoutItemRecord::columnWidth(L"ActionName"));
    imagePathField.setMaxLength(FloorLayoutItemRecord::columnWidth(L"ImagePath"));
}

LayoutItemDialog::~LayoutItemDialog() = default;

void LayoutItemDialog::windowCreated(WindowEvent&) {
    setSize(450, 320);
    setCentered(1);
    okButton.setText(L"OK");
    okButton.setImage(shellImagePath(L"ok.gif"), 1);
    cancelButton.setText(L"Cancel");
    cancelButton.setImage(shellImagePath(L"cancel.gif"), 1);
    okButton.setAction([this] { accept(); });
    cancelButton.setAction([this] {
        result = 0;
        closeWindow();
    });
    // No line uses row 2, which stays blank between the names and the picture. A span of 2
    // stretches a text field over both button columns.
    const struct {
        const wchar_t* caption;
        marlComponent* field;
        int row;
        int span;
    } lines[] = {
        {L"Name:", &nameField, 0, 2},
        {L"Action Name:", &actionNameField, 1, 2},
        {L"Image Path:", &imagePathField, 3, 2},
        {L"Background Color:", &backgroundChooser, 4, 1},
        {L"Foreground Color:", &foregroundChooser, 5, 1},
        {L"Column Span:", &columnSpanSpinner, 6, 1},
        {L"Row Span:", &rowSpanSpinner, 7, 1},
    };
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(10, 10, 10, 10);
        for (int height : {25, 25, 25, 25, 25, 25, 25, 25, 10, 25, F})
            panel->addRow(height, -1);
        for (int width : {140, 130, 100})
            panel->addColumn(width, -1);
        int index = 0;
        // The seven lines use up the seven labels, so another line needs a larger array in the
        // header.
        for (const auto& line : lines) {
            labels[index].setText(line.caption);
            panel->addComponent(&labels[index], 0, line.row, 1, 1, -1);
            panel->addComponent(line.field, 1, line.row, line.span, 1, -1);
            ++index;
        }
        panel->addComponent(&okButton, 1, 9, 1, 1, -1);
        panel->addComponent(&cancelButton, 2, 9, 1, 1, -1);
    }
    // The limits are in place before the values are put in below.
    columnSpanSpinner.setNumericRange(1, 20, 1);
    rowSpanSpinner.setNumericRange(1, 20, 1);
    nameField.setText(name);
    actionNameField.setText(actionName);
    imagePathField.setText(imagePath);
    backgroundChooser.setColor(background);
    foregroundChooser.setColor(foreground);
    columnSpanSpinner.setValue(marlString::fromInt(columnSpan));
    rowSpanSpinner.setValue(marlString::fromInt(rowSpan));
    result = 0;
}

void LayoutItemDialog::accept() {
    marlString typedName = nameField.getText();
    typedName.trim();
    if (typedName.isEmpty()) {
        showErrorMessage(L"Please enter a name", marlString());
        return;
    }
    marlString typedAction = actionNameField.getText();
    typedAction.trim();
    if (typedAction.isEmpty()) {
        showErrorMessage(L"Please enter the action name", marlString());
        return;
    }
    // The spans are whole cells, up to twenty, read by the one rule; a span of 0 is one cell.
    double columns = 0.0;
    double rows = 0.0;
    // The row span is read only once the column span has been accepted.
    if (!readNumberEntry(this, {L"Column Span", false, false, true, 20.0}, columnSpanSpinner.getValue(),
                         columns) ||
        !readNumberEntry(this, {L"Row Span", false, false, true, 20.0}, rowSpanSpinner.getValue(), rows))
        return;
    name = typedName;
    actionName = typedAction;
    // Unlike the two names, the path is taken as typed: it is not trimmed and may be empty.
    imagePath = imagePathField.getText();
    // A typed 0 passes the check above and is raised to 1 here, while 3.0 becomes 3.
    columnSpan = std::max(1, static_cast<int>(columns));
    rowSpan = std::max(1, static_cast<int>(rows));
    background = backgroundChooser.getColor();
    foreground = foregroundChooser.getColor();
    result = 1;
    closeWindow();
}
