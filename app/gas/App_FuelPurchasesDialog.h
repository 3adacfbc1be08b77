// The fuel purchase invoice desk of one day: the day's invoices, and one invoice entered or
// reopened as a line per active fuel grade, saved as a whole.
#pragma once

#include "GasInvoiceDeskDialog.h"
#include "marlButton.h"
#include "marlGroupedRowsDataEntry.h"
#include "marlLabel.h"
#include "marlTextField.h"

class App_FuelPurchasesDialog : public GasInvoiceDeskDialog, public marlDataChangeHandler {
public:
    explicit App_FuelPurchasesDialog(const marlString& day);
    ~App_FuelPurchasesDialog() override;

    void windowCreated(WindowEvent& event) override;
    // The buttons carry their own actions; the window's handler is kept for its callers.
    void actionPerformed(ActionEvent&) override {}
    void dataChanged(ChangeEvent& event) override;
    void onDefaultAction() override;

    void startNewInvoice();
    // 1 when the invoice has lines and is now shown.
    int loadInvoice(const marlString& supplierId, const marlString& invoiceNo) override;
    // Works out the row's tax amount and total cost per unit from its typed cells.
    void recomputeRow(int rowId);
    // "Tax Total" and "Total": the sums of the lines' tax amounts and of volume x total cost.
    void showTotals();
    void saveInvoice();

    marlGroupedRowsDataEntry& entryGrid() { return m_grid; }
    marlTextField& invoiceNumberField() { return m_invoiceNo; }
    marlTextField& taxTotalField() { return m_taxTotal; }
    marlTextField& totalField() { return m_total; }
    marlButton& saveButton() { return m_save; }
    marlButton& cancelButton() { return m_cancel; }
    marlButton& editInvoiceButton() { return m_editInvoice; }
    marlButton& newInvoiceButton() { return m_newInvoice; }
    marlButton& modifyDateButton() { return m_modifyDate; }

    int invoiceLoaded = 0;

private:
    void buildControls();
    marlString cellText(int rowId, const wchar_t* column);
    bool readCell(int rowId, const wchar_t* column, marlString& text);
    // The save's failure box; the dialog stays open.
    void refuseSave();

    marlString m_unit;
    // The opened invoice's vendor and number: its save replaces their lines.
    marlString m_openSupplier;
    marlString m_openInvoiceNo;
    marlLabel m_selectedDateLabel;
    marlLabel m_invoicesLabel;
    marlLabel m_vendorLabel;
    marlLabel m_invoiceNoLabel;
    marlLabel m_invoiceDateLabel;
    marlLabel m_taxTotalLabel;
    marlLabel m_totalLabel;
    marlTextField m_invoiceNo;
    marlTextField m_total;
    marlTextField m_taxTotal;
    marlGroupedRowsDataEntry m_grid;
    marlButton m_save;
    marlButton m_cancel;
    marlButton m_editInvoice;
    marlButton m_newInvoice;
    marlButton m_modifyDate;
};
