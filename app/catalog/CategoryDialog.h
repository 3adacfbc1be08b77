// Set-up of the catalogue's categories: the admin panel maintains them, the product editor and
// the modifier set-up add one and take it over.
#pragma once

#include "CatalogSetupButtons.h"
#include "CategoryRecord.h"
#include "marlColorChart.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlMaskedField.h"
#include "marlTextField.h"

class CategoryDialog : public marlDialog {
public:
    CategoryDialog(const marlString& categoryType, int editMode, int selectMode);
    ~CategoryDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void actionPerformed(ActionEvent& event) override;

    // 1 when at least one stock category got a new sort order.
    static int RearrangeCategories(marlComponent* parent);
    // 1 when at least one product of the category (every product for an empty key) got a new
    // sort order.
    static int RearrangeCategoryItems(marlComponent* parent, const marlString& categoryKey);

    void saveCategory(int closeAfter);
    void editCategory();
    void selectCategory();
    void deleteCategory();
    // The delete steps for the stored category with that key, as its delete button runs them; 1
    // when the category was deleted.
    int deleteStoredCategory(const marlString& uid);

    marlString resultUid;
    marlString resultName;
    int categorySaved = 0;

    marlTextField& nameField() { return m_name; }
    marlColorChooserField& backgroundChooser() { return m_background; }
    marlColorChooserField& textChooser() { return m_foreground; }
    marlMaskedField& sortOrderField() { return m_sortOrder; }
    marlButton& editButton() { return m_buttons.edit; }
    marlButton& deleteButton() { return m_buttons.remove; }
    marlButton& saveButton() { return m_buttons.save; }
    marlButton& saveAndCloseButton() { return m_buttons.saveAndClose; }
    marlButton& closeButton() { return m_buttons.close; }
    marlButton& selectButton() { return m_buttons.select; }
    const CategoryRecord& workingRecord() const { return workingCategory; }

private:
    CatalogSetupResult result() { return {resultUid, resultName, categorySaved}; }
    void showCategory(const CategoryRecord& category);
    void emptyForm();

    marlString categoryType;
    int editMode = 0;
    int selectMode = 0;
    CategoryRecord workingCategory;

    marlLabel m_labels[4];
    marlTextField m_name;
    marlColorChooserField m_background;
    marlColorChooserField m_foreground;
    marlMaskedField m_sortOrder;
    CatalogSetupButtons m_buttons;
};
