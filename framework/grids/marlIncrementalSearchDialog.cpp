#include "marlIncrementalSearchDialog.h"

#include "IDatabase.h"
#include "marlApplication.h"
#include "marlSqlText.h"
#include "marlTablePanel.h"

namespace {

constexpr int kFill = marlTablePanel::FILL;
constexpr size_t kShownActionButtons = 4;
// Past this many matches a picker shows its first page before counting the rest.
constexpr int64_t kPickerCountBound = 10000;
// The trigram index serves a "Contains" search of this many letters and more.
constexpr int kShortestContainsText = 3;

bool containsIgnoreCase(const marlString& text, const wchar_t* part) {
    marlString upper = text;
    return upper.toUpper().str().find(marlString(part).toUpper().str()) != std::wstring::npos;
}

} // namespace

marlIncrementalSearchDialog::marlIncrementalSearchDialog() {
    setTitle(L"Search Dialog");
    grid.setTitle(L"Records");
    grid.setCountBound(kPickerCountBound);
    matchMode.setOptions(L"Starts with", L"Contains");
    matchMode.setValue(L"Contains");
    pauseBox.setText(L"Pause Search");
    allFieldsBox.setText(L"Search All Fields");
    allFieldsBox.setChecked(1);
    searchLabel.setText(L"Search Text:");
    fieldChoiceLabel.setText(L"Limit Search to:");
    setHandlesEscapeKey(1);
    // Bound once, with the controls: typing searches whether or not the window is up yet.
    cancelButton.setAction([this] { onCancel(); });
    selectButton.setAction([this] { acceptSelection(); });
    showAllButton.setAction([this] { showAllRecords(); });
    searchField.setChangeAction([this](ChangeEvent&) { runSearch(); });
    // Return after typing takes the row the search has found.
    searchField.setAction([this] {
        const int64_t row = grid.getSelectedRow();
        if (row >= 0 && row < grid.sourceGetRowCount())
            acceptSelection();
    });
    pauseBox.setAction([this] {
        if (pauseBox.isChecked()) {
            pauseBox.setText(L"Resume Search");
        } else {
            pauseBox.setText(L"Pause Search");
            runSearch();
        }
    });
    matchMode.setAction([this] { runSearch(); });
}

marlIncrementalSearchDialog::~marlIncrementalSearchDialog() = default;

void marlIncrementalSearchDialog::addActionButton(const marlString& caption, const marlString& key) {
    if (caption.isEmpty() || key.isEmpty())
        return;
    auto action = std::make_unique<ActionButton>();
    action->key = key;
    action->caption = caption;
    actionButtons.push_back(std::move(action));
}

void marlIncrementalSearchDialog::addSearchField(const marlString& column, const marlString& caption) {
    searchColumns.push_back(column);
    fieldList.addItem(caption, column, 1);
}

void marlIncrementalSearchDialog::setSource(const marlString& table, const marlString& sort,
                                            int ascendingFlag) {
    sourceTable = table;
    sortColumn = sort;
    ascending = ascendingFlag;
}

void marlIncrementalSearchDialog::setFilter(const marlString& condition) {
    baseFilter = condition;
}

void marlIncrementalSearchDialog::setResultColumns(const marlString& first, const marlString& second) {
    firstResultColumn = first;
    secondResultColumn = second;
}

void marlIncrementalSearchDialog::addColumn(const marlString& column, const marlString& caption,
                                            int columnWidth, int alignment, int type) {
    grid.addColumn(
        {.name = column, .caption = caption, .width = columnWidth, .alignment = alignment, .type = type});
}

int marlIncrementalSearchDialog::getResult(marlString& first, marlString& second) const {
    first = firstResult;
    second = secondResult;
    return result == 1 || !firstResult.isEmpty() ? 1 : 0;
}

int marlIncrementalSearchDialog::getChosenAction(marlString& key) const {
    if (chosenAction.isEmpty())
        return 0;
    key = chosenAction;
    return 1;
}

void marlIncrementalSearchDialog::windowCreated(WindowEvent&) {
    setSize(width, 600);
    setCentered(1);
    result = 0;
    firstResult = marlString();
    secondResult = marlString();
    const marlString folder = marlApplication::getInstance().getImagesFolder() + getPathSeparator();
    const struct {
        marlButton* button;
        const wchar_t* caption;
        const wchar_t* image;
    } buttons[] = {{&cancelButton, L"Cancel", L"cancel.gif"},
                   {&selectButton, L"Select", L"select.gif"},
                   {&showAllButton, L"Show All Records", L"showall.gif"}};
    for (const auto& b : buttons) {
        b.button->setText(b.caption);
        b.button->setImage(folder + b.image, 0);
    }
    searchLabel.setAlignment(AlignRight);
    allFieldsBox.setChecked(1);
    pauseBox.setChecked(0);
    pauseBox.setText(L"Pause Search");

    marlTablePanel* panel = getContentPanel();
    if (panel) {
        panel->setMargins(20, 20, 20, 20);
        for (int w : {140, 5, 200, 5, kFill, 10, 90, 90})
            panel->addColumn(w, -1);
        for (int h : {30, 30, 2, 30, 2, 30, 10, kFill, 10, 30})
            panel->addRow(h, -1);
        panel->addComponent(&showAllButton, 2, 0, 1, 1, -1);
        panel->addComponent(&searchLabel, 0, 1, 1, 1, -1);
        panel->addComponent(&searchField, 2, 1, 1, 1, -1);
        panel->addComponent(&pauseBox, 4, 1, 1, 1, -1);
        panel->addComponent(&matchMode, 2, 3, 1, 1, -1);
        panel->addComponent(&fieldChoiceLabel, 0, 5, 1, 1, -1);
        panel->addComponent(&fieldList, 2, 5, 1, 1, -1);
        panel->addComponent(&allFieldsBox, 4, 5, 1, 1, -1);
        panel->addComponent(&grid, 0, 7, 8, 1, -1);
        for (size_t i = 0; i < actionButtons.size() && i < kShownActionButtons; ++i) {
            ActionButton& action = *actionButtons[i];
            action.button.setText(action.caption);
            if (containsIgnoreCase(action.caption, L"New") || containsIgnoreCase(action.caption, L"Add"))
                action.button.setImage(folder + L"add.gif", 0);
            action.button.setAction([this, key = action.key] {
                chosenAction = key;
                result = 0;
                closeWindow();
            });
            panel->addComponent(&action.button, 6, static_cast<int>(i), 2, 1, -1);
        }
        panel->addComponent(&selectButton, 6, 9, 1, 1, -1);
        panel->addComponent(&cancelButton, 7, 9, 1, 1, -1);
    }
    grid.setMouseHandler(this);
    marlString title;
    getTitle(title);
    grid.setTitle(title);
    grid.setRowHeaderShown(0);
    chosenAction = marlString();
    focusComponent(&searchField);
}

