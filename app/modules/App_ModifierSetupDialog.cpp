#include "App_ModifierSetupDialog.h"

#include "App_ModifierDetailDialog.h"
#include "CategoryDialog.h"
#include "CategoryRecord.h"
#include "IDatabase.h"
#include "ModifierRecord.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "ShellButtons.h"
#include "marlTablePanel.h"
#include "marlTheme.h"

namespace {
constexpr int F = marlTablePanel::FILL;

void themeColours(marlColor& face, marlColor& text) {
    getThemeBackgroundColor(face);
    getThemeForegroundColor(text);
}
} // namespace

App_ModifierSetupDialog::App_ModifierSetupDialog() = default;

App_ModifierSetupDialog::~App_ModifierSetupDialog() = default;

void App_ModifierSetupDialog::windowCreated(WindowEvent&) {
    setSize(800, 500);
    setTitle(L"Product Modifier Setup");
    setCentered(1);
    setUpButtons({
        {&closeButton, L"Close", L"close.gif", [this] { closeWindow(); }},
        {&addCategoryButton, L"Add Category", L"add.gif", [this] { addCategory(); }},
        {&renameCategoryButton, L"Rename Category", L"rename.gif", [this] { renameCategory(); }},
        {&deleteCategoryButton, L"Delete Category", L"delete.gif", [this] { deleteCategory(); }},
        {&addModifierButton, L"Add Modifier", L"add.gif", [this] { addModifier(); }},
    });
    categoryMenu.setAction([this](ActionEvent& event) {
        if (categoryMenu.getSelectedIndex() >= 0)
            loadModifiers(event.getText1(), event.getActionText1());
    });
    categoryMenu.setSelectable(1);
    modifierGrid.setAction([this](ActionEvent& event) { editModifier(event.getActionText1()); });
    modifierGrid.setColumnCount(2);
    modifierGrid.setRowCount(8);
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        for (int width : {150, 10, F, 10, 140})
            panel->addColumn(width, -1);
        for (int height : {30, 5, 30, 5, F, 5, 30, 5, 30, 5, 30})
            panel->addRow(height, -1);
        panel->addComponent(&categoryMenu, 0, 0, 1, 5, -1);
        panel->addComponent(&addCategoryButton, 0, 6, 1, 1, -1);
        panel->addComponent(&renameCategoryButton, 0, 8, 1, 1, -1);
        panel->addComponent(&deleteCategoryButton, 0, 10, 1, 1, -1);
        panel->addComponent(&modifierGrid, 2, 0, 1, 11, -1);
        panel->addComponent(&addModifierButton, 4, 0, 1, 1, -1);
        panel->addComponent(&closeButton, 4, 10, 1, 1, -1);
    }
    categoryMenu.setTitle(L"Modifier Category");
    modifierGrid.setTitle(L"Modifiers");
    modifierCount = 0;
    currentCategory = marlString();
    loadCategories();
}

void App_ModifierSetupDialog::loadCategories() {
    categoryMenu.removeAllItems();
    RecordsetHandle recordset(RecordStore::database());
    if (!recordset.isValid())
        return;
    IDatabase* db = recordset.database();
    db->RecordsetAddFilterColumn(recordset.id(), marlString(L"CategoryType"), marlString(L"="),
                                 marlString(L"MODIFIER"), 0, 0);
    if (!db->RecordsetOpen(recordset.id(), CategoryRecord::tableName(), marlString(), 1))
        return;
    marlColor face;
    marlColor text;
    themeColours(face, text);
    for (int more = db->RecordsetMoveFirst(recordset.id()); more;
         more = db->RecordsetMoveNext(recordset.id())) {
        marlString uid;
        marlString name;
        db->RecordsetGetColumnValue(recordset.id(), marlString(L"marluid"), uid);
        db->RecordsetGetColumnValue(recordset.id(), marlString(L"Name"), name);
        categoryMenu.addItem(name, uid, marlString(), face, text);
    }
}

