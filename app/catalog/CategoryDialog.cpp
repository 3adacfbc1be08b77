/*
 * Edits, selects, deletes and reorders categories. workingCategory is the record behind the form:
 * editCategory loads one into it, saveCategory writes the fields over it and saves, and
 * deleteCategory works on its key. An empty marluid there means a new category. Outcomes leave
 * through result(), which binds resultUid, resultName and categorySaved for the caller to read
 * once the dialog closes. A caller may also preset resultUid and resultName before showing it, and
 * saving then updates that stored category. The two static rearranging methods need no
 * CategoryDialog and work on the stored records directly.
 */
#include "CategoryDialog.h"

#include "App_Software.h"
#include "CatalogDialogParts.h"
#include "ListScreenQueries.h"
#include "RecordSelector.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "RecordsetHandle.h"
#include "marlMessageBox.h"
#include "marlNumberEntry.h"
#include "marlRearranger.h"
#include "marlTablePanel.h"
#include "marlTheme.h"

#include <vector>

namespace {

bool isSystemName(const marlString& name) {
    return name.equalsIgnoreCaseChars(L"System");
}

marlColor themeBackground() {
    marlColor color;
    return getThemeBackgroundColor(color);
}

marlColor themeForeground() {
    marlColor color;
    return getThemeForegroundColor(color);
}

// The 1-based place of the key among the rearranged items, 0 when it is not there.
int placeOf(const std::vector<marlProperty>& items, const marlString& key) {
    // Compares with getName(), so the items must come back named by the key that addItem was
    // given, not by the caption the user sees. With items C, A, B, key A is at index 1 and gets
    // place 2.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].getName().compare(key) == 0)
            return static_cast<int>(i) + 1;
    return 0;
}

} // namespace

CategoryDialog::CategoryDialog(const marlString& type, int edit, int select)
    : categoryType(type), editMode(edit), selectMode(select) {
    setTitle(L"Category Setup");
    // The name stops taking keys where its column ends.
    m_name.setMaxLength(CategoryRecord::columnWidth(L"Name"));
    m_sortOrder.setHoldsNumber(1);
    // A new category starts in the theme's colours; after a save that stays open, emptyForm sets
    // white and black instead.
    m_background.setColor(themeBackground());
    m_foreground.setColor(themeForeground());
    m_buttons.prepare(L"Edit Category", editMode,
                      {.save = [this](int closeAfter) { saveCategory(closeAfter); },
                       .close = [this] { onCancel(); },
                       .edit = [this] { editCategory(); },
                       .select = [this] { selectCategory(); },
                       .remove = [this] { deleteCategory(); }});
}

CategoryDialog::~CategoryDialog() = default;

void CategoryDialog::windowCreated(WindowEvent&) {
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
    prepareFormLabel(m_labels[0], L"Category Name:", false);
    prepareFormLabel(m_labels[1], L"Background Color:", false);
    prepareFormLabel(m_labels[2], L"Text Color:", false);
    prepareFormLabel(m_labels[3], L"Sort Order:", false);
    // A category renamed through a preset key shows what is stored; only the name is the preset's.
    if (!resultUid.isEmpty()) {
        // Loaded into a local record: workingCategory stays empty until saveCategory fetches the
        // preset key itself.
        CategoryRecord stored;
        if (stored.loadByUid(resultUid))
            showCategory(stored);
    }
    // Has to follow showCategory, which puts the stored name in the field.
    m_name.setText(resultName);

    const bool restaurant = App_Software::getInstance().isRestaurantEdition();
    marlTablePanel* panel = getContentPanel();
    if (!panel)
        return;
    int row = m_buttons.layOutHead(*panel, editMode);
    panel->addRow(25, -1);
    panel->addComponent(&m_labels[0], 0, row, 1, 1, -1);
    panel->addComponent(&m_name, 1, row++, 4, 1, -1);
    // Outside the restaurant edition the colour fields are not placed but keep their values, and
    // saveCategory still writes them.
    if (restaurant) {
        panel->addRow(25, -1);
        panel->addComponent(&m_labels[1], 0, row, 1, 1, -1);
        panel->addComponent(&m_background, 1, row++, 1, 1, -1);
        panel->addRow(25, -1);
        panel->addComponent(&m_labels[2], 0, row, 1, 1, -1);
        panel->addComponent(&m_foreground, 1, row++, 1, 1, -1);
    }
    panel->addRow(25, -1);
    panel->addComponent(&m_labels[3], 0, row, 1, 1, -1);
    panel->addComponent(&m_sortOrder, 1, row++, 1, 1, -1);
    panel->addRow(20, -1);
    // The spacer holds no component but takes up a row, so it must be counted before the foot. In
    // edit mode with the colour lines the foot lands on row 7: 2 for the head, 4 form lines, 1
    // spacer.
    ++row;
    m_buttons.layOutFoot(*this, *panel, row, editMode, selectMode, &m_name);
}

