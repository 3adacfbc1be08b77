// The stock adjustments of one chosen product: pick the product, then add, edit or delete its
// adjustments, which the grid lists. Each adjustment saved or deleted moves the product's stock.
#pragma once

#include "marlButton.h"
#include "marlButtonMenu.h"
#include "marlDialog.h"
#include "marlGridDatabase.h"
#include "marlLabel.h"
#include "marlTablePanel.h"

class App_InventoryAdjustments : public marlTablePanel, public marlActionHandler {
public:
    App_InventoryAdjustments();
    ~App_InventoryAdjustments() override;

    void actionPerformed(ActionEvent& event) override;
    void reloadAdjustments();

    void selectProduct();
    void addAdjustment();
    void editAdjustment();
    void deleteAdjustment();
    // A menu entry's command by its code (1000 select product, 1001 add, 1002 edit, 1003 delete).
    void runMenuCommand(int64_t code);

    marlString chosenProductId;
    marlString chosenProductName;

    marlLabel& firstLine() { return m_firstLine; }
    marlLabel& secondLine() { return m_secondLine; }
    marlLabel& warningLabel() { return m_warning; }
    marlButtonMenu& actionMenu() { return m_menu; }
    marlGridDatabase& grid() { return m_grid; }

private:
    marlLabel m_firstLine;
    marlLabel m_secondLine;
    marlLabel m_warning;
    marlButtonMenu m_menu;
    marlGridDatabase m_grid;
};

class App_InventoryAdjustmentsDialog : public marlDialog {
public:
    App_InventoryAdjustmentsDialog();
    ~App_InventoryAdjustmentsDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void actionPerformed(ActionEvent& event) override;

    App_InventoryAdjustments& panel() { return m_panel; }
    marlButton& closeButton() { return m_close; }
    int result = 0;

private:
    App_InventoryAdjustments m_panel;
    marlButton m_close;
};
