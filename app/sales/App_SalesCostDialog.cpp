#include "App_SalesCostDialog.h"

#include "EmployeePermissionsRecord.h"
#include "ProductRecord.h"
#include "RecordSelector.h"
#include "SalesScreenQueries.h"
#include "UserRights.h"
#include "marlMessageBox.h"
#include "marlTablePanel.h"
#include "marlTextDialogs.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

int askCost(marlComponent* parent, marlString& value) {
    return marlGetStringDialog::askString(parent, L"Cost Per Unit", value, 0, L"New Cost per Unit", -1, -1);
}

} // namespace

App_SalesCostDialog::App_SalesCostDialog()
    : App_HistoryListDialog(L"Product:", L"Filter By Product", L"Sales History") {
    setUpButton(updateSelectedButton, L"Update Cost of Selected Item", L"update.gif",
                [this] { updateSelectedItemCost(); });
    setUpButton(updateAllButton, L"Update Cost of ALL Shown Items", L"update.gif",
                [this] { updateAllShownItemsCost(); });
    grid.setMouseAction([this](MouseEvent&) { updateSelectedItemCost(); });
}

App_SalesCostDialog::~App_SalesCostDialog() = default;

void App_SalesCostDialog::open(marlComponent& parent) {
    if (!getUserRights().EditSalesCostBase) {
        ::showErrorMessage(&parent, kUnauthorizedText, kUnauthorizedTitle);
        return;
    }
    App_SalesCostDialog dialog;
    dialog.showModal(&parent);
}

bool App_SalesCostDialog::parseCost(const marlString& text, double& cost) {
    marlString trimmed = text;
    trimmed.trim();
    const std::string digits = trimmed.toUtf8();
    if (digits.empty())
        return false;
    // from_chars reads the C form whatever the locale, and the whole text must be the number.
    double value = 0.0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, std::chars_format::fixed);
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return false;
    cost = value;
    return true;
}

void App_SalesCostDialog::windowCreated(WindowEvent&) {
    if (marlTablePanel* panel = layOutList(L"Sales History", 100, 10)) {
        panel->addComponent(&updateSelectedButton, 0, 4, 2, 1, -1);
        panel->addComponent(&updateAllButton, 2, 4, 3, 1, -1);
        panel->addComponent(&closeButton, 9, 4, 1, 1, -1);
    }
}

// The grid runs its own double-click.
void App_SalesCostDialog::mouseClicked(MouseEvent&) {}

void App_SalesCostDialog::chooseKey() {
    RecordSelector selector;
    marlString uid;
    marlString name;
    ProductRecord product;
    if (selector.SelectProduct(this, uid, name, 0) && product.loadByUid(uid))
        setProductFilter(product.marluid, product.Name);
}

void App_SalesCostDialog::setProductFilter(const marlString& productUid, const marlString& name) {
    setKeyFilter(productUid, name);
}

void App_SalesCostDialog::reloadSales() {
    beginList(L"Sales History");
    grid.addColumn({.name = L"ProductID", .caption = L"Product", .width = 3, .type = kGridLookup});
    grid.setColumnLookup(L"ProductID", L"Product", L"marluid", L"Name");
    grid.addColumn({.name = L"Sku", .caption = L"Sku", .width = 2});
    grid.addColumn({.name = L"LastUpdateDate",
                    .caption = L"Created Date",
                    .alignment = AlignCentreTop,
                    .type = kGridDate});
    grid.addColumn(
        {.name = L"ProductCost", .caption = L"Cost/Unit", .alignment = AlignRight, .type = kGridDecimal});
    // A voided sale sold nothing.
    grid.addFilter(marlString(), marlString(), sqlOrderLineOfStandingOrder(), 0, 1);
    openList(L"OrderDetail", L"ProductID", L"LastUpdateDate");
}

int App_SalesCostDialog::updateSelectedItemCost() {
    const int64_t row = grid.getSelectedRow();
    if (row < 0 || row >= grid.sourceGetRowCount()) {
        showWarningMessage(L"No item is selected", marlString());
        return 0;
    }
    marlString uid;
    marlString value;
    grid.getValueByColumnName(row, L"marluid", uid);
    grid.getValueByColumnName(row, L"ProductCost", value);
    double cost = 0.0;
    if (!askCost(this, value) || !parseCost(value, cost))
        return 0;
    if (!setOrderLineCost(uid, cost))
        return 0;
    grid.setValueAt(row, L"ProductCost", marlString::fromDouble(cost, 2));
    return 1;
}

int App_SalesCostDialog::updateAllShownItemsCost() {
    if (grid.sourceGetRowCount() <= 0) {
        showWarningMessage(
            L"There are no items shown in the list, please filter by the product and dates to show "
            L"the items whose cost you wish to update.",
            marlString());
        return 0;
    }
    if (keyFilter.isEmpty()) {
        showWarningMessage(
            L"This function can ONLY be executed against a single product, please filter by the "
            L"product whose cost you wish to update, and then try again",
            marlString());
        return 0;
    }
    marlString value;
    double cost = 0.0;
    if (!askCost(this, value) || !parseCost(value, cost))
        return 0;
    if (askQuestion(L"Are you sure you want to overwrite the cost of all the shown items?",
                    L"Confirm Cost Update", QuestionYesNo) != AnswerYes)
        return 0;
    return applyCostToShownItems(cost);
}

int App_SalesCostDialog::applyCostToShownItems(double cost) {
    // Bounded by what the list shows: the active lines of this location, besides product and dates.
    if (!setProductLinesCost(keyFilter, fromDateFilter, toDateFilter, cost))
        return 0;
    // The rows again under the same columns and filters; the product names stay as read.
    grid.sourceReload(L"UpdateDatetime", 0);
    return 1;
}

// Each control carries its own command.
void App_SalesCostDialog::actionPerformed(ActionEvent&) {}
