// "Sales History": sold items filtered by product and date, newest first, whose recorded unit
// cost is corrected for one line or for every line shown.
#pragma once

#include "App_HistoryListDialog.h"
#include "marlHandlers.h"

class App_SalesCostDialog : public App_HistoryListDialog, public marlMouseHandler {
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

    void setProductFilter(const marlString& productUid, const marlString& name);
    void reloadSales();
    // 1 when a cost was written.
    int updateSelectedItemCost();
    int updateAllShownItemsCost();
    // The confirmed cost written to every line the filters show (active lines of this location),
    // then the list reloaded; 1 when the statement ran.
    int applyCostToShownItems(double cost);

    marlButton updateSelectedButton;
    marlButton updateAllButton;

private:
    void chooseKey() override;
    void reloadList() override { reloadSales(); }
};
