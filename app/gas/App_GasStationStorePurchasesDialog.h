// The store purchase invoice desk of one working day: the day's invoices, a new or reopened
// invoice, and its items, each stored as it is added or edited.
#pragma once

#include "GasInvoiceDeskDialog.h"
#include "marlButton.h"
#include "marlGridMemory.h"
#include "marlLabel.h"
#include "marlTextField.h"

class App_StorePurchaseFormDialog;
class GasStationStorePurchaseRecord;

class App_GasStationStorePurchasesDialog : public GasInvoiceDeskDialog {
public:
    explicit App_GasStationStorePurchasesDialog(const marlString& day);
    ~App_GasStationStorePurchasesDialog() override;

    void windowCreated(WindowEvent& event) override;
    // The buttons carry their own actions; the window's handler is kept for its callers.
    void actionPerformed(ActionEvent&) override {}
    void onDefaultAction() override;

    // 1 when the invoice has rows and is now the current one.
    int loadInvoice(const marlString& supplierId, const marlString& invoiceNo) override;
    void startNewInvoice();

    marlGridMemory& grid() { return m_grid; }
    marlTextField& invoiceNumberField() { return m_invoiceNo; }
    marlTextField& selectedDateField() { return m_selectedDateField; }
    marlButton& editInvoiceButton() { return m_editInvoice; }
    marlButton& newInvoiceButton() { return m_newInvoice; }
    marlButton& changeDateButton() { return m_changeDate; }
    marlButton& addItemButton() { return m_addItem; }
    marlButton& editItemButton() { return m_editItem; }
    marlButton& deleteItemButton() { return m_deleteItem; }
    marlButton& closeButton() { return m_close; }

private:
    void buildControls();
    void addItem();
    void editItem();
    // The form's values on the item, stored; a failure is shown. True when stored.
    bool saveItem(GasStationStorePurchaseRecord& item, const App_StorePurchaseFormDialog& form);
    void showItem(int64_t row, const GasStationStorePurchaseRecord& item);

    marlLabel m_invoicesLabel;
    marlLabel m_selectedDateLabel;
    marlLabel m_vendorLabel;
    marlLabel m_invoiceDateLabel;
    marlLabel m_invoiceNoLabel;
    marlLabel m_totalLabel;
    marlTextField m_invoiceNo;
    marlTextField m_total;
    marlGridMemory m_grid;
    marlButton m_editInvoice;
    marlButton m_newInvoice;
    marlButton m_changeDate;
    marlButton m_addItem;
    marlButton m_editItem;
    marlButton m_deleteItem;
    marlButton m_close;
};
