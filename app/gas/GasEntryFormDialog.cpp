#include "GasEntryFormDialog.h"

#include "marlNumberEntry.h"

#include "ShellImages.h"
#include "marlTablePanel.h"

GasEntryFormDialog::GasEntryFormDialog() {
    m_save.setText(L"Save");
    m_save.setImage(shellImagePath(L"ok.gif"), 0);
    m_save.setAction([this] { validateAndAccept(); });
    m_cancel.setText(L"Cancel");
    m_cancel.setImage(shellImagePath(L"cancel.gif"), 0);
    m_cancel.setAction([this] { cancelAndClose(); });
}

GasEntryFormDialog::~GasEntryFormDialog() = default;

void GasEntryFormDialog::layOutRows(int width, int height, const std::vector<Row>& rows, int labelAlignment) {
    setSize(width, height);
    setCentered(1);
    acceptedFlag = 0;
    marlTablePanel* panel = getContentPanel();
    if (panel == nullptr)
        return;
    panel->setMargins(20, 20, 20, 20);
    for (int column : {marlTablePanel::FILL, 120, 120})
        panel->addColumn(column, -1);
    for (size_t i = 0; i < rows.size(); ++i)
        panel->addRow(30, -1);
    panel->addRow(15, -1);
    panel->addRow(30, -1);
    int row = 0;
    for (const Row& entry : rows) {
        entry.label->setAlignment(labelAlignment);
        panel->addComponent(entry.label, 0, row, 1, 1, -1);
        panel->addComponent(entry.field, 1, row, entry.fieldSpan, 1, -1);
        ++row;
    }
    panel->addComponent(&m_save, 1, row + 1, 1, 1, -1);
    panel->addComponent(&m_cancel, 2, row + 1, 1, 1, -1);
    if (!rows.empty())
        focusComponent(rows.front().field);
}

bool GasEntryFormDialog::refuse(const wchar_t* text, const wchar_t* title) {
    showErrorMessage(marlString(text), marlString(title));
    return false;
}

bool GasEntryFormDialog::readFigure(const marlString& name, const marlString& text, bool negativeAllowed,
                                    double& value) {
    NumberField field;
    field.name = name;
    field.negativeAllowed = negativeAllowed;
    field.emptyIsZero = true;
    return readNumberEntry(this, field, text, value) != 0;
}

void GasEntryFormDialog::accept() {
    acceptedFlag = 1;
    closeWindow();
}

void GasEntryFormDialog::cancelAndClose() {
    acceptedFlag = 0;
    closeWindow();
}

void GasEntryFormDialog::onDefaultAction() {
    validateAndAccept();
}

void GasEntryFormDialog::onCancel() {
    cancelAndClose();
}