void CategoryDialog::showCategory(const CategoryRecord& category) {
    m_name.setText(category.Name);
    m_background.setColor(category.BackgroundColor);
    m_foreground.setColor(category.ForegroundColor);
    m_sortOrder.setText(marlString::fromInt(category.SortOrder));
}

void CategoryDialog::emptyForm() {
    // Clearing the record drops its key; without that, the next save would overwrite the category
    // just saved.
    workingCategory.clear();
    m_name.setText(marlString());
    m_background.setColor(marlColor(255, 255, 255));
    m_foreground.setColor(marlColor(0, 0, 0));
    m_sortOrder.setText(marlString());
    focusComponent(&m_name);
}

void CategoryDialog::saveCategory(int closeAfter) {
    double sortOrder = 0.0;
    if (!readNumberEntry(this, {L"Sort Order", false, true, true}, m_sortOrder.getValue(), sortOrder))
        return;
    // The preset category is not in workingCategory yet. Loading it makes the save an update of
    // that record and keeps what the form does not show, such as its type. It has to come before
    // the fields are copied in.
    if (!resultUid.isEmpty() && workingCategory.marluid.compare(resultUid) != 0) {
        if (!workingCategory.loadByUid(resultUid)) {
            workingCategory.clear();
            ::showErrorMessage(this, L"Error updating existing category", marlString());
            return;
        }
    }
    workingCategory.Name = m_name.getText();
    // A stored category keeps its own type; only a new one takes the dialog's.
    if (workingCategory.marluid.isEmpty() || workingCategory.CategoryType.isEmpty())
        workingCategory.CategoryType = categoryType;
    workingCategory.BackgroundColor = m_background.getColor();
    workingCategory.ForegroundColor = m_foreground.getColor();
    workingCategory.SortOrder = static_cast<int>(sortOrder);
    // Checked on the typed name, so neither a new category nor a renamed one becomes System
    // through this form.
    if (isSystemName(workingCategory.Name)) {
        ::showErrorMessage(this, L"The category [System] is reserved, it cannot be added or updated",
                           L"Error saving category");
        return;
    }
    marlString error;
    if (!workingCategory.save(error)) {
        ::showErrorMessage(this, error, L"Error saving category");
        return;
    }
    result().afterSave(*this, closeAfter, workingCategory.marluid, workingCategory.Name,
                       [this] { emptyForm(); });
}

void CategoryDialog::editCategory() {
    RecordSelector selector;
    marlString key;
    marlString name;
    if (!selector.SelectCategory(this, key, name, categoryType))
        return;
    // A separate record takes the load, so a failed one or the reserved category leaves the form
    // and workingCategory as they were.
    CategoryRecord chosen;
    if (!chosen.loadByUid(key))
        return;
    if (isSystemName(chosen.Name)) {
        ::showErrorMessage(this,
                           L"The 'System' category is reserved for system use, you cannot edit this category",
                           marlString());
        return;
    }
    workingCategory = chosen;
    showCategory(workingCategory);
    m_buttons.remove.setEnabled(1);
}

void CategoryDialog::selectCategory() {
    result().select(*this, workingCategory.marluid, workingCategory.Name);
}

