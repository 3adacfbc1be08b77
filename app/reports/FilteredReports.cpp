/*
 * Drives a window that lists the rows of one table at a time, with what differs between the tables
 * kept as data in reportTypes(). Choosing a type runs selectionChanged, which notes the type,
 * checks the user's right and sets up the grid's columns and the filter choices. showReport then
 * adds the filters and opens the rows, and exportList hands the grid to one of two exports. The
 * steps share m_typeName, from which the right, the numeric check and the standing condition are
 * looked up, and m_tableName, which is the table opened. Both stay empty until a type is chosen.
 */
#include "FilteredReports.h"

#include "EmployeePermissionsRecord.h"
#include "RecordsetTypes.h"
#include "SettledSalesSql.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlMessageBox.h"
#include "marlPopupMenu.h"
#include "marlTablePanel.h"

#include <initializer_list>
#include <vector>

namespace {

constexpr int F = marlTablePanel::FILL;
constexpr int kExportToExcel = 2024;
constexpr int kExportToText = 2025;

// One grid column; selectionChanged copies its fields into addColumn. An entry that leaves out
// namedBy gets null there, and its column is set up without a lookup.
struct TypeColumn {
    const wchar_t* name;
    const wchar_t* caption;
    int width;
    int alignment;
    int kind;
    // A key column shows, and exports, the name of the row it keys in this table.
    const wchar_t* namedBy = nullptr;
};

// One choice of the Filter By list: text is what the user reads, column is the key handed to the
// grid. The numeric flag counts only with a comparison operator; "contains" on the same column is
// passed as text.
struct TypeFilter {
    const wchar_t* text;
    const wchar_t* column;
    bool numeric = false;
};

// Everything the window knows of one report, so a new report is one more entry in reportTypes().
// The right is a pointer to a member: it names a field of the rights record, not its value, and
// must be set, because mayListChosenType reads through it without a null check. A null standing
// means no extra condition.
struct ReportType {
    const wchar_t* name;
    const wchar_t* table;
    // Customers and Sales, which no right names, take an administrator.
    bool EmployeePermissionsRecord::*right;
    std::vector<TypeColumn> columns;
    std::vector<TypeFilter> filters;
    // The condition every listed row meets (a voided sale's rows are no sales, payments or refunds).
    const wchar_t* (*standing)() = nullptr;
};

// Built on the first call and kept unchanged until the program ends, so the pointers findType
// returns into it stay valid. The order of the entries is the order in which the report type list
// is filled.
const std::vector<ReportType>& reportTypes() {
    using P = EmployeePermissionsRecord;
    // Each entry gives name, table, right, columns, filters and, where needed, the standing
    // condition. Of the filters only Balance and Current Inventory are marked numeric; a new
    // filter on a number column needs the same third value, or its comparisons are passed on as
    // text.
    static const std::vector<ReportType> types = {
        {L"Customers",
         L"Customer",
         &P::IsAdministrator,
         {{L"FirstName", L"First Name", 100, AlignLeft, kGridText},
          {L"LastName", L"Last Name", 100, AlignLeft, kGridText},
          {L"AddressLine1", L"Address", 200, AlignLeft, kGridText},
          {L"Telephone", L"Telephone", 100, AlignCentre, kGridText}},
         {{L"Date Of Birth", L"DateOfBirth"}, {L"Telephone", L"Telephone"}, {L"Balance", L"Balance", true}}},
        {L"Suppliers",
         L"Supplier",
         &P::EditSuppliers,
         {{L"Name", L"Name", 100, AlignLeft, kGridText},
          {L"ContactName", L"Contact Name", 100, AlignLeft, kGridText},
          {L"ContactTelephone", L"Contact Telephone", 100, AlignCentre, kGridText},
          {L"ContactEmail", L"Contact Email", 200, AlignLeft, kGridText}},
         {{L"Name", L"Name"}, {L"ContactTelephone", L"ContactTelephone"}}},
        {L"Employees",
         L"Employee",
         &P::EditEmployees,
         {{L"FirstName", L"First Name", 100, AlignLeft, kGridText},
          {L"LastName", L"Last Name", 100, AlignLeft, kGridText},
          {L"AddressLine1", L"Address", 200, AlignLeft, kGridText},
          {L"Telephone", L"Telephone", 100, AlignCentre, kGridText}},
         {{L"Date Of Birth", L"DateOfBirth"},
          {L"Telephone", L"Telephone"},
          {L"Manager ID", L"ManagerID"},
          {L"Hire Date", L"HireDate"},
          {L"Termination Date", L"TerminationDate"}}},
        {L"Products",
         L"Product",
         &P::EditProducts,
         {{L"Name", L"Name", 200, AlignLeft, kGridText},
          {L"Sku", L"Sku", 100, AlignLeft, kGridText},
          {L"CategoryID", L"Category", 100, AlignLeft, kGridLookup, L"Category"},
          {L"CurrentInventory", L"Current Inventory", 100, AlignRight, kGridQuantity}},
         {{L"Name", L"Name"},
          {L"Sku", L"Sku"},
          {L"Category ID", L"CategoryID"},
          {L"Current Inventory", L"CurrentInventory", true}}},
        {L"Product Parts",
         L"ProductPart",
         &P::EditProducts,
         {{L"ProductID", L"Product", 200, AlignLeft, kGridLookup, L"Product"},
          {L"SerialNumber", L"Serial Number", 200, AlignLeft, kGridText},
          {L"IsInStock", L"In Stock", 100, AlignCentre, kGridText}},
         {{L"ProductID", L"ProductID"}, {L"SerialNumber", L"SerialNumber"}, {L"In Stock", L"IsInStock"}}},
        {L"Sales",
         L"OrderDetail",
         &P::IsAdministrator,
         {{L"lastupdatedate", L"Date", 100, AlignCentre, kGridDate},
          {L"Name", L"Name", 200, AlignLeft, kGridText},
          {L"Sku", L"SKU", 100, AlignLeft, kGridText},
          // A returned item is a line of the same table: its type tells it from a sale.
          {L"ItemType", L"Type", 100, AlignCentre, kGridText},
          {L"OrderQuantity", L"Quantity", 100, AlignCentre, kGridQuantity},
          {L"UnitPrice", L"Unit Price", 100, AlignRight, kGridDecimal}},
         {{L"ProductID", L"ProductID"}, {L"Date", L"lastupdatedate"}, {L"Type", L"ItemType"}},
         &settledsql::chargedLine},
        {L"Returns",
         L"Returns",
         &P::EditRefunds,
         {{L"lastupdatedate", L"Date", 100, AlignLeft, kGridDate},
          {L"ProductID", L"Product", 200, AlignLeft, kGridLookup, L"Product"},
          {L"SerialNumber", L"Serial Number", 200, AlignLeft, kGridText},
          {L"Quantity", L"Quantity", 100, AlignCentre, kGridQuantity},
          {L"UnitPrice", L"Unit Price", 100, AlignRight, kGridDecimal}},
         {{L"ProductID", L"ProductID"}, {L"Serial Number", L"SerialNumber"}}},
        {L"Payments",
         L"OrderPayment",
         &P::EditPayments,
         {{L"lastupdatedate", L"Date", 100, AlignCentre, kGridDate},
          {L"CustomerID", L"Customer", 200, AlignLeft, kGridLookup, L"Customer"},
          {L"PaymentType", L"Payment Method", 100, AlignCentre, kGridText},
          {L"PaymentAmount", L"Payment Amount", 100, AlignRight, kGridDecimal}},
         {{L"Customer ID", L"CustomerID"}, {L"Payment Method", L"PaymentType"}, {L"Date", L"lastupdatedate"}},
         &settledsql::chargedPayment},
        {L"Refunds",
         L"Refund",
         &P::EditRefunds,
         {{L"lastupdatedate", L"Date", 100, AlignCentre, kGridDate},
          {L"CustomerID", L"Customer", 200, AlignLeft, kGridLookup, L"Customer"},
          {L"PaymentType", L"Refund Method", 100, AlignCentre, kGridText},
          {L"RefundAmount", L"Refund Amount", 100, AlignRight, kGridDecimal}},
         {{L"Customer ID", L"CustomerID"}, {L"Refund Method", L"PaymentType"}, {L"Date", L"lastupdatedate"}},
         &settledsql::chargedRefund},
    };
    return types;
}

// Returns the first entry whose name matches, whatever the case, or null for an empty or unknown
// name. Callers must test for null, as m_typeName is empty until the first choice.
const ReportType* findType(const marlString& name) {
    for (const ReportType& type : reportTypes())
        if (name.equalsIgnoreCaseChars(type.name))
            return &type;
    return nullptr;
}

// Tells the operators that compare whole values from those that match part of a text. The codes
// must stay the same as the keys windowCreated gives the operator list: a comparison missing here
// would skip the number check in showReport.
bool isComparison(const marlString& op) {
    for (const wchar_t* code : {L"=", L"<=", L">=", L"<", L">"})
        if (op == code)
            return true;
    return false;
}

marlString imagePath(const wchar_t* file) {
    return marlApplication::getInstance().getImagesFolder() + L"/" + file;
}

} // namespace

