/*
 * Runs a dialog that shows one customer's history and can switch to another customer through a
 * picker installed from outside. The constructor wires the controls and loads the starting
 * customer, and windowCreated later places them in the dialog's table. The starting id and a
 * picked one both go through showCustomer, which keeps the stored id, the panel and the name field
 * in step.
 */
#include "App_CustomerHistoryReport.h"

#include "ShellImages.h"
#include "marlTablePanel.h"

namespace {

constexpr int F = marlTablePanel::FILL;

// Shared by all reports. The local static is built on first use, so the picker can be installed
// before any report exists.
App_CustomerHistoryReport::CustomerChooser& customerChooser() {
    static App_CustomerHistoryReport::CustomerChooser chooser;
    return chooser;
}

} // namespace

App_CustomerHistoryReport::App_CustomerHistoryReport(const marlString& customerId)
    : m_customerId(customerId) {
    initControls();
}

App_CustomerHistoryReport::~App_CustomerHistoryReport() = default;

// A report reads the picker in its constructor to decide whether the button shows, so install it
// before building the report.
void App_CustomerHistoryReport::setCustomerChooser(CustomerChooser chooser) {
    customerChooser() = std::move(chooser);
}

void App_CustomerHistoryReport::initControls() {
    m_label.setText(L"Selected Customer:");
    m_customerField.setEnabled(0);
    m_customerField.setAlignment(AlignCentre);
    m_customerButton.setText(L"Customer");
    m_customerButton.setAction([this] { chooseCustomer(); });
    // Without the shell's customer picker there is nothing to choose with.
    m_customerButton.setVisible(customerChooser() ? 1 : 0);
    m_closeButton.setAction([this] { closeWindow(); });
    if (!m_customerId.isEmpty())
        showCustomer(m_customerId);
}

void App_CustomerHistoryReport::showCustomer(const marlString& customerId) {
    m_customerId = customerId;
    // Load first: the name set below is read back from the panel.
    m_panel.loadCustomer(m_customerId);
    // The field names the customer whom the history below is of.
    m_customerField.setText(m_panel.customerName());
}

void App_CustomerHistoryReport::windowCreated(WindowEvent&) {
    setTitle(L"Customer History");
    setSize(1200, 720);
    setCentered(1);
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
    m_closeButton.setText(L"Close");
    m_closeButton.setImage(shellImagePath(L"close.gif"), 1);
    marlTablePanel* content = getContentPanel();
    if (!content)
        return;
    content->setMargins(20, 20, 20, 20);
    // Columns 0 to 2 hold label, field and button, and the filling column 3 keeps Close at the
    // right in column 4.
    for (int width : {120, 300, 120, F, 80})
        content->addColumn(width, -1);
    for (int height : {30, 10, F, 10, 30})
        content->addRow(height, -1);
    content->addComponent(&m_label, 0, 0, 1, 1, -1);
    content->addComponent(&m_customerField, 1, 0, 1, 1, -1);
    content->addComponent(&m_customerButton, 2, 0, 1, 1, -1);
    content->addComponent(&m_panel, 0, 2, 5, 1, -1);
    content->addComponent(&m_closeButton, 4, 4, 1, 1, -1);
}

void App_CustomerHistoryReport::chooseCustomer() {
    if (!customerChooser())
        return;
    marlString id;
    marlString name;
    // A 0 answer keeps the present customer. The name is not used here, as showCustomer takes it
    // from the panel.
    if (!customerChooser()(*this, id, name))
        return;
    showCustomer(id);
}

// Each control carries its own action.
void App_CustomerHistoryReport::actionPerformed(ActionEvent&) {}

void App_CustomerHistoryReport::onDefaultAction() {
    result = 1;
    closeWindow();
}

void App_CustomerHistoryReport::onCancel() {
    result = 0;
    closeWindow();
}