// Runs in order: look for products, pick a replacement if there are some, confirm, then change the
// database. Up to the confirmation a return leaves everything as it was, and workingCategory keeps
// its key unless the deletion went through, which deleteStoredCategory relies on.
void CategoryDialog::deleteCategory() {
    if (workingCategory.marluid.isEmpty() || isSystemName(workingCategory.Name))
        return;
    const marlString uid = workingCategory.marluid;
    bool hasProducts = false;
    {
        // The inner block ends the recordset's life before the selector opens and the transaction
        // starts.
        RecordsetHandle products(RecordStore::database());
        const RecordLookup lookup =
            RecordStore::openMatching(products, L"Product", RecordScope::Location, {{L"CategoryID", uid}});
        // A check that cannot run must not pass for an empty category.
        if (lookup == RecordLookup::Failed) {
            ::showErrorMessage(this, catalogDatabaseError(), marlString());
            return;
        }
        hasProducts = lookup == RecordLookup::Found;
    }
    marlString replacement;
    if (hasProducts) {
        ::showWarningMessage(
            this,
            L"There is one or more products in the system which are associated with this "
            L"category, please click OK to select another category that you wish to associate "
            L"these products with before this category is permanently deleted",
            marlString());
        RecordSelector selector;
        marlString name;
        if (!selector.SelectCategory(this, replacement, name, categoryType))
            return;
        // Moving the products to the category about to go would leave them in a deactivated one.
        if (replacement.compare(uid) == 0) {
            ::showErrorMessage(
                this, L"The category you selected is the same as the category you are attempting to delete",
                L"Error");
            return;
        }
    }
    if (::askQuestion(this, L"Are you sure you want to permanently delete this category?",
                      L"Confirm Deletion", QuestionYesNo) != AnswerYes)
        return;
    // The products move and the category goes together, or neither happens.
    RecordTransaction transaction(RecordStore::database());
    // done carries through the steps: after one fails the rest are skipped, and commit is reached
    // only when those before it succeeded. An inactive transaction counts as the first failure.
    bool done = transaction.isActive();
    if (done && !replacement.isEmpty())
        done = moveCategoryProducts(uid, replacement) != 0;
    if (done)
        done = CategoryRecord::deactivate(uid) != 0;
    if (done)
        done = transaction.commit() != 0;
    if (!done) {
        const marlString error = catalogDatabaseError();
        ::showErrorMessage(
            this,
            error.isEmpty() && !replacement.isEmpty()
                ? marlString(L"An error occurred while updating the products with the replacement category")
                : error,
            marlString());
        return;
    }
    ::showInformationMessage(this, L"Record deleted", marlString());
    workingCategory.clear();
    m_name.setText(marlString());
    m_sortOrder.setText(marlString());
    m_buttons.remove.setEnabled(0);
}

int CategoryDialog::deleteStoredCategory(const marlString& uid) {
    if (!workingCategory.loadByUid(uid))
        return 0;
    deleteCategory();
    // deleteCategory returns nothing; an emptied key is its sign of success.
    return workingCategory.marluid.isEmpty() ? 1 : 0;
}

void CategoryDialog::onDefaultAction() {
    saveCategory(1);
}

void CategoryDialog::onCancel() {
    result().cancel(*this);
}

// Each button carries its own action; kept for the callers that name it.
void CategoryDialog::actionPerformed(ActionEvent&) {}

int CategoryDialog::RearrangeCategories(marlComponent* parent) {
    marlRearrangerDialog dialog;
    dialog.setHeading(L"Rearrange Categories");
    std::vector<marlString> keys;
    if (!categoryKeysBySortOrder(L"STOCK", keys))
        return 0;
    std::vector<CategoryRecord> categories;
    for (const marlString& key : keys) {
        CategoryRecord category;
        // A key that does not load is left out of the list rather than stopping the rearranging.
        if (category.loadByUid(key))
            categories.push_back(category);
    }
    if (categories.empty())
        return 0;
    for (const CategoryRecord& category : categories)
        dialog.addItem(category.Name, category.marluid);
    if (!dialog.runOver(parent))
        return 0;
    std::vector<marlProperty> items;
    dialog.getItems(items);
    int result = 0;
    marlString error;
    for (CategoryRecord& category : categories) {
        const int place = placeOf(items, category.marluid);
        if (place == 0)
            continue;
        // Places count from 1: C moved ahead of A and B gives C 1, A 2 and B 3.
        category.SortOrder = place;
        // Saved one by one without a transaction: a failed save leaves the others standing, and 1
        // means at least one got through.
        if (category.save(error))
            result = 1;
    }
    return result;
}

int CategoryDialog::RearrangeCategoryItems(marlComponent* parent, const marlString& categoryKey) {
    if (RecordStore::sqlDatabase() == nullptr)
        return 0;
    marlRearrangerDialog dialog;
    dialog.setHeading(L"Rearrange Category Items");
    // Any key given narrows the list to its category; only an empty one lists every product.
    std::vector<ProductOrderEntry> products;
    if (!productsBySortOrder(categoryKey, products)) {
        ::showErrorMessage(parent, catalogDatabaseError(),
                           L"Error in CategoryDialog::RearrangeCategoryItems");
        return 0;
    }
    for (const ProductOrderEntry& product : products)
        dialog.addItem(product.name, product.key);
    if (!dialog.runOver(parent))
        return 0;
    std::vector<marlProperty> items;
    dialog.getItems(items);
    int result = 0;
    // Opened after the dialog has closed, so no transaction is held while the user is still
    // arranging.
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return 0;
    for (const ProductOrderEntry& product : products) {
        const int place = placeOf(items, product.key);
        if (place == 0)
            continue;
        // Unlike with the categories, one failure ends the whole run before commit, and the caller
        // gets 0.
        if (!setProductSortOrder(product.key, place))
            return 0;
        result = 1;
    }
    return transaction.commit() ? result : 0;
}
