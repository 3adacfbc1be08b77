#include "MemoryGridSelectionDialog.h"

#include "ShellImages.h"
#include "marlTablePanel.h"

namespace {
constexpr int F = marlTablePanel::FILL;
}

MemoryGridSelectionDialog::MemoryGridSelectionDialog() {
    setHandlesEscapeKey(1);
    setUp();
}

MemoryGridSelectionDialog::~MemoryGridSelectionDialog() = default;

void MemoryGridSelectionDialog::setUp() {
    setSize(800, 400);
    m_list.setRowHeaderShown(0);
    m_list.setMouseAction([this](MouseEvent& event) {
        if (event.getClickCount() > 1)
            acceptSelection();
    });
}

void MemoryGridSelectionDialog::addColumn(const marlString& column, const marlString& caption, int width,
                                          int kind, int alignment, int shown) {
    m_list.addColumn({.name = column,
                      .caption = caption,
                      .width = width,
                      .alignment = alignment,
                      .type = kind,
                      .visible = shown});
}

int64_t MemoryGridSelectionDialog::appendRow() {
    return m_list.sourceAppendRow(0);
}

void MemoryGridSelectionDialog::setValueAt(int64_t row, const marlString& column, const marlString& value) {
    m_list.setValueAt(row, column, value);
}

marlString MemoryGridSelectionDialog::getValueByColumnName(int64_t row, const marlString& column) {
    marlString value;
    if (!m_list.getValueByColumnName(row, column, value))
        return marlString();
    return value;
}

int MemoryGridSelectionDialog::getSelectedRow(int64_t& row) const {
    if (!m_accepted || m_chosenRow < 0)
        return 0;
    row = m_chosenRow;
    return 1;
}

void MemoryGridSelectionDialog::windowCreated(WindowEvent&) {
    setCentered(1);
    m_accepted = 0;
    m_chosenRow = -1;
    m_cancel.setText(L"Cancel");
    m_cancel.setImage(shellImagePath(L"cancel.gif"), 1);
    m_select.setText(L"Select");
    m_select.setImage(shellImagePath(L"select.gif"), 1);
    m_cancel.setAction([this] { cancelSelection(); });
    m_select.setAction([this] { acceptSelection(); });
    if (marlTablePanel* content = getContentPanel()) {
        content->setMargins(20, 20, 20, 20);
        for (int width : {F, 80, 2, 80})
            content->addColumn(width, -1);
        for (int height : {F, 10, 30})
            content->addRow(height, -1);
        content->addComponent(&m_list, 0, 0, 4, 1, -1);
        content->addComponent(&m_select, 1, 2, 1, 1, -1);
        content->addComponent(&m_cancel, 3, 2, 1, 1, -1);
    }
    focusComponent(&m_list);
}

void MemoryGridSelectionDialog::acceptSelection() {
    const int64_t row = m_list.getSelectedRow();
    if (row < 0) {
        showErrorMessage(L"Nothing selected", L"Please select an item first!");
        return;
    }
    m_chosenRow = row;
    m_accepted = 1;
    closeWindow();
}

void MemoryGridSelectionDialog::cancelSelection() {
    m_accepted = 0;
    closeWindow();
}

void MemoryGridSelectionDialog::onCancel() {
    cancelSelection();
}
