#include "App_SalesCostDialog.h"

#include "EmployeePermissionsRecord.h"
#include "ProductRecord.h"
#include "RecordSelector.h"
#include "RecordStore.h"
#include "ShellImages.h"
#include "SqlParameters.h"
#include "UserRights.h"
#include "marlCalendarDialogs.h"
#include "marlDatabase.h"
#include "marlDates.h"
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

App_SalesCostDialog::App_SalesCostDialog() {
    createControls();
    grid.setMouseHandler(this);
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

void App_SalesCostDialog::createControls() {
    const std::pair<marlButton*, std::pair<const wchar_t*, const wchar_t*>> buttons[] = {
        {&productButton, {L"Filter By Product", L"select.gif"}},
        {&dateButton, {L"Filter By Date", L"calendar.gif"}},
        {&clearButton, {L"Clear Filters", L"clear.gif"}},
        {&updateSelectedButton, {L"Update Cost of Selected Item", L"update.gif"}},
        {&updateAllButton, {L"Update Cost of ALL Shown Items", L"update.gif"}},
        {&closeButton, {L"Close", L"close.gif"}},
    };
    for (const auto& [button, caption] : buttons) {
        button->setText(caption.first);
        button->setImage(shellImagePath(caption.second), 1);
        button->setActionHandler(this);
    }
    clearButton.setEnabled(0);
    productLabel.setText(L"Product:");
    fromLabel.setText(L"From Date:");
    toLabel.setText(L"To Date:");
    for (marlLabel* label : {&productValue, &fromValue, &toValue})
        label->setFrameShown(1);
    grid.setTitle(L"Sales History");
    grid.setRowHeaderShown(0);
}

void App_SalesCostDialog::windowCreated(WindowEvent&) {
    setTitle(L"Sales History");
    setSize(1400, 800);
    setCentered(1);
    if (marlTablePanel* panel = getContentPanel()) {
        const int F = marlTablePanel::FILL;
        panel->setMargins(20, 20, 20, 20);
        for (int width : {100, 180, 180, F, 100, 100, 100, 100, 100, 120})
            panel->addColumn(width, -1);
        for (int height : {30, 10, F, 10, 30})
            panel->addRow(height, -1);
        panel->addComponent(&productLabel, 0, 0, 1, 1, -1);
        panel->addComponent(&productValue, 1, 0, 1, 1, -1);
        panel->addComponent(&productButton, 2, 0, 1, 1, -1);
        panel->addComponent(&dateButton, 3, 0, 2, 1, -1);
        panel->addComponent(&fromLabel, 5, 0, 1, 1, -1);
        panel->addComponent(&fromValue, 6, 0, 1, 1, -1);
        panel->addComponent(&toLabel, 7, 0, 1, 1, -1);
        panel->addComponent(&toValue, 8, 0, 1, 1, -1);
        panel->addComponent(&clearButton, 9, 0, 1, 1, -1);
        panel->addComponent(&grid, 0, 2, 10, 1, -1);
        panel->addComponent(&updateSelectedButton, 0, 4, 2, 1, -1);
        panel->addComponent(&updateAllButton, 2, 4, 3, 1, -1);
        panel->addComponent(&closeButton, 9, 4, 1, 1, -1);
    }
}

void App_SalesCostDialog::onDefaultAction() {
    closeWindow();
}

void App_SalesCostDialog::onCancel() {
    closeWindow();
}

void App_SalesCostDialog::mouseClicked(MouseEvent& event) {
    if (event.getSourceId() == grid.getId())
        updateSelectedItemCost();
}

void App_SalesCostDialog::actionPerformed(ActionEvent& event) {
    const int64_t source = event.getSourceId();
    if (source == closeButton.getId()) {
        closeWindow();
    } else if (source == productButton.getId()) {
        RecordSelector selector;
        marlString uid;
        marlString name;
        ProductRecord product;
        if (selector.SelectProduct(this, uid, name, 0) && product.loadByUid(uid))
            setProductFilter(product.marluid, product.Name);
    } else if (source == dateButton.getId()) {
        marlString from;
        marlString to;
        if (marlGetDateRangeDialog::askDateRange(this, from, to, L"Date Range"))
            setDateFilter(from, to);
    } else if (source == clearButton.getId()) {
        clearFilters();
    } else if (source == updateSelectedButton.getId()) {
        updateSelectedItemCost();
    } else if (source == updateAllButton.getId()) {
        updateAllShownItemsCost();
    }
}

void App_SalesCostDialog::setProductFilter(const marlString& productUid, const marlString& name) {
    productFilter = productUid;
    productValue.setText(name);
    clearButton.setEnabled(1);
    reloadSales();
}

void App_SalesCostDialog::setDateFilter(const marlString& fromDate, const marlString& toDate) {
    fromDateFilter = fromDate;
    toDateFilter = toDate;
    fromValue.setText(formatDateForDisplay(fromDate));
    toValue.setText(formatDateForDisplay(toDate));
    clearButton.setEnabled(1);
    reloadSales();
}

void App_SalesCostDialog::clearFilters() {
    productFilter = fromDateFilter = toDateFilter = marlString();
    for (marlLabel* label : {&productValue, &fromValue, &toValue})
        label->setText(marlString());
    clearButton.setEnabled(0);
    reloadSales();
}

void App_SalesCostDialog::reloadSales() {
    setCursor(4);
    grid.setPaintEnabled(0);
    grid.reset();
    grid.setTitle(L"Sales History");
    grid.setRowHeaderShown(0);
    const marlColor none;
    auto column = [&](const wchar_t* name, const wchar_t* caption, int width, int alignment, int type) {
        grid.addColumn(name, caption, width, alignment, 0, type, marlString(), 0, 0, none, none, 1, 0, 0, 0,
                       0, marlString(), marlString(), 0);
    };
    column(L"ProductID", L"Product", 3, 0, kGridLookup);
    grid.setColumnLookup(L"ProductID", L"Product", L"marluid", L"Name");
    column(L"Sku", L"Sku", 2, 0, kGridText);
    column(L"LastUpdateDate", L"Created Date", 1, 1, kGridDate);
    column(L"ProductCost", L"Cost/Unit", 1, 2, kGridDecimal);
    // The values reach the query as bound values, never as SQL text.
    if (!productFilter.isEmpty())
        grid.addFilter(L"ProductID", L"=", productFilter, 0, 0);
    if (!fromDateFilter.isEmpty())
        grid.addFilter(L"LastUpdateDate", L">=", fromDateFilter, 0, 0);
    if (!toDateFilter.isEmpty())
        grid.addFilter(L"LastUpdateDate", L"<=", toDateFilter, 0, 0);
    grid.openRecordset(L"OrderDetail", L"UpdateDatetime", 0);
    grid.setPaintEnabled(1);
    grid.repaint();
    setCursor(0);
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
    auto* db = dynamic_cast<marlDatabase*>(RecordStore::database());
    if (db == nullptr)
        return 0;
    SqlParameters parameters;
    parameters.addNumber(cost);
    parameters.addText(uid);
    if (!db->executeStatement(L"UPDATE OrderDetail SET ProductCost = ? WHERE marluid = ?", parameters))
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
    if (productFilter.isEmpty()) {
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
                    L"Confirm Cost Update", 5) != 1)
        return 0;
    return applyCostToShownItems(cost);
}

int App_SalesCostDialog::applyCostToShownItems(double cost) {
    auto* db = dynamic_cast<marlDatabase*>(RecordStore::database());
    if (db == nullptr)
        return 0;
    // Bounded by what the list shows: the active lines of this location, besides product and dates.
    SqlParameters parameters;
    parameters.addNumber(cost);
    parameters.addText(productFilter);
    parameters.addText(db->getLocationId());
    marlString sql = L"UPDATE OrderDetail SET ProductCost = ? WHERE ProductID = ? AND locationid = ? AND "
                     L"isactive<>'N'";
    if (!fromDateFilter.isEmpty()) {
        sql += L" AND LastUpdateDate >= ?";
        parameters.addText(fromDateFilter);
    }
    if (!toDateFilter.isEmpty()) {
        sql += L" AND LastUpdateDate <= ?";
        parameters.addText(toDateFilter);
    }
    if (!db->executeStatement(sql, parameters))
        return 0;
    // The rows again under the same columns and filters; the product names stay as read.
    grid.sourceReload(L"UpdateDatetime", 0);
    return 1;
}
