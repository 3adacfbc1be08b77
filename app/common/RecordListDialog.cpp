#include "RecordListDialog.h"

#include "IDatabase.h"
#include "RecordStore.h"
#include "ShellImages.h"
#include "marlTablePanel.h"

namespace {

marlString databaseErrorText() {
    marlString text;
    if (IDatabase* database = RecordStore::database())
        database->getLastError(text);
    return text;
}

} // namespace

RecordListDialog::RecordListDialog(Texts texts, std::vector<marlColumnSetup> columns)
    : RecordListDialog(std::move(texts), std::move(columns), Captions{}) {}

RecordListDialog::RecordListDialog(Texts texts, std::vector<marlColumnSetup> columns,
                                   const Captions& captions)
    : m_texts(std::move(texts)), m_columns(std::move(columns)) {
    const struct {
        marlButton& button;
        const wchar_t* caption;
        const wchar_t* image;
        void (RecordListDialog::*run)();
    } buttons[] = {{m_add, captions.add, L"add.gif", &RecordListDialog::addNew},
                   {m_edit, captions.edit, L"edit.gif", &RecordListDialog::editSelected},
                   {m_delete, captions.remove, L"delete.gif", &RecordListDialog::deleteSelected},
                   {m_close, captions.close, L"close.gif", &RecordListDialog::onCancel}};
    for (const auto& entry : buttons) {
        entry.button.setText(entry.caption);
        entry.button.setImage(shellImagePath(entry.image), 0);
        entry.button.setAction([this, run = entry.run] { (this->*run)(); });
    }
    m_grid.setRowHeaderShown(0);
    if (!m_texts.gridTitle.isEmpty())
        m_grid.setTitle(m_texts.gridTitle);
    for (const marlColumnSetup& column : m_columns)
        m_grid.addColumn(column);
}

RecordListDialog::~RecordListDialog() = default;

void RecordListDialog::loadList() {
    loadRows();
}

void RecordListDialog::windowCreated(WindowEvent&) {
    if (!mayOpen()) {
        closeWindow();
        return;
    }
    if (!m_texts.title.isEmpty())
        setTitle(m_texts.title);
    if (m_texts.width > 0)
        setSize(m_texts.width, m_texts.height);
    setCentered(1);
    if (m_texts.doubleClickEdits)
        m_grid.setMouseAction([this](MouseEvent& event) {
            if (event.getClickCount() > 1)
                editSelected();
        });
    if (marlTablePanel* panel = getContentPanel())
        layOut(*panel);
    opened();
}

void RecordListDialog::layOut(marlTablePanel& panel) {
    panel.setMargins(20, 20, 20, 20);
    for (int width : {100, 100, 100, marlTablePanel::FILL, 100})
        panel.addColumn(width, -1);
    for (int height : {marlTablePanel::FILL, 10, 30})
        panel.addRow(height, -1);
    panel.addComponent(&m_grid, 0, 0, 5, 1, -1);
    panel.addComponent(&m_add, 0, 2, 1, 1, -1);
    panel.addComponent(&m_edit, 1, 2, 1, 1, -1);
    panel.addComponent(&m_delete, 2, 2, 1, 1, -1);
    panel.addComponent(&m_close, 4, 2, 1, 1, -1);
}

void RecordListDialog::appendRow(const std::vector<marlString>& cells) {
    const int64_t row = m_grid.sourceAppendRow(0);
    if (row < 0)
        return;
    writeRow(row, cells);
    m_grid.sourceCommitRow();
}

void RecordListDialog::writeRow(int64_t row, const std::vector<marlString>& cells) {
    for (size_t i = 0; i < m_columns.size() && i < cells.size(); ++i)
        m_grid.setValueAt(row, m_columns[i].name, cells[i]);
    m_grid.repaint();
}

RecordListDialog::Outcome RecordListDialog::refuseDuplicate(const wchar_t* text, const wchar_t* title) {
    showErrorMessage(marlString(text), marlString(title));
    return Outcome::Unchanged;
}

// A refused write keeps the list as it was and says why: the record's own refusal, else what the
// database said.
void RecordListDialog::reportFailure(const marlString& errorText) {
    showErrorMessage(errorText.isEmpty() ? databaseErrorText() : errorText, m_texts.failureTitle);
}

bool RecordListDialog::selectedKey(const marlString& unselected, const marlString& keyMissing, Change change,
                                   int64_t& row, marlString& key) {
    row = m_grid.getSelectedRow();
    if (row < 0) {
        showErrorMessage(unselected, marlString(L"Nothing selected"));
        return false;
    }
    if (!mayChange(row, change))
        return false;
    if (m_grid.getValueByColumnName(row, m_texts.keyColumn, key) != 0 && !key.isEmpty())
        return true;
    if (!keyMissing.isEmpty())
        showErrorMessage(keyMissing, m_texts.failureTitle);
    return false;
}

void RecordListDialog::addNew() {
    marlString errorText;
    if (addEntry(errorText) == Outcome::Failed)
        reportFailure(errorText);
}

void RecordListDialog::editSelected() {
    int64_t row = -1;
    marlString key;
    if (!selectedKey(m_texts.editUnselected, m_texts.editKeyMissing, Change::Edit, row, key))
        return;
    marlString errorText;
    if (editEntry(key, row, errorText) == Outcome::Failed)
        reportFailure(errorText);
}

void RecordListDialog::deleteSelected() {
    int64_t row = -1;
    marlString key;
    if (!selectedKey(m_texts.deleteUnselected, m_texts.deleteKeyMissing, Change::Delete, row, key))
        return;
    if (askQuestion(m_texts.deleteQuestion, m_texts.deleteQuestionTitle, QuestionYesNo) != AnswerYes)
        return;
    if (!deleteEntry(key)) {
        showErrorMessage(deleteFailureText(databaseErrorText()), m_texts.failureTitle);
        return;
    }
    m_grid.deleteRow(row);
    m_grid.repaint();
}

void RecordListDialog::actionPerformed(ActionEvent& event) {
    marlDialog::actionPerformed(event);
}

void RecordListDialog::onCancel() {
    closeWindow();
}
