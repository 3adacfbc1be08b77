// "Product Modifier Setup": modifier categories and, per category, the modifiers the sale screen
// offers. Every change is written at once.
#pragma once

#include "marlButton.h"
#include "marlButtonGrid.h"
#include "marlButtonMenu.h"
#include "marlDialog.h"

class App_ModifierSetupDialog : public marlDialog {
public:
    App_ModifierSetupDialog();
    ~App_ModifierSetupDialog() override;

    void windowCreated(WindowEvent& event) override;
    // The controls carry their own actions; the window's handler is kept for its callers.
    void actionPerformed(ActionEvent&) override {}

    void loadCategories();
    void loadModifiers(const marlString& categoryUid, const marlString& categoryName);

    // Modifiers shown for the current category, the one whose modifiers were last shown.
    int modifierCount = 0;
    marlString currentCategory;
    marlButtonMenu categoryMenu;
    marlButtonGrid modifierGrid;
    marlButton addCategoryButton;
    marlButton renameCategoryButton;
    marlButton deleteCategoryButton;
    marlButton addModifierButton;
    marlButton closeButton;

private:
    void addCategory();
    void renameCategory();
    void deleteCategory();
    void addModifier();
    void editModifier(const marlString& modifierUid);
    bool selectedCategory(marlString& uid, marlString& name) const;
};