FilteredReports::FilteredReports() = default;

FilteredReports::~FilteredReports() = default;

void FilteredReports::windowCreated(WindowEvent&) {
    setTitle(L"Filtered Reports");
    setSize(1800, 1000);
    setCentered(1);
    result = 0;
    struct ButtonText {
        marlButton& button;
        const wchar_t* text;
        const wchar_t* image;
    };
    // Each ButtonText holds a reference, so the calls in the loop change the window's own buttons
    // and not copies.
    for (const ButtonText& b : {ButtonText{m_showReportButton, L"Show Report", L"report.gif"},
                                ButtonText{m_exportButton, L"Export", L"export.gif"},
                                ButtonText{m_printButton, L"Print", L"print.gif"},
                                ButtonText{m_closeButton, L"Close", L"cancel.gif"}}) {
        b.button.setText(b.text);
        b.button.setImage(imagePath(b.image), 0);
    }
    m_showReportButton.setAction([this] { showReport(); });
    // This action takes the event, unlike the two beside it, because exportList opens its menu at
    // the event's screen position.
    m_exportButton.setAction([this](ActionEvent& event) { exportList(event); });
    m_closeButton.setAction([this] { cancelAndClose(); });
    // The list is printed through its export; the button stays for the layout.
    m_printButton.setEnabled(0);
    m_reportTypeLabel.setText(L"Report Type:");
    m_filterByLabel.setText(L"Filter By:");
    m_operatorLabel.setText(L"Operator:");
    m_filterValueLabel.setText(L"FilterValue");

    // Without a content panel only the placing is skipped; the lists below are still filled.
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        for (int width : {120, F, F, 120, 120})
            panel->addColumn(width, -1);
        // Rows 1, 3 and 5 are gaps of 10 between the controls. Row 4 takes the height left over
        // and holds the grid, which spans all five columns.
        for (int height : {30, 10, 30, 10, F, 10, 30})
            panel->addRow(height, -1);
        panel->addComponent(&m_reportTypeLabel, 0, 0, 1, 1, -1);
        panel->addComponent(&m_reportTypeList, 1, 0, 1, 1, -1);
        panel->addComponent(&m_showReportButton, 3, 0, 2, 1, -1);
        panel->addComponent(&m_filterByLabel, 0, 2, 1, 1, -1);
        panel->addComponent(&m_filterByList, 1, 2, 1, 1, -1);
        panel->addComponent(&m_operatorList, 2, 2, 1, 1, -1);
        panel->addComponent(&m_filterValueField, 3, 2, 2, 1, -1);
        panel->addComponent(&m_grid, 0, 4, 5, 1, -1);
        panel->addComponent(&m_exportButton, 0, 6, 1, 1, -1);
        panel->addComponent(&m_printButton, 3, 6, 1, 1, -1);
        panel->addComponent(&m_closeButton, 4, 6, 1, 1, -1);
    }
    // The first text is shown and the second is the code that showReport reads back as the
    // selected key.
    for (const auto& [text, code] : {std::pair{L"EXACT MATCH", L"="},
                                     {L"<=", L"<="},
                                     {L">=", L">="},
                                     {L"<", L"<"},
                                     {L">", L">"},
                                     {L"CONTAINS (LIKE %-%)", L"contains"},
                                     {L"ENDS WITH", L"endsWith"},
                                     {L"STARTS WITH", L"startsWith"}})
        m_operatorList.addItem(text, code, 0);
    m_operatorList.selectItemByKey(L"contains");
    m_grid.setRowHeaderShown(0);
    // The name serves as both text and key, so the selected text leads findType back to the same
    // entry.
    for (const ReportType& type : reportTypes())
        m_reportTypeList.addItem(type.name, type.name, 1);
    // Attached after the list is filled, so that no event raised by the filling can reach
    // selectionChanged.
    m_reportTypeList.setSelectionHandler(this);
}

