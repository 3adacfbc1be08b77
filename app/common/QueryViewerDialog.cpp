#include "QueryViewerDialog.h"

#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "ShellImages.h"
#include "SqlParameters.h"
#include "marlDatabase.h"
#include "marlTablePanel.h"

namespace {
constexpr int F = marlTablePanel::FILL;
}

QueryViewerDialog::QueryViewerDialog(const marlString& sql) : m_sql(sql) {}

QueryViewerDialog::~QueryViewerDialog() = default;

void QueryViewerDialog::addColumn(const marlString& column, const marlString& caption, int width, int kind) {
    m_list.addColumn(
        {.name = column, .caption = caption, .width = width, .alignment = AlignCentre, .type = kind});
    m_columns.push_back(column);
}

void QueryViewerDialog::windowCreated(WindowEvent&) {
    setSize(m_width, 400);
    setCentered(1);
    m_result = 0;
    m_cancel.setText(L"Cancel");
    m_cancel.setImage(shellImagePath(L"cancel.gif"), 1);
    m_ok.setText(L"OK");
    m_ok.setImage(shellImagePath(L"ok.gif"), 1);
    m_cancel.setAction([this] { cancelAndClose(); });
    m_ok.setAction([this] { acceptAndClose(); });
    if (marlTablePanel* content = getContentPanel()) {
        content->setMargins(20, 20, 20, 20);
        for (int width : {F, 80, 80})
            content->addColumn(width, -1);
        for (int height : {F, 10, 30})
            content->addRow(height, -1);
        content->addComponent(&m_list, 0, 0, 3, 1, -1);
        content->addComponent(&m_ok, 1, 2, 1, 1, -1);
        content->addComponent(&m_cancel, 2, 2, 1, 1, -1);
    }
    marlString title;
    getTitle(title);
    m_list.setTitle(title);
    m_list.setRowHeaderShown(0);
    if (!m_columns.empty())
        m_list.createCacheTable();
    loadRows();
}

void QueryViewerDialog::loadRows() {
    m_list.removeAllRows();
    if (m_sql.isEmpty() || m_columns.empty())
        return;
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor, m_sql, SqlParameters()))
        return;
    while (cursor.moveNext()) {
        const int64_t row = m_list.sourceAppendRow(0);
        if (row < 0)
            continue;
        for (const marlString& column : m_columns) {
            const marlString value = cursor.getColumnValue(column);
            if (!value.isEmpty())
                m_list.setValueAt(row, column, value);
        }
        m_list.sourceCommitRow();
    }
    cursor.close();
    // The histories it shows list the newest first.
    m_list.showNewestRow(marlGrid::NewestRow::First);
    m_list.repaint();
}

void QueryViewerDialog::acceptAndClose() {
    m_result = 1;
    closeWindow();
}

void QueryViewerDialog::cancelAndClose() {
    m_result = 0;
    closeWindow();
}

void QueryViewerDialog::onCancel() {
    cancelAndClose();
}
