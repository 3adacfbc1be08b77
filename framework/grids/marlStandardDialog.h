// The shared frame of the standard input dialogs: OK and Cancel with their captions and
// images, the result flag (0 from the start of each showing, 1 only after a good OK), Enter and
// Escape routed to the OK handling and to cancel, and the table layout of the content panel.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"

#include <initializer_list>

class marlStandardDialog : public marlDialog {
public:
    marlStandardDialog();
    ~marlStandardDialog() override;

    void onDefaultAction() override;
    void onCancel() override;

    marlButton& getOkButton() { return m_okButton; }
    marlButton& getCancelButton() { return m_cancelButton; }

    int result = 0;

    // Runs the dialog modally over the parent (the main window without one); true after a good OK.
    bool runOver(marlComponent* parent);

    // Every carriage return and line feed becomes a space.
    static marlString flattenPrompt(const marlString& prompt);

protected:
    // The OK handling; the plain form takes what is there.
    virtual void accept();
    virtual void cancel();

    // Size, centring, result 0 and the two buttons, at the start of building the contents.
    void beginContents(int width, int height);
    // Margins in setMargins' order; a width or height of marlTablePanel::FILL shares what is left.
    void layoutPanel(std::initializer_list<int> margins, std::initializer_list<int> columns,
                     std::initializer_list<int> rows);
    void place(marlComponent* component, int column, int row, int columnSpan = 1, int rowSpan = 1);
    void closeWith(int value);

    marlButton m_okButton;
    marlButton m_cancelButton;
};