// The buttons run their own actions.
void FilteredReports::actionPerformed(ActionEvent&) {}

// Prepares the window for the chosen type but opens no rows; that waits for Show Report. A
// selection that matches no type leaves everything as it was.
void FilteredReports::selectionChanged(SelectionEvent&) {
    const ReportType* type = findType(m_reportTypeList.getSelectedText());
    if (type == nullptr)
        return;
    // Set before the check below, which reads it. It also stays set after a refusal, so Show
    // Report and Export are refused again for the same type.
    m_typeName = type->name;
    m_tableName = type->table;
    // The former type's columns, rows and filters go before the right is checked; otherwise they
    // would stay on view after a refusal.
    m_grid.reset();
    m_grid.closeRecordset();
    m_filterByList.removeAllItems();
    if (!mayListChosenType()) {
        // Nothing of a type the user may not see: no columns, no filters, no table.
        m_tableName = marlString();
        return;
    }
    for (const TypeColumn& c : type->columns) {
        m_grid.addColumn({.name = c.name,
                          .caption = c.caption,
                          .width = c.width,
                          .alignment = c.alignment,
                          .type = c.kind});
        // The column holds a key: for CategoryID the grid looks for the Category row whose marluid
        // has that value and shows its Name.
        if (c.namedBy != nullptr)
            m_grid.setColumnLookup(c.name, c.namedBy, L"marluid", L"Name", 0);
    }
    for (const TypeFilter& f : type->filters)
        m_filterByList.addItem(f.text, f.column, 0);
}

