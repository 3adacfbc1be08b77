#include "App_OrderFullfilment.h"

#include "App_UnshippedOrdersDialog.h"
#include "CustomerRecord.h"
#include "IDatabase.h"
#include "OrderFullfilmentRecord.h"
#include "OrderPaymentEntry.h"
#include "ProductRecord.h"
#include "RecordSelector.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlFont.h"
#include "marlGridColumn.h"
#include "marlLinePrinter.h"
#include "marlTheme.h"

namespace {

constexpr int F = marlTablePanel::FILL;
constexpr int kViewUnshipped = 1;
constexpr int kSelectOrder = 2;
constexpr int kSave = 13;
constexpr int kPrint = 26;
const marlColor kWhite(255, 255, 255);
const marlColor kBlack(0, 0, 0);

marlString wholeNumber(double quantity) {
    return marlString::fromLong(static_cast<long>(quantity));
}

} // namespace

App_OrderFullfilment::App_OrderFullfilment() {
    order.clear();
    buildControls();
}

App_OrderFullfilment::~App_OrderFullfilment() = default;

void App_OrderFullfilment::buildControls() {
    marlColor face;
    marlColor text;
    getThemeBackgroundColor(face);
    getThemeForegroundColor(text);
    menu.setItemHeight(40);
    menu.addItem(L"View Unshipped Orders", marlString::fromInt(kViewUnshipped), marlString(), face, text);
    menu.addItem(L"Select Order", marlString::fromInt(kSelectOrder), marlString(), face, text);
    menu.addSeparator();
    menu.addItem(L"Save", marlString::fromInt(kSave), marlString(), face, text);
    menu.addItem(L"Print", marlString::fromInt(kPrint), marlString(), face, text);
    menu.setAction([this](ActionEvent& event) { runCommand(event.getCode()); });
    lines.setTitle(L"ORDER FULLFILMENT");
    lines.setRowHeaderShown(0);
    // The shown columns sit centred on their first line.
    lines.addColumn({.name = L"Sku", .caption = L"Sku", .width = 30, .alignment = AlignCentreTop});
    lines.addColumn({.name = L"Name", .caption = L"Name", .width = 70, .alignment = AlignCentreTop});
    lines.addColumn(
        {.name = L"OrderQuantity", .caption = L"Ordered Qty", .width = 20, .alignment = AlignCentreTop});
    lines.addColumn(
        {.name = L"ShippedQuantity", .caption = L"Shipped Qty", .width = 20, .alignment = AlignCentreTop});
    lines.addColumn({.name = L"QuantityToShip",
                     .caption = L"Qty To Ship",
                     .width = 20,
                     .alignment = AlignCentreTop,
                     .editable = 1});
    NumberField toShip;
    toShip.whole = true;
    toShip.emptyIsZero = true; // a line left blank ships nothing
    lines.setColumnNumber(L"QuantityToShip", toShip);
    for (const wchar_t* hidden : {L"itemid", L"customerid", L"serialnumber", L"modelItemIndex"})
        lines.addColumn({.name = hidden, .caption = L"", .width = 30, .visible = 0});
    addColumn(F, -1);
    addColumn(10, -1);
    addColumn(180, -1);
    addRow(120, -1);
    addRow(F, -1);
    addComponent(&header, 0, 0, 1, 1, -1);
    addComponent(&lines, 0, 1, 1, 1, -1);
    addComponent(&menu, 2, 0, 1, 2, -1);
}

void App_OrderFullfilment::runCommand(int64_t command) {
    if (command == kViewUnshipped)
        viewUnshippedOrders();
    else if (command == kSelectOrder)
        selectOrder();
    else if (command == kSave)
        saveShipments();
    else if (command == kPrint)
        printSheet();
}

int App_OrderFullfilment::canLeavePanel() {
    if (!lines.isModified())
        return 1;
    // Cancel, which Escape answers, keeps the order and its typed quantities on the screen.
    const int answer =
        askQuestion(L"This order has been modified, SAVE CHANGES?", L"SAVE CHANGES?", QuestionYesNoCancel);
    if (answer == AnswerNo)
        return 1;
    return answer == AnswerYes ? saveShipments() : 0;
}

// Typed quantities are not dropped silently: switching orders asks first.
void App_OrderFullfilment::selectOrder() {
    RecordSelector selector;
    marlString key;
    marlString text;
    if (!selector.SelectOrder(this, key, text, false))
        return;
    if (canLeavePanel() <= 0)
        return;
    loadOrder(key);
}

void App_OrderFullfilment::viewUnshippedOrders() {
    App_UnshippedOrdersDialog list;
    list.showModal(this);
    if (list.result != 1 || canLeavePanel() <= 0)
        return;
    loadOrder(list.chosenOrderId);
}

