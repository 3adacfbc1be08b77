/*
 * Supplies the control tests with a stacked form layout, frames and dialogs that hand their
 * creation to a test's callback, a log of events and access to the clipboard. A test sets
 * onCreated before showing the window and usually calls stackControls from it.
 */
#include "ControlFixtures.h"

#include "Windowing.h"

void stackControls(marlTablePanel* panel, const std::vector<marlComponent*>& components, int rowHeight) {
    panel->setMargins(10, 10, 10, 10);
    panel->addColumn(300, -1);
    panel->addColumn(marlTablePanel::FILL, -1);
    for (size_t i = 0; i < components.size(); ++i) {
        panel->addRow(rowHeight, -1);
        panel->addComponent(components[i], 0, static_cast<int>(i), 1, 1, -1);
    }
    // The last row takes the height left over, so the rows above keep the height asked for.
    panel->addRow(marlTablePanel::FILL, -1);
}

void FormFrame::windowCreated(WindowEvent&) {
    // The callback is optional, and calling an empty std::function would throw.
    if (onCreated)
        onCreated(*this);
}

FormDialog::FormDialog(int width, int height) {
    setTitle(L"Form");
    setSize(width, height);
}

void FormDialog::windowCreated(WindowEvent&) {
    if (onCreated)
        onCreated(*this);
}

void FormDialog::onDefaultAction() {
    ++defaultActions;
}

void EventLog::actionPerformed(ActionEvent& event) {
    // Copies the values out, so the log stays readable after the event is gone.
    actions.push_back({event.getCode(), event.getSourceId(), event.getText1().str()});
    if (onAction)
        onAction(event);
}

void EventLog::dataChanged(ChangeEvent& event) {
    changes.push_back({event.getSourceId(), event.getChangeText1().str(), event.getChangeText2().str()});
}

void setClipboard(const std::wstring& text) {
    platform::setClipboardText(text);
}

std::wstring clipboard() {
    std::wstring text;
    platform::getClipboardText(text);
    return text;
}
