// What the store and fuel purchase desks share: the working day, the day's invoices of one
// purchase table (vendor key and invoice number pairs), and the vendor list whose side button
// creates a supplier for users who may edit suppliers.
#pragma once

#include "marlComboBox.h"
#include "marlDialog.h"
#include "marlTextField.h"

class marlTablePanel;

class GasInvoiceDeskDialog : public marlDialog, public marlListHandler {
public:
    GasInvoiceDeskDialog(const marlString& day, const marlString& purchaseTable);
    ~GasInvoiceDeskDialog() override;

    void sideButtonPressed(marlComponent* source) override;
    // Closes the desk, not accepted.
    void onCancel() override;

    // 1 when the invoice has lines and is now shown.
    virtual int loadInvoice(const marlString& supplierId, const marlString& invoiceNo) = 0;

    void loadVendors();
    void loadInvoiceList();

    marlComboBox& invoiceList() { return m_invoices; }
    marlComboBox& vendorList() { return m_vendors; }

    // The invoice list's key: vendor key, "_", invoice number. A vendor key (a marluid of digits)
    // holds no "_", so the first one separates the two; the number may hold more.
    static marlString invoiceKey(const marlString& supplierId, const marlString& invoiceNo);
    static bool splitInvoiceKey(const marlString& key, marlString& supplierId, marlString& invoiceNo);

    marlString selectedDate;
    int acceptedFlag = 0;

protected:
    // The side button shows only where a supplier may be created.
    void offerNewVendor();
    // The desk as it opens: 1200 wide and centred, not accepted, the new vendor offered; its
    // content panel with the margins set, or null.
    marlTablePanel* openDesk(int height);
    marlString selectedVendor() const;
    // The vendor's name as the list shows it, or as its row holds it once it has left the list;
    // the key only when no row holds it.
    marlString vendorName(const marlString& supplierId) const;
    // The invoice number typed (trimmed) and the vendor chosen; false, after a box naming the one
    // missing.
    bool readInvoiceKey(const marlString& typedNumber, marlString& invoiceNo, marlString& vendor);
    // The invoice chosen in the list, opened; a box says why not.
    void openChosenInvoice();
    // Another working day, asked in a calendar: its invoices listed.
    void changeDate();
    void showDate();

    marlTextField m_selectedDateField;
    marlTextField m_invoiceDateField;

private:
    const marlString m_table;
    marlComboBox m_invoices;
    marlComboBox m_vendors;
};
