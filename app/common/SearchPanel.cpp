#include "SearchPanel.h"

#include "ShellImages.h"

namespace {

constexpr int F = marlTablePanel::FILL;

// Caption and key; the keys are the only operators a filter can carry.
const wchar_t* const kOperators[][2] = {
    {L"EXACT MATCH", L"="},
    {L"<=", L"<="},
    {L">=", L">="},
    {L"<", L"<"},
    {L">", L">"},
    {L"CONTAINS (LIKE %-%)", L"contains"},
    {L"ENDS WITH", L"endsWith"},
    {L"STARTS WITH", L"startsWith"},
};

} // namespace

SearchPanel::SearchPanel() {
    for (const auto& entry : kOperators)
        m_operator.addItem(entry[0], entry[1], 0);
    m_operator.selectItemByKey(L"contains");
    m_findMatches.setText(L"Find Matches");
    m_findMatches.setImage(shellImagePath(L"find.gif"), 1);
    m_showAll.setText(L"Show All");
    m_showAll.setImage(shellImagePath(L"showall.gif"), 1);
    m_findMatches.setAction([this] { findMatches(); });
    m_showAll.setAction([this] { showAll(); });
    m_value.setReturnAction([this] { findMatches(); });
    buildLayout();
}

SearchPanel::~SearchPanel() = default;

void SearchPanel::buildLayout() {
    m_filterByLabel.setText(L"Filter By:");
    m_operatorLabel.setText(L"Filter Operator:");
    m_valueLabel.setText(L"Filter Value:");
    for (marlLabel* label : {&m_filterByLabel, &m_operatorLabel, &m_valueLabel})
        label->setAlignment(AlignLeft);
    setMargins(10, 10, 10, 10);
    addColumn(F, -1);
    for (int pair = 0; pair < 6; ++pair) {
        addRow(30, -1);
        addRow(3, -1);
    }
    addRow(30, -1);
    addRow(10, -1);
    addRow(30, -1);
    addComponent(&m_filterByLabel, 0, 0, 1, 1, -1);
    addComponent(&m_filterBy, 0, 2, 1, 1, -1);
    addComponent(&m_operatorLabel, 0, 4, 1, 1, -1);
    addComponent(&m_operator, 0, 6, 1, 1, -1);
    addComponent(&m_valueLabel, 0, 8, 1, 1, -1);
    addComponent(&m_value, 0, 10, 1, 1, -1);
    addComponent(&m_findMatches, 0, 12, 1, 1, -1);
    addComponent(&m_showAll, 0, 14, 1, 1, -1);
}

void SearchPanel::findMatches() {
    if (!m_listener)
        return;
    const marlString column = m_filterBy.getSelectedKey();
    if (column.isEmpty()) {
        showErrorMessage(L"Please select the \"Filter By\"", L"Missing Selection");
        return;
    }
    const marlString op = m_operator.getSelectedKey();
    if (op.isEmpty()) {
        showErrorMessage(L"Please select the  \"Filter Operator\"", L"Missing Selection");
        return;
    }
    const marlString value = m_value.getText();
    if (value.isEmpty()) {
        showErrorMessage(L"Please enter a filter value", L"Missing entry");
        return;
    }
    m_listener->addFilter(column, op, value);
    m_listener->runSearch();
}

void SearchPanel::showAll() {
    if (!m_listener)
        return;
    m_listener->clearFilters();
    m_listener->runSearch();
}
