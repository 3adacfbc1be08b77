// Purchase orders to a supplier: the editor panel, whose lines live in its grid until saved, and
// the dialog around it. Printing and mailing take only the stored order.
#pragma once

#include "PurchaseOrderHeaderRecord.h"
#include "marlButton.h"
#include "marlButtonMenu.h"
#include "marlDialog.h"
#include "marlGridMemory.h"
#include "marlLabel.h"
#include "marlTablePanel.h"
#include "marlTextField.h"

class App_PurchaseOrder : public marlTablePanel, public marlActionHandler {
public:
    App_PurchaseOrder();
    ~App_PurchaseOrder() override;

    int canLeavePanel() override;
    void actionPerformed(ActionEvent& event) override;
    // A menu entry's command by its code.
    void runMenuCommand(int64_t code);

    void newOrder();
    void findOrder();
    void findOrderByNumber();
    // 1 when found and shown; otherwise the shown order stays.
    int loadOrder(const marlString& uid);
    int loadOrderByNumber(const marlString& number);
    void showOrder();
    void showSupplier(const marlString& supplierId);
    void addItem();
    void deleteSelectedLine();
    int saveOrder();
    int deleteOrder();
    void printOrder();
    void emailOrder();

    // A cell edited, a line added or deleted since the order was last shown, saved, started or
    // deleted.
    bool linesModified() const { return m_linesChanged || linesGrid.isModified(); }

    PurchaseOrderHeaderRecord purchaseOrder;

    marlGridMemory& grid() { return linesGrid; }
    marlTextField& supplierField() { return supplierNameField; }
    marlButtonMenu& menu() { return actionMenu; }

private:
    void buildContents();
    void layoutContents();
    void clearLinesModified();
    // False after the box saying why an unsaved or modified order cannot go out.
    bool checkSavedForOutput(const wchar_t* unsavedText, const wchar_t* modifiedText);
    // The page written as "PORDER.html" in the temporary folder; empty when there is no page or
    // it could not be written.
    marlString writeOrderPage();

    marlLabel m_supplierLabel;
    marlTextField supplierNameField;
    marlButtonMenu actionMenu;
    marlGridMemory linesGrid;
    int m_linesChanged = 0;
};

class App_PurchaseOrderDialog : public marlDialog {
public:
    App_PurchaseOrderDialog();
    ~App_PurchaseOrderDialog() override;

    void windowCreated(WindowEvent& event) override;
    int canClose(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void actionPerformed(ActionEvent& event) override;

    void saveAndClose();
    void closeWithoutSaving();

    App_PurchaseOrder& panel() { return orderPanel; }
    marlButton& deleteButton() { return m_delete; }
    marlButton& saveAndCloseButton() { return m_saveAndClose; }
    marlButton& closeButton() { return m_close; }
    int result = 0;

private:
    App_PurchaseOrder orderPanel;
    marlButton m_delete;
    marlButton m_saveAndClose;
    marlButton m_close;
};