marlString marlIncrementalSearchDialog::buildCondition() const {
    const marlString text = searchField.getText();
    if (searchColumns.empty() || text.isEmpty())
        return marlString();
    IDatabase* db = marlApplication::getInstance().getDatabase();
    const int likeDialect = db ? db->getLikeDialect() : 0;
    const int quoteDialect = db ? db->getSqlDialect() : 0;
    // The typed text is data only: its wildcards escaped, then quoted as a literal. A text of
    // one or two letters, too short for the trigram index, is looked for at the start of the
    // values, where the columns' case-free indexes find it without reading every row.
    const bool contains =
        matchMode.getValue().equalsIgnoreCaseChars(L"Contains") && text.length() >= kShortestContainsText;
    // Each spelling that the engine's LIKE needs to ignore the case of every letter.
    std::vector<marlString> comparisons;
    for (const marlString& spelling : sqlCaseSpellings(text, quoteDialect)) {
        const marlString pattern =
            (contains ? marlString(L"%") : marlString()) + sqlEscapeLike(spelling, likeDialect) + L"%";
        comparisons.push_back(L" LIKE " + sqlQuote(pattern, quoteDialect) + sqlLikeEscapeClause(likeDialect));
    }
    const marlString chosen = fieldList.getSelectedKey();
    std::vector<marlString> searched;
    if (!allFieldsBox.isChecked() && !chosen.isEmpty()) {
        searched.push_back(chosen);
    } else {
        // A short text over every field looks only where an index finds the start of the values.
        for (const marlString& column : searchColumns)
            if (contains || !db || db->servesPrefixSearch(sourceTable, column))
                searched.push_back(column);
        if (searched.empty())
            searched = searchColumns;
    }
    // A text inside the values is found through the table's trigram index where it has one.
    marlString alternatives =
        contains && db ? db->containsSearchCondition(sourceTable, searched, text) : marlString();
    if (alternatives.isEmpty()) {
        for (const marlString& column : searched) {
            for (const marlString& comparison : comparisons) {
                if (!alternatives.isEmpty())
                    alternatives = alternatives + L" OR ";
                alternatives = alternatives +
                               (contains ? column : sqlCaseFreeIndexColumn(column, quoteDialect)) +
                               comparison;
            }
        }
    }
    if (baseFilter.isEmpty())
        return alternatives;
    return baseFilter + L" AND (" + alternatives + L")";
}

void marlIncrementalSearchDialog::runSearch() {
    if (pauseBox.isChecked())
        return;
    const marlString condition = buildCondition();
    if (condition.isEmpty())
        return;
    reopen(condition);
}

void marlIncrementalSearchDialog::showAllRecords() {
    reopen(baseFilter);
}

void marlIncrementalSearchDialog::reopen(const marlString& clause) {
    grid.setWhereGroupByAndOrderByClause(clause);
    grid.openRecordset(sourceTable, sortColumn, ascending);
}

void marlIncrementalSearchDialog::acceptSelection() {
    const int64_t row = grid.getSelectedRow();
    if (row < 0 || row >= grid.sourceGetRowCount()) {
        showErrorMessage(L"Nothing selected", L"Please select an item first!");
        return;
    }
    grid.getValueByColumnName(row, firstResultColumn, firstResult);
    grid.getValueByColumnName(row, secondResultColumn, secondResult);
    result = 1;
    closeWindow();
}

void marlIncrementalSearchDialog::onDefaultAction() {
    acceptSelection();
}

void marlIncrementalSearchDialog::onCancel() {
    result = 0;
    closeWindow();
}

// Every control carries its own action (the constructor); none reports to the dialog.
void marlIncrementalSearchDialog::actionPerformed(ActionEvent&) {}

void marlIncrementalSearchDialog::mouseClicked(MouseEvent& event) {
    if (event.getClickCount() > 1)
        acceptSelection();
}

// Typing in the search field runs its own search.
void marlIncrementalSearchDialog::dataChanged(ChangeEvent&) {}
