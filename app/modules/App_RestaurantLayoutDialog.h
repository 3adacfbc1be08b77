// "Restaurant Floor Layout Designer": the floor's tables on the 10 by 10 grid in design mode;
// every gesture is written to the table's row at once.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlIconGrid.h"
#include "marlIconGridDesignListener.h"
#include "marlLabel.h"

class App_RestaurantLayoutDialog : public marlDialog, public marlIconGridDesignListener {
public:
    App_RestaurantLayoutDialog();
    ~App_RestaurantLayoutDialog() override;

    void windowCreated(WindowEvent& event) override;

    int newItemRequested(int row, int column, marlString& key, marlString& name, marlString& caption,
                         marlString& imageFile, marlColor& face, marlColor& text, int& columnSpan,
                         int& rowSpan) override;
    int editItemRequested(int row, int column, marlString& key, marlString& name, marlString& caption,
                          marlString& imageFile, marlColor& face, marlColor& text, int& columnSpan,
                          int& rowSpan) override;
    int canDeleteItem(int row, int column, const marlString& key, const marlString& name,
                      const marlString& caption) override;
    int itemMoved(int row, int column, const marlString& key, int columnSpan, int rowSpan) override;

    marlLabel heading;
    marlIconGrid grid;
    marlButton okButton;
    marlButton cancelButton;
    int result = 0;

private:
    void loadTables();
};