void App_OrderFullfilment::printSheet() {
    if (order.marluid.isEmpty()) {
        showWarningMessage(L"Please select the order to print first", L"Print");
        return;
    }
    marlLinePrinter printer;
    printer.setDocumentTitle(L"Order Fullfilment " + order.NativeID);
    const marlString face = getDefaultFontName();
    printer.addHeaderLine(0, 0, 0);
    printer.addHeaderItem(L"ORDER FULLFILMENT", 100, AlignCentre, 1, kWhite, kBlack, face, 12, 1, 0, 0, 0);
    printer.addHeaderLine(0, 0, 0);
    printer.addHeaderItem(L"Order # " + order.NativeID + L"  " + formatDateForDisplay(order.OrderDate), 100,
                          AlignCentre, 1, kWhite, kBlack, face, 10, 0, 0, 0, 0);
    // The customer as the screen's header shows it.
    for (const marlTextGrid::Row& row : header.getRows()) {
        if (row.cells.size() < 2)
            continue;
        marlString label = row.cells[0].text;
        marlString value = row.cells[1].text;
        printer.addHeaderLine(0, 0, 0);
        printer.addHeaderItem(label.trim(), 30, AlignLeft, 1, kWhite, kBlack, face, 10, 1, 0, 0, 0);
        printer.addHeaderItem(value.trim(), 70, AlignLeft, 1, kWhite, kBlack, face, 10, 0, 0, 0, 0);
    }
    printer.addHeaderLine(0, 1, 0);
    const wchar_t* columns[] = {L"Sku", L"Name", L"OrderQuantity", L"ShippedQuantity"};
    const int widths[] = {20, 50, 15, 15};
    const wchar_t* captions[] = {L"Sku", L"Name", L"Ordered Qty", L"Shipped Qty"};
    for (int i = 0; i < 4; ++i)
        printer.addHeaderItem(captions[i], widths[i], i < 2 ? AlignLeft : AlignRight, 1, kWhite, kBlack, face,
                              10, 1, 0, 0, 0);
    if (printer.beginPrinting() == 0)
        return;
    for (int64_t row = 0; row < lines.sourceGetRowCount(); ++row) {
        printer.beginLine(0, 0, 0);
        for (int i = 0; i < 4; ++i) {
            marlString value;
            lines.getValueByColumnName(row, columns[i], value);
            printer.addItem(value, widths[i], i < 2 ? AlignLeft : AlignRight, 1, kWhite, kBlack, face, 10, 0,
                            0, 0, 0);
        }
        printer.printLine();
    }
    if (!printer.endPrinting())
        showErrorMessage(printer.getLastError(), L"Print");
}

int App_OrderFullfilment::loadOrder(const marlString& key) {
    if (!order.loadByUid(key) && !order.loadByNativeId(key)) {
        showErrorMessage(L"Error retrieving the order with the specified order id", marlString());
        return 0;
    }
    setCursor(CursorArrow);
    lines.setPaintEnabled(0);
    lines.removeAllRows();
    lines.setTitle(L"O R D E R # " + order.NativeID);
    for (std::size_t i = 0; i < order.details.size(); ++i) {
        const OrderDetailRecord& line = order.details[i];
        const int64_t row = lines.sourceAppendRow(0);
        ProductRecord product;
        lines.setValueAt(row, L"Sku", product.loadByUid(line.ProductID) ? product.Sku : marlString());
        lines.setValueAt(row, L"Name", line.Name);
        lines.setValueAt(row, L"OrderQuantity", wholeNumber(line.OrderQuantity));
        lines.setValueAt(row, L"ShippedQuantity", wholeNumber(line.ShippedQuantity));
        lines.setValueAt(row, L"QuantityToShip", marlString());
        lines.setValueAt(row, L"itemid", line.marluid);
        lines.setValueAt(row, L"customerid", order.CustomerID);
        lines.setValueAt(row, L"serialnumber", line.SerialNumber);
        lines.setValueAt(row, L"modelItemIndex", marlString::fromLong(static_cast<long>(i)));
    }
    showCustomer(order.CustomerID);
    lines.clearModified();
    lines.setPaintEnabled(1);
    lines.repaint();
    setCursor(CursorArrow);
    return 1;
}

void App_OrderFullfilment::addHeaderRow(int row, const marlString& label, const marlString& value) {
    marlColor face;
    marlColor text;
    getThemeBackgroundColor(face);
    getThemeForegroundColor(text);
    header.addRow(15);
    header.setCell(row, 0, label, 0, 1, 0, marlString(), 0, 0, face, text);
    header.setCell(row, 1, value, 0, 0, 0, marlString(), 0, 0, marlColor(231, 231, 231), marlColor(0, 0, 0));
}

