// A pick list over rows the opener fills in memory; hidden columns keep values for the opener.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridMemory.h"
#include "marlHandlers.h"

#include <cstdint>

class MemoryGridSelectionDialog : public marlDialog {
public:
    MemoryGridSelectionDialog();
    ~MemoryGridSelectionDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onCancel() override;

    void addColumn(const marlString& column, const marlString& caption, int width, int kind, int alignment,
                   int shown);
    int64_t appendRow();
    void setValueAt(int64_t row, const marlString& column, const marlString& value);
    marlString getValueByColumnName(int64_t row, const marlString& column);
    // 1 with the row only when the dialog was left by a choice.
    int getSelectedRow(int64_t& row) const;

    void acceptSelection();
    void cancelSelection();

    marlGridMemory& list() { return m_list; }
    marlButton& selectButton() { return m_select; }
    marlButton& cancelButton() { return m_cancel; }

private:
    void setUp();

    marlGridMemory m_list;
    marlButton m_select;
    marlButton m_cancel;
    int64_t m_chosenRow = -1;
    int m_accepted = 0;
};