void App_ModifierSetupDialog::loadModifiers(const marlString& categoryUid, const marlString& categoryName) {
    modifierGrid.removeAllButtons();
    modifierGrid.setTitle(categoryName);
    modifierCount = 0;
    currentCategory = categoryUid;
    RecordsetHandle recordset(RecordStore::database());
    if (!recordset.isValid())
        return;
    IDatabase* db = recordset.database();
    db->RecordsetAddFilterColumn(recordset.id(), marlString(L"CategoryID"), marlString(L"="), categoryUid, 0,
                                 0);
    if (!db->RecordsetOpen(recordset.id(), ModifierRecord::tableName(), marlString(), 1))
        return;
    marlColor face;
    marlColor text;
    themeColours(face, text);
    for (int more = db->RecordsetMoveFirst(recordset.id()); more;
         more = db->RecordsetMoveNext(recordset.id())) {
        marlString uid;
        marlString name;
        db->RecordsetGetColumnValue(recordset.id(), marlString(L"marluid"), uid);
        db->RecordsetGetColumnValue(recordset.id(), marlString(L"Name"), name);
        modifierGrid.addButton(name, uid, marlString(), face, text);
        ++modifierCount;
    }
}

bool App_ModifierSetupDialog::selectedCategory(marlString& uid, marlString& name) const {
    marlColor face;
    marlColor text;
    return categoryMenu.getSelectedIndex() >= 0 && categoryMenu.getSelectedItem(uid, name, face, text);
}

void App_ModifierSetupDialog::addCategory() {
    CategoryDialog dialog(L"MODIFIER", 0, 0);
    dialog.showModal(this);
    if (!dialog.categorySaved)
        return;
    marlColor face;
    marlColor text;
    themeColours(face, text);
    categoryMenu.addItem(dialog.resultName, dialog.resultUid, marlString(), face, text);
}

void App_ModifierSetupDialog::renameCategory() {
    marlString uid;
    marlString name;
    if (!selectedCategory(uid, name))
        return;
    CategoryDialog dialog(L"MODIFIER", 0, 0);
    dialog.resultUid = uid;
    dialog.resultName = name;
    dialog.showModal(this);
    if (dialog.categorySaved)
        categoryMenu.setItemCaption(uid, dialog.resultName);
}

void App_ModifierSetupDialog::deleteCategory() {
    if (modifierCount > 0) {
        showErrorMessage(
            L"Selected category contains modifiers, to delete a category, you must first delete all "
            L"the modifiers belonging to the category.",
            L"you can only delete categories that have no modifiers");
        return;
    }
    if (askQuestion(L"Are you sure you want to delete the selected category?", L"Confirm deletion",
                    QuestionYesNo) != AnswerYes)
        return;
    if (CategoryRecord::deactivate(currentCategory))
        loadCategories();
}

void App_ModifierSetupDialog::addModifier() {
    marlString uid;
    marlString name;
    if (!selectedCategory(uid, name)) {
        showWarningMessage(L"You must first select a category to add the modifier to",
                           L"No category selected");
        return;
    }
    App_ModifierDetailDialog form(uid, marlString());
    form.showModal(this);
    if (form.result != 1)
        return;
    marlColor face;
    marlColor text;
    themeColours(face, text);
    modifierGrid.addButton(form.nameField.getText(), form.modifierUid, marlString(), face, text);
    ++modifierCount;
}

void App_ModifierSetupDialog::editModifier(const marlString& modifierUid) {
    marlString uid;
    marlString name;
    if (!selectedCategory(uid, name))
        return;
    App_ModifierDetailDialog form(uid, modifierUid);
    form.showModal(this);
    if (form.result == 1) {
        marlColor face;
        marlColor text;
        themeColours(face, text);
        modifierGrid.updateButton(modifierUid, form.nameField.getText(), marlString(), face, text);
    } else if (form.deleted) {
        modifierGrid.removeButton(modifierUid);
        --modifierCount;
    }
}
