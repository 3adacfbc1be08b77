// Shows, read-only, the rows of one of the program's own queries in the columns the opener names.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridCache.h"
#include "marlHandlers.h"

#include <vector>

class QueryViewerDialog : public marlDialog {
public:
    // The SQL text comes from the program, never from the user.
    explicit QueryViewerDialog(const marlString& sql);
    ~QueryViewerDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onCancel() override;

    void addColumn(const marlString& column, const marlString& caption, int width, int kind);
    void loadRows();
    void acceptAndClose();
    void cancelAndClose();
    int getResult() const { return m_result; }

    marlGridCache& list() { return m_list; }
    marlButton& okButton() { return m_ok; }
    marlButton& cancelButton() { return m_cancel; }

private:
    int m_width = 1000;
    marlString m_sql;
    std::vector<marlString> m_columns;
    marlGridCache m_list;
    marlButton m_ok;
    marlButton m_cancel;
    int m_result = 0;
};
