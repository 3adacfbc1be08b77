// "Customer History": the history panel for a chosen customer, with the customer's name above.
#pragma once

#include "App_CustomerHistoryPanel.h"
#include "marlButton.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlTextField.h"

#include <functional>

class App_CustomerHistoryReport : public marlDialog {
public:
    // How "Customer" chooses: over the dialog, answers 1 with the id and name, 0 for none.
    using CustomerChooser = std::function<int(marlComponent& parent, marlString& id, marlString& name)>;

    // An empty id opens the report with nothing shown.
    explicit App_CustomerHistoryReport(const marlString& customerId);
    ~App_CustomerHistoryReport() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    // The shell's customer picker, set once at start-up; without it "Customer" is not offered.
    static void setCustomerChooser(CustomerChooser chooser);
    // That customer's history, named in the field above it.
    void showCustomer(const marlString& customerId);

    App_CustomerHistoryPanel& historyPanel() { return m_panel; }
    marlTextField& customerField() { return m_customerField; }
    marlButton& customerButton() { return m_customerButton; }
    marlButton& closeButton() { return m_closeButton; }
    const marlString& customerId() const { return m_customerId; }

    int result = 0;

private:
    void initControls();
    void chooseCustomer();

    marlString m_customerId;
    marlLabel m_label;
    marlTextField m_customerField;
    App_CustomerHistoryPanel m_panel;
    marlButton m_customerButton;
    marlButton m_closeButton;
};