bool FilteredReports::mayListChosenType() {
    const ReportType* type = findType(m_typeName);
    if (type == nullptr)
        return true; // no type: the grid's own "Database Error" tells so
    // The right is read from the user's record at each call and not remembered from the time the
    // type was chosen.
    if (getUserRights().*(type->right))
        return true;
    ::showErrorMessage(this, kUnauthorizedText, kUnauthorizedTitle);
    return false;
}

// Opens the chosen table with the user's filter, if complete, and the type's standing condition.
// If column, operator or value is empty, no user filter is added and the rows are not narrowed by
// one.
void FilteredReports::showReport() {
    if (!mayListChosenType())
        return;
    const marlString column = m_filterByList.getSelectedKey();
    const marlString op = m_operatorList.getSelectedKey();
    const marlString value = m_filterValueField.getText();
    int numeric = 0;
    // Only a complete filter with a comparison is checked for a number. Balance with "<=" and 50
    // gets kFilterNumeric, Balance with "contains" and 50 keeps 0, and Telephone with "=" keeps 0
    // because its filter is not marked numeric.
    if (!column.isEmpty() && !op.isEmpty() && !value.isEmpty() && isComparison(op)) {
        if (const ReportType* type = findType(m_typeName)) {
            for (const TypeFilter& f : type->filters)
                if (f.numeric && column.equalsIgnoreCaseChars(f.column))
                    numeric = kFilterNumeric;
        }
        // The parsed number serves only as a test; the filter receives the text as typed, together
        // with the flag.
        double number = 0.0;
        if (numeric && !parseFilterNumber(value, number)) {
            showWarningMessage(L"The filter value must be a number", marlString());
            return;
        }
    }
    // Filters from the last run would otherwise add up with each press of Show Report. This comes
    // after the number check, so a rejected value leaves the grid and its filters untouched.
    m_grid.removeAllFilters();
    // Column and operator are the program's own codes; the value is bound by the data layer.
    if (!column.isEmpty() && !op.isEmpty() && !value.isEmpty())
        m_grid.addFilter(column, op, value, numeric, 0);
    // Added whether or not the user filters. The whole condition goes in as the value, with no
    // column or operator, and is fetched at each run by calling the function.
    if (const ReportType* type = findType(m_typeName); type != nullptr && type->standing != nullptr)
        m_grid.addFilter(marlString(), marlString(), type->standing(), 0, 1);
    m_grid.openRecordset(m_tableName, m_orderByColumn, m_ascending);
}

// Checks the right again before the menu opens, so a refused type offers no export.
void FilteredReports::exportList(ActionEvent& event) {
    if (!mayListChosenType())
        return;
    marlPopupMenu menu;
    menu.addItem(L"Export to Excel", kExportToExcel, 1);
    menu.addItem(L"Export to Text (Pipe Delimited Text File)", kExportToText, 1);
    // A result that is neither of the two codes, such as a menu left without a choice, exports
    // nothing.
    const int chosen = menu.show(event.getScreenX(), event.getScreenY(), this);
    if (chosen == kExportToExcel)
        m_grid.exportToExcel();
    else if (chosen == kExportToText)
        m_grid.exportToPipeDelimitedText();
}

void FilteredReports::cancelAndClose() {
    result = 0;
    closeWindow();
}
