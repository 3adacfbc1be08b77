// "Sales History": sold items filtered by product and date, newest first, whose recorded unit
// cost is corrected for one line or for every line shown.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridDatabase.h"
#include "marlHandlers.h"
#include "marlLabel.h"

class App_SalesCostDialog : public marlDialog, public marlMouseHandler {
public:
    App_SalesCostDialog();
    ~App_SalesCostDialog() override;

    // Runs the dialog over the parent for a user who may edit the sales cost base; else says why not.
    static void open(marlComponent& parent);
    // A cost typed by the user: the whole trimmed text as a finite number with a point for decimals.
    static bool parseCost(const marlString& text, double& cost);

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void mouseClicked(MouseEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    void setProductFilter(const marlString& productUid, const marlString& name);
    void setDateFilter(const marlString& fromDate, const marlString& toDate);
    void clearFilters();
    void reloadSales();
    // 1 when a cost was written.
    int updateSelectedItemCost();
    int updateAllShownItemsCost();
    // The confirmed cost written to every line the filters show (active lines of this location),
    // then the list reloaded; 1 when the statement ran.
    int applyCostToShownItems(double cost);

    marlString productFilter;
    marlString fromDateFilter;
    marlString toDateFilter;

    marlLabel productLabel;
    marlLabel productValue;
    marlLabel fromLabel;
    marlLabel fromValue;
    marlLabel toLabel;
    marlLabel toValue;
    marlButton productButton;
    marlButton dateButton;
    marlButton clearButton;
    marlButton updateSelectedButton;
    marlButton updateAllButton;
    marlButton closeButton;
    marlGridDatabase grid;

private:
    void createControls();
};
