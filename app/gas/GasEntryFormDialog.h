// The form half of the gas-station daily entries: labelled fields in rows, "Save" and "Cancel",
// and the accepted flag the opener reads. A form reads and writes no database itself.
#pragma once

#include <vector>

#include "marlButton.h"
#include "marlDialog.h"
#include "marlLabel.h"

class GasEntryFormDialog : public marlDialog {
public:
    GasEntryFormDialog();
    ~GasEntryFormDialog() override;

    void onDefaultAction() override;
    void onCancel() override;

    // Reads and checks the fields; on success copies them back, sets acceptedFlag and closes.
    virtual void validateAndAccept() = 0;
    void cancelAndClose();

    marlButton& saveButton() { return m_save; }
    marlButton& cancelButton() { return m_cancel; }

    int acceptedFlag = 0;

protected:
    struct Row {
        marlLabel* label = nullptr;
        marlComponent* field = nullptr;
        int fieldSpan = 1; // one or both field columns
    };
    // Margins 20; a stretching label column and two 120-pixel field columns; 30-pixel rows, a
    // 15-pixel gap, then "Save" and "Cancel" under the field columns.
    void layOutRows(int width, int height, const std::vector<Row>& rows, int labelAlignment); // a marlAlign
    // Shows an error box and keeps the form open; always false.
    bool refuse(const wchar_t* text, const wchar_t* title);
    // The typed figure of the named field; false after "<name> must be a number" (or cannot be
    // negative, where a negative is not let be) was shown. A blank field is 0, for the form's own
    // checks to judge.
    bool readFigure(const marlString& name, const marlString& text, bool negativeAllowed, double& value);
    void accept();

private:
    marlButton m_save;
    marlButton m_cancel;
};
