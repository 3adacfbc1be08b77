#include "SearchDialog.h"

#include "ShellImages.h"
#include "marlTablePanel.h"

namespace {
constexpr int F = marlTablePanel::FILL;
}

SearchDialog::SearchDialog() {
    setTitle(L"Search Dialog");
    m_list.setTitle(L"Records");
    setHandlesEscapeKey(1);
    m_panel.setListener(this);
    SearchDialog::clearFilters();
}

SearchDialog::~SearchDialog() = default;

void SearchDialog::clearFilters() {
    m_list.removeAllFilters();
    m_list.addFilter(L"isActive", L"<>", L"N", 0, 0);
    for (const Filter& filter : m_fixedFilters)
        m_list.addFilter(filter.column, filter.op, filter.value, 0, 0);
}

void SearchDialog::addFilter(const marlString& column, const marlString& op, const marlString& value) {
    m_list.addFilter(column, op, value, 0, 0);
}

void SearchDialog::addFixedFilter(const marlString& column, const marlString& op, const marlString& value) {
    m_fixedFilters.push_back({column, op, value});
    m_list.addFilter(column, op, value, 0, 0);
}

void SearchDialog::runSearch() {
    m_list.openRecordset(m_tableName, m_orderColumn, m_ascending);
}

void SearchDialog::AddColumn(const marlString& column, const marlString& caption, int width, int kind) {
    m_list.addColumn(
        {.name = column, .caption = caption, .width = width, .alignment = AlignCentre, .type = kind});
}

void SearchDialog::acceptSelection() {
    const int64_t row = m_list.getSelectedRow();
    if (row < 0 || row >= m_list.sourceGetRowCount()) {
        showErrorMessage(L"Nothing selected", L"Please select an item first!");
        return;
    }
    m_list.getValueByColumnName(row, m_keyColumn, m_chosenKey);
    m_list.getValueByColumnName(row, m_textColumn, m_chosenText);
    m_accepted = 1;
    closeWindow();
}

void SearchDialog::windowCreated(WindowEvent&) {
    setSize(m_width, 400);
    setCentered(1);
    m_accepted = 0;
    m_chosenKey = marlString();
    m_chosenText = marlString();
    m_panel.setListener(this);
    m_cancel.setText(L"Cancel");
    m_cancel.setImage(shellImagePath(L"cancel.gif"), 1);
    m_select.setText(L"Select");
    m_select.setImage(shellImagePath(L"select.gif"), 1);
    m_cancel.setAction([this] { onCancel(); });
    m_select.setAction([this] { acceptSelection(); });
    if (marlTablePanel* content = getContentPanel()) {
        content->setMargins(20, 20, 20, 20);
        for (int width : {200, 10, F, F, 5, 100, 2, 100})
            content->addColumn(width, -1);
        for (int height : {F, 10, 30})
            content->addRow(height, -1);
        content->addComponent(&m_panel, 0, 0, 1, 1, -1);
        content->addComponent(&m_list, 2, 0, 6, 1, -1);
        content->addComponent(&m_select, 5, 2, 1, 1, -1);
        content->addComponent(&m_cancel, 7, 2, 1, 1, -1);
    }
    m_list.setMouseAction([this](MouseEvent& event) {
        if (event.getClickCount() > 1)
            acceptSelection();
    });
    marlString title;
    getTitle(title);
    m_list.setTitle(title);
    m_list.setRowHeaderShown(0);
    runSearch();
    focusComponent(&m_list);
}

void SearchDialog::onCancel() {
    m_accepted = 0;
    closeWindow();
}
