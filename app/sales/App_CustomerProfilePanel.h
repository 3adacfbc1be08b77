// The customer card beside the retail, jewelry, rental and wholesale counters: the customer's
// contact data and note, the account summary, the order history and, by edition, the rentals
// out, the open repairs or the lines not yet shipped; with the commands on that account.
#pragma once

#include "DashboardInterfaces.h"
#include "ShellSlots.h"
#include "marlButton.h"
#include "marlGridColumn.h"
#include "marlGridDatabase.h"
#include "marlGridMemory.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlTablePanel.h"
#include "marlTextArea.h"
#include "marlTextField.h"

class App_CustomerProfilePanel : public marlTablePanel,
                                 public marlGridComputedColumnListener,
                                 public CustomerChangeListener,
                                 public marlMouseHandler,
                                 public marlActionHandler,
                                 public CustomerProfilePanel {
public:
    App_CustomerProfilePanel();
    ~App_CustomerProfilePanel() override;

    // 0, outputs untouched, while no customer is shown.
    int getCustomer(marlString& customerId, marlString& customerName);
    void showCustomerAccount() override;

    void customerChanged(const marlString& customerId, const marlString& customerName, int walkIn) override;
    marlString computeColumnValue(int gridId, int64_t row, const marlString& columnName) override;
    void mouseClicked(MouseEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    // What the dashboards hold.
    marlComponent& component() override { return *this; }
    marlString getCustomer() override { return customerId; }
    CustomerChangeListener& changeListener() override { return *this; }

    // The grid between the history and the summary, by edition.
    marlGrid& middleGrid();

    marlString customerId;

    marlLabel noteLabel;
    marlLabel nameLabel;
    marlLabel addressLabel;
    marlLabel address2Label;
    marlLabel telephoneLabel;
    marlLabel emailLabel;
    marlTextField nameField;
    marlTextField address1Field;
    marlTextField address2Field;
    marlTextField telephoneField;
    marlTextField emailField;
    marlTextArea noteArea;
    marlButton saveNoteButton;
    marlButton selectCustomerButton;
    marlButton editCustomerButton;
    marlButton saveCustomerButton;
    marlButton addPaymentButton;
    marlButton issueRefundButton;
    marlTablePanel gridPanel;
    marlGridMemory summaryGrid;
    marlGridMemory repairGrid;
    marlGridDatabase unshippedGrid;
    marlGridDatabase historyGrid;
    marlGridDatabase rentalsGrid;

    // The commands, as their buttons run them.
    void saveNote();
    void selectCustomer();
    // As a pick from the customer picker would: the fields, the refresh and the buttons.
    void showChosenCustomer(const marlString& uid) override;
    void editCustomer();
    void saveCustomer();
    void addPayment();
    void issueRefund();
    void showSummaryDetail();
    void openRepairOrder();

private:
    void openHistoryOrder();
    void buildControls();
    void buildGrids();
    void layOut();
    void refresh();
    void setFieldsEnabled(int flag);
    void loadSummary();
    void loadRepairOrders();
};