void App_OrderFullfilment::showCustomer(const marlString& customerId) {
    if (customerId.isEmpty())
        return;
    marlString walkIn;
    getWalkInCustomerId(walkIn);
    const bool isWalkIn = customerId.equalsIgnoreCase(walkIn);
    CustomerRecord customer;
    if (!isWalkIn && !customer.loadByUid(customerId))
        return;
    header.setPaintEnabled(0);
    header.clear();
    for (int weight : {30, 40, 30})
        header.addColumn(weight);
    if (isWalkIn) {
        addHeaderRow(0, L"Customer:", L"Walk-in Customer");
        addHeaderRow(1, L"Address:", L"Unknown");
        addHeaderRow(2, L"Telephone:", L"Unknown");
    } else {
        addHeaderRow(0, L"Customer:", customer.FirstName + L" " + customer.LastName);
        addHeaderRow(1, L"Address:", customer.AddressLine1);
        addHeaderRow(2, marlString(), customer.AddressLine2);
        addHeaderRow(3, L"Telephone:", customer.Telephone);
    }
    header.setPaintEnabled(1);
    header.repaint();
}

long App_OrderFullfilment::quantityAt(int64_t row, const wchar_t* column) {
    marlString value;
    lines.getValueByColumnName(row, column, value);
    return static_cast<long>(value.toDouble(-1));
}

int App_OrderFullfilment::saveShipments() {
    if (order.marluid.isEmpty())
        return 0;
    if (!lines.checkNumberCells())
        return 0;
    const int64_t rows = lines.sourceGetRowCount();
    long total = 0;
    for (int64_t row = 0; row < rows; ++row) {
        const long toShip = quantityAt(row, L"QuantityToShip");
        total += toShip;
        if (toShip > 0 && quantityAt(row, L"ShippedQuantity") + toShip > quantityAt(row, L"OrderQuantity")) {
            showErrorMessage(L"The shipped quantity for item " +
                                 marlString::fromLong(static_cast<long>(row + 1)) +
                                 L" cannot exceed the order quantity.",
                             L"Invalid shipping quantity");
            return 0;
        }
    }
    if (total < 1)
        return 1;
    // Any failure below gives the order in memory back as it was; the grid keeps what was typed.
    const OrderHeaderRecord before = order;
    marlString error;
    for (int64_t row = 0; row < rows; ++row) {
        const long toShip = quantityAt(row, L"QuantityToShip");
        if (toShip <= 0)
            continue;
        const int index = static_cast<int>(quantityAt(row, L"modelItemIndex"));
        const double shipped = index >= 0 && index < static_cast<int>(order.details.size())
                                   ? order.details[static_cast<std::size_t>(index)].ShippedQuantity
                                   : 0.0;
        if (!order.setLineShippedQuantity(index, shipped + static_cast<double>(toShip), error)) {
            order = before;
            showErrorMessage(L"Error updating the order shipped quantity: " + error, L"Error");
            return 0;
        }
    }
    IDatabase* db = RecordStore::database();
    {
        // The shipment rows and the order's re-save (which joins this transaction) stand or fall
        // together; the re-save moves the stock, once.
        RecordTransaction transaction(db);
        if (!transaction.isActive()) {
            if (db)
                db->getLastError(error);
            order = before;
            showErrorMessage(error, L"Error Saving the shipped items in the database");
            return 0;
        }
        for (int64_t row = 0; row < rows; ++row) {
            const long toShip = quantityAt(row, L"QuantityToShip");
            if (toShip <= 0)
                continue;
            const int index = static_cast<int>(quantityAt(row, L"modelItemIndex"));
            marlString customerId;
            marlString serial;
            lines.getValueByColumnName(row, L"customerid", customerId);
            lines.getValueByColumnName(row, L"serialnumber", serial);
            OrderFullfilmentRecord shipment;
            shipment.OrderID = order.marluid;
            shipment.ProductID = before.details[static_cast<std::size_t>(index)].ProductID;
            shipment.CustomerID = customerId;
            shipment.SerialNumber = serial;
            shipment.Quantity = static_cast<double>(toShip);
            if (!shipment.saveRowOnly(error)) {
                order = before;
                showErrorMessage(error, L"Error Saving the shipped items in the database");
                return 0;
            }
        }
        if (!order.save({}, 0, error)) {
            order = before;
            showErrorMessage(error, L"Error Saving the Order");
            return 0;
        }
        if (!transaction.commit()) {
            db->getLastError(error);
            order = before;
            showErrorMessage(error, L"Error Saving the shipped items in the database");
            return 0;
        }
    }
    loadOrder(order.marluid);
    return 1;
}
