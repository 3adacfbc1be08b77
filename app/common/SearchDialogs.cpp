#include "SearchDialogs.h"

#include "CategoryRecord.h"
#include "RecordSelector.h"

namespace {

// The products of the System category are the program's own and are never offered.
marlString systemCategoryUid() {
    CategoryRecord system;
    return system.loadByNameAndType(L"System", L"STOCK") ? system.marluid : marlString();
}

void fillFilterBy(SearchPanel& panel,
                  std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> entries,
                  const wchar_t* selected) {
    for (const auto& [caption, column] : entries)
        panel.filterByBox().addItem(caption, column, 1);
    if (selected)
        panel.filterByBox().selectItemByKey(selected);
}

} // namespace

ProductPartialSkuSearchDialog::ProductPartialSkuSearchDialog(const marlString& skuPart) {
    setTitle(L"SKU Selection");
    m_tableName = L"Product";
    m_orderColumn = L"Name";
    AddColumn(L"Sku", L"Sku", 200, 1);
    AddColumn(L"Name", L"Product Name", 500, 1);
    // The fragment narrows the first list only; Show All drops it.
    addFilter(L"Sku", L"CONTAINS", skuPart);
    const marlString system = systemCategoryUid();
    if (!system.isEmpty())
        addFixedFilter(L"CategoryID", L"<>", system);
    m_keyColumn = L"marluid";
    m_textColumn = L"Name";
}

ProductPartialNameSearchDialog::ProductPartialNameSearchDialog(const marlString& namePart) {
    setTitle(L"Product Selection");
    m_tableName = L"Product";
    m_orderColumn = L"Name";
    AddColumn(L"Sku", L"Sku", 200, 1);
    AddColumn(L"Name", L"Product Name", 500, 1);
    addFilter(L"Name", L"CONTAINS", namePart);
    const marlString system = systemCategoryUid();
    if (!system.isEmpty())
        addFixedFilter(L"CategoryID", L"<>", system);
    m_keyColumn = L"marluid";
    m_textColumn = L"Name";
}

ProductPartSearchDialog::ProductPartSearchDialog(const marlString& productId, int listed) {
    setTitle(L"Part Selection");
    m_tableName = L"productpart";
    m_orderColumn = L"SerialNumber";
    AddColumn(L"serialnumber", L"Serial Number", 300, 1);
    addFixedFilter(L"ProductID", L"=", productId);
    if (listed == kPartsInStock)
        addFixedFilter(L"IsInStock", L"<>", L"N");
    else if (listed == kPartsSold)
        addFixedFilter(L"IsInStock", L"=", L"N");
    m_keyColumn = L"SerialNumber";
    m_textColumn = L"SerialNumber";
}

OrderSearchDialog::OrderSearchDialog(bool includeVoided) {
    setTitle(L"Sales Order Selection");
    m_tableName = L"OrderHeader";
    m_orderColumn = L"NativeID";
    AddColumn(L"NativeID", L"Order<br>Number", 1, 1);
    AddColumn(L"OrderDate", L"Order<br>Date", 1, 7);
    AddColumn(L"CustomerID", L"Customer", 2, 2);
    list().setColumnLookup(L"CustomerID", L"Customer", L"marluid", L"Name");
    if (includeVoided)
        AddColumn(L"OrderStatus", L"Status", 1, 1);
    else
        addFixedFilter(L"OrderStatus", L"<>", L"Voided");
    fillFilterBy(
        panel(),
        {{L"Order#", L"NativeID"}, {L"Customer ID", L"CustomerID"}, {L"Order Date - YYYYMMDD", L"OrderDate"}},
        L"NativeID");
    m_keyColumn = L"marluid";
    m_textColumn = L"marluid";
}

QuoteSearchDialog::QuoteSearchDialog() {
    setTitle(L"Quote Selection");
    m_tableName = L"QuoteHeader";
    m_orderColumn = L"NativeID";
    AddColumn(L"NativeID", L"Quote<br>Number", 1, 1);
    AddColumn(L"QuoteDate", L"Quote<br>Date", 1, 7);
    AddColumn(L"CustomerID", L"Customer", 2, 2);
    list().setColumnLookup(L"CustomerID", L"Customer", L"marluid", L"Name");
    fillFilterBy(
        panel(),
        {{L"Quote#", L"NativeID"}, {L"Customer ID", L"CustomerID"}, {L"Quote Date - YYYYMMDD", L"QuoteDate"}},
        L"NativeID");
    m_keyColumn = L"marluid";
    m_textColumn = L"marluid";
}

PurchaseOrderSearchDialog::PurchaseOrderSearchDialog() {
    setTitle(L"Purchase Order Selection");
    m_tableName = L"PurchaseOrderHeader";
    m_orderColumn = L"NativeID";
    AddColumn(L"NativeID", L"Order<br>Number", 1, 1);
    AddColumn(L"OrderDate", L"Order<br>Date", 1, 7);
    AddColumn(L"SupplierID", L"Supplier", 2, 2);
    list().setColumnLookup(L"SupplierID", L"Supplier", L"marluid", L"Name");
    fillFilterBy(panel(),
                 {{L"Order#", L"NativeID"},
                  {L"Order ID", L"marluid"},
                  {L"Supplier ID", L"SupplierID"},
                  {L"Order Date - YYYYMMDD", L"OrderDate"}},
                 L"NativeID");
    m_keyColumn = L"marluid";
    m_textColumn = L"marluid";
}

GiftCertificateSearchDialog::GiftCertificateSearchDialog() {
    setTitle(L"Gift Certificate Selection");
    m_tableName = L"GiftCertificate";
    m_orderColumn = L"NativeID";
    AddColumn(L"CertificateNumber", L"Certificate<br>Number", 2, 1);
    AddColumn(L"CustomerID", L"Customer", 2, 2);
    list().setColumnLookup(L"CustomerID", L"Customer", L"marluid", L"Name");
    AddColumn(L"IssuedToName", L"Issued To", 2, 1);
    AddColumn(L"PurchaseValue", L"Value", 1, 6);
    // The certificate number is what a customer brings, so the search starts on it.
    fillFilterBy(panel(),
                 {{L"Certificate#", L"CertificateNumber"},
                  {L"Customer ID", L"CustomerID"},
                  {L"Issued To", L"IssuedToName"}},
                 L"CertificateNumber");
    m_keyColumn = L"NativeID";
    m_textColumn = L"NativeID";
}

DepartmentSearchDialog::DepartmentSearchDialog() {
    setTitle(L"Department Selection");
    m_tableName = L"Department";
    AddColumn(L"Name", L"Department Name", 5, 1);
    fillFilterBy(panel(), {{L"Department Name", L"Name"}}, L"Name");
    m_keyColumn = L"marluid";
    m_textColumn = L"Name";
}

FuelTankSearchDialog::FuelTankSearchDialog() {
    setTitle(L"Fuel Tank Selection");
    m_tableName = L"FuelTank";
    AddColumn(L"TankNo", L"Tank Number", 1, 1);
    fillFilterBy(panel(), {{L"Tank Number", L"TankNo"}}, L"TankNo");
    m_keyColumn = L"marluid";
    m_textColumn = L"TankNo";
}
