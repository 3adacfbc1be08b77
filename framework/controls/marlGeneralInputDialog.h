// A small modal form assembled at run time: a column of labelled inputs, each with a key, then
// OK and Cancel. The caller adds the inputs, shows the dialog, and afterwards reads result and
// each input's value as text by its key.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlLabel.h"

#include <memory>
#include <vector>

class marlGeneralInputDialog : public marlDialog {
public:
    class Field {
    public:
        virtual ~Field() = default;
        marlString key;
        int kind = 1;
        int hasLabel = 1;
        marlLabel label;
        std::unique_ptr<marlComponent> control;
    };

    marlGeneralInputDialog();
    ~marlGeneralInputDialog() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    // Negative: the default 450; above 1000: 1000.
    void setWidth(int width);
    int getRequestedWidth() const { return m_width; }
    // A non-zero flag conceals the typed text (a PIN, a password).
    void addTextField(const marlString& key, const marlString& label, int flag, const marlString& initialText,
                      int enabled);
    // Each property's second text is shown, its first text is the key.
    void addComboBox(const marlString& key, const marlString& label, const std::vector<marlProperty>& items,
                     const marlString& selectedKey);
    void addTimeSelector(const marlString& key, const marlString& label, const marlString& initialTime,
                         int minuteStep);
    void addSpinner(const marlString& key, const marlString& label, int minimum, int maximum, int step,
                    int initial);
    // The value text of the first field with the key (letter case ignored); "" for none.
    marlString getValue(const marlString& key) const;
    // The input of the first field with the key, or null.
    marlComponent* getControl(const marlString& key) const;
    const marlButton& getOkButton() const { return m_okButton; }
    const marlButton& getCancelButton() const { return m_cancelButton; }

    int result = 0;

private:
    void addField(const marlString& key, const marlString& label, int kind,
                  std::unique_ptr<marlComponent> control);
    const Field* findField(const marlString& key) const;
    void closeWith(int value);

    std::vector<std::unique_ptr<Field>> m_fields;
    int m_width = -1;
    marlButton m_okButton;
    marlButton m_cancelButton;
};
