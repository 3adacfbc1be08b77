#include "App_CustomerHistoryPanel.h"

#include "App_Software.h"
#include "AppointmentRecord.h"
#include "BusinessQueries.h"
#include "CustomerRecord.h"
#include "IDatabase.h"
#include "ProductRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlDates.h"
#include "marlGridColumn.h"
#include "marlNumberText.h"
#include "marlStoredValues.h"
#include "marlTheme.h"

#include <functional>

namespace {

struct ColumnLayout {
    const wchar_t* caption;
    int alignment;
    int width;
    int totalled;
};

marlString titleText(const marlString& prefix) {
    return prefix + marlString::fromDouble(App_CustomerHistoryPanel::kRowsPerGrid, 0) +
           L" Most Recent transactions/type";
}

marlString money(const marlString& stored) {
    return amountForDisplay(stored.toDouble(-1));
}

// As the product's quantities show elsewhere: 1, 2.5.
marlString quantity(const marlString& stored) {
    return quantityForDisplay(stored.toDouble(-1));
}

// Runs the statement and hands each row to the reader until it answers false; a statement that
// cannot run hands nothing.
void eachRow(const marlString& sql, const std::function<bool(ReadOnlyCursor&)>& read) {
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor, sql, SqlParameters()))
        return;
    while (cursor.moveNext())
        if (!read(cursor))
            break;
    cursor.close();
}

} // namespace

App_CustomerHistoryPanel::App_CustomerHistoryPanel() {
    buildGrids();
    layOut();
}

App_CustomerHistoryPanel::~App_CustomerHistoryPanel() = default;

void App_CustomerHistoryPanel::layOut() {
    addColumn(FILL, -1);
    addRow(FILL, -1);
    addComponent(&m_grid, 0, 0, 1, 1, -1);
}

void App_CustomerHistoryPanel::buildGrids() {
    m_grid.setTitle(titleText(marlString()));
    const int left = m_grid.addSection(50);
    const int right = m_grid.addSection(50);
    marlColor header;
    marlColor headerText;
    getThemeHeaderColor(header);
    getThemeHeaderTextColor(headerText);
    const App_Software& software = App_Software::getInstance();

    struct GridLayout {
        Grid grid;
        const wchar_t* title;
        int pane;
        bool present;
        std::vector<ColumnLayout> columns;
    };
    // Each date column has room for a whole date ("12/27/2026") on a 1024-pixel screen.
    const std::vector<GridLayout> layouts = {
        {Rentals,
         L" R E N T A L S",
         left,
         software.isRentalEdition(),
         {{L"Product Name", AlignLeft, 45, 0},
          {L"Serial Number", AlignLeft, 30, 0},
          {L"Rental Date", AlignRight, 25, 0}}},
        {Summary,
         L" S U M M A R Y",
         right,
         true,
         {{L"Type", AlignLeft, 75, 0}, {L"Amount", AlignRight, 25, 0}}},
        {Purchases,
         L" P U R C H A S E S",
         left,
         true,
         {{L"Product Name", AlignLeft, 25, 0},
          {L"Quantity", AlignRight, 15, 0},
          {L"Price/Unit", AlignRight, 15, 0},
          {L"Tax", AlignRight, 15, 0},
          {L"Discount", AlignRight, 15, 0},
          {L"Total", AlignRight, 15, 1}}},
        {Payments,
         L" P A Y M E N T S",
         right,
         true,
         {{L"Date", AlignCentre, 25, 0},
          {L"Payment Type", AlignLeft, 25, 0},
          {L"Order Number", AlignLeft, 30, 0},
          {L"Amount", AlignRight, 20, 1}}},
        {Returns,
         L" R E T U R N S",
         left,
         true,
         {{L"Date", AlignLeft, 25, 0},
          {L"Product", AlignLeft, 35, 0},
          {L"Quantity", AlignRight, 20, 0},
          {L"Amount", AlignRight, 20, 1}}},
        {Refunds,
         L" R E F U N D S",
         right,
         true,
         {{L"Refund Date", AlignCentre, 25, 0},
          {L"Refund Amount", AlignRight, 25, 0},
          {L"Note", AlignLeft, 50, 0}}},
        {ItemsDelivered,
         L" I T E M S   D E L I V E R E D",
         left,
         software.isWholesaleEdition(),
         {{L"Order Number", AlignLeft, 50, 0},
          {L"Product", AlignLeft, 25, 0},
          {L"Quantity", AlignRight, 25, 0}}},
        {LayawayPurchases,
         L" L A Y A W A Y   P UR C H A S E S",
         right,
         true,
         {{L"Product Name", AlignLeft, 50, 0},
          {L"Quantity", AlignRight, 25, 0},
          {L"Price/Unit", AlignRight, 25, 0}}},
        {LayawayPayments,
         L" L A Y A W A Y   P A Y M E N T S",
         right,
         true,
         {{L"Date", AlignCentre, 25, 0},
          {L"Payment Type", AlignLeft, 50, 0},
          {L"Amount", AlignRight, 25, 1}}},
        {Repairs,
         L" R E P A I R S",
         left,
         software.isJewelryEdition() || software.isCellularEdition(),
         {{L"Description", AlignLeft, 40, 0},
          {L"Repair Status", AlignLeft, 35, 0},
          {L"Entry Date", AlignCentre, 25, 0}}},
        {Appointments,
         L" A P P O I N T M E N T S ",
         left,
         software.isSalonEdition(),
         {{L"Service", AlignLeft, 50, 0}, {L"Date", AlignCentre, 25, 0}, {L"Time", AlignCentre, 25, 0}}},
    };
    for (const GridLayout& layout : layouts) {
        if (!layout.present)
            continue;
        const int id = m_grid.addTable(layout.pane, layout.title, 0, 0, 0, header, headerText);
        m_gridIds[layout.grid] = id;
        for (const ColumnLayout& column : layout.columns)
            // The columns set at the right hold figures and dates, which are never cut.
            m_grid.addColumn(id, column.caption, column.alignment, column.width,
                             column.alignment == AlignRight ? kGridDecimal : kGridText, column.totalled);
    }
}

void App_CustomerHistoryPanel::loadCustomer(const marlString& customerId) {
    m_customerId = customerId;
    m_customerName = marlString();
    m_grid.setPaintEnabled(0);
    m_grid.setTitle(titleText(marlString()));
    for (int id : m_gridIds)
        if (id >= 0)
            m_grid.removeAllRows(id);

    marlString walkIn;
    getWalkInCustomerId(walkIn);
    CustomerRecord customer;
    if (customerId.isEmpty() || customerId.equalsIgnoreCase(walkIn) || !customer.loadByUid(customerId)) {
        m_grid.setPaintEnabled(1);
        m_grid.repaint();
        return;
    }
    m_customerName = customer.Name;
    m_grid.setTitle(titleText(L"Customer Name: " + customer.Name + L"     -     "));
    loadPayments();
    loadReturns();
    loadRefunds();
    loadPurchases();
    if (m_gridIds[ItemsDelivered] >= 0)
        loadItemsDelivered();
    loadLayawayPurchases();
    if (m_gridIds[Rentals] >= 0)
        loadRentals();
    if (m_gridIds[Repairs] >= 0)
        loadRepairs();
    if (m_gridIds[Appointments] >= 0)
        loadAppointments();
    loadSummary();
    m_grid.setPaintEnabled(1);
    m_grid.repaint();
}

void App_CustomerHistoryPanel::loadPayments() {
    int payments = 0;
    int layaway = 0;
    // A credit the customer was brought in with is listed among the payments it counts with.
    eachRow(buildAccountPaymentsRowsSql(m_customerId, marlString(), marlString(), 1),
            [&](ReadOnlyCursor& cursor) {
                marlString item = cursor.getColumnValue(L"LayawayItemID");
                const bool forLayaway = !item.trim().isEmpty();
                int& count = forLayaway ? layaway : payments;
                const double amount = cursor.getColumnValue(L"PaymentAmount").toDouble(-1);
                if (count < kRowsPerGrid) {
                    const int id = m_gridIds[forLayaway ? LayawayPayments : Payments];
                    const int row = m_grid.addRow(id, 0, 0);
                    m_grid.setValueAt(id, row, L"Date",
                                      formatDateForDisplay(cursor.getColumnValue(L"PaymentDate")));
                    m_grid.setValueAt(id, row, L"Payment Type", cursor.getColumnValue(L"PaymentMethodName"));
                    m_grid.setValueAt(id, row, L"Amount", marlString::fromDouble(amount, 2));
                    if (!forLayaway)
                        m_grid.setValueAt(id, row, L"Order Number", cursor.getColumnValue(L"OrderNumber"));
                    ++count;
                }
                return payments < kRowsPerGrid || layaway < kRowsPerGrid;
            });
    // A repair's deposit is money the customer paid at the counter, in cash.
    const int id = m_gridIds[Payments];
    eachRow(buildRepairDepositsSql(m_customerId, 1), [&](ReadOnlyCursor& cursor) {
        if (payments++ >= kRowsPerGrid)
            return false;
        const int row = m_grid.addRow(id, 0, 0);
        m_grid.setValueAt(id, row, L"Date", formatDateForDisplay(cursor.getColumnValue(L"EntryDate")));
        m_grid.setValueAt(id, row, L"Payment Type", L"Cash");
        m_grid.setValueAt(id, row, L"Order Number", L"Repair Order " + cursor.getColumnValue(L"NativeID"));
        m_grid.setValueAt(id, row, L"Amount",
                          marlString::fromDouble(cursor.getColumnValue(L"PaymentAmount").toDouble(-1), 2));
        return true;
    });
}

void App_CustomerHistoryPanel::loadReturns() {
    const int id = m_gridIds[Returns];
    int count = 0;
    // Every order that is not voided, open ones too, as the account counts them.
    eachRow(
        buildChargedReturnsSql(m_customerId, marlString(), marlString(), 0, 1), [&](ReadOnlyCursor& cursor) {
            if (count++ >= kRowsPerGrid)
                return false;
            const double amount = cursor.getColumnValue(L"Amount").toDouble(-1);
            const int row = m_grid.addRow(id, 0, 0);
            m_grid.setValueAt(id, row, L"Date", formatDateForDisplay(cursor.getColumnValue(L"ReturnDate")));
            m_grid.setValueAt(id, row, L"Product", cursor.getColumnValue(L"ProductName"));
            m_grid.setValueAt(id, row, L"Quantity", quantity(cursor.getColumnValue(L"Quantity")));
            m_grid.setValueAt(id, row, L"Amount", marlString::fromDouble(amount, 2));
            return true;
        });
}

void App_CustomerHistoryPanel::loadRefunds() {
    const int id = m_gridIds[Refunds];
    int count = 0;
    eachRow(buildRefundsSql(m_customerId, marlString(), marlString(), 0, 1), [&](ReadOnlyCursor& cursor) {
        if (count++ >= kRowsPerGrid)
            return false;
        const double amount = cursor.getColumnValue(L"RefundAmount").toDouble(-1);
        const int row = m_grid.addRow(id, 0, 0);
        m_grid.setValueAt(id, row, L"Note", cursor.getColumnValue(L"Note"));
        m_grid.setValueAt(id, row, L"Refund Date",
                          formatDateForDisplay(cursor.getColumnValue(L"RefundDate")));
        m_grid.setValueAt(id, row, L"Refund Amount", marlString::fromDouble(amount, 2));
        return true;
    });
}

void App_CustomerHistoryPanel::loadPurchases() {
    const int id = m_gridIds[Purchases];
    int count = 0;
    // Every order that is not voided, open ones too, and a balance the customer was brought in
    // owing, as the account counts them.
    eachRow(buildAccountSalesRowsSql(m_customerId, marlString(), marlString(), 1),
            [&](ReadOnlyCursor& cursor) {
                if (count++ >= kRowsPerGrid)
                    return false;
                const double total = cursor.getColumnValue(L"itemtotal").toDouble(-1);
                const int row = m_grid.addRow(id, 0, 0);
                const marlString name = cursor.getColumnValue(L"Name");
                m_grid.setValueAt(id, row, L"Product Name", name);
                m_grid.setValueAt(id, row, L"Total", marlString::fromDouble(total, 2));
                // The opening balance is an amount alone: no quantity, price, tax or discount.
                if (name.str() == kOpeningBalanceName && cursor.getColumnValue(L"OrderQuantity").isEmpty())
                    return true;
                m_grid.setValueAt(id, row, L"Quantity", quantity(cursor.getColumnValue(L"OrderQuantity")));
                m_grid.setValueAt(id, row, L"Price/Unit", money(cursor.getColumnValue(L"UnitPrice")));
                m_grid.setValueAt(id, row, L"Tax", money(cursor.getColumnValue(L"taxamount")));
                m_grid.setValueAt(id, row, L"Discount", money(cursor.getColumnValue(L"discountamount")));
                return true;
            });
}

void App_CustomerHistoryPanel::loadItemsDelivered() {
    const int id = m_gridIds[ItemsDelivered];
    int count = 0;
    eachRow(buildFulfilmentHistorySql(m_customerId, marlString(), marlString(), 1),
            [&](ReadOnlyCursor& cursor) {
                const int row = m_grid.addRow(id, 0, 0);
                m_grid.setValueAt(id, row, L"Order Number", cursor.getColumnValue(L"OrderNumber"));
                m_grid.setValueAt(id, row, L"Product", cursor.getColumnValue(L"ProductName"));
                m_grid.setValueAt(id, row, L"Quantity", quantity(cursor.getColumnValue(L"Quantity")));
                return ++count < kRowsPerGrid;
            });
}

void App_CustomerHistoryPanel::loadLayawayPurchases() {
    const int id = m_gridIds[LayawayPurchases];
    int count = 0;
    eachRow(buildLayawayHistorySql(m_customerId, marlString(), marlString(), 1), [&](ReadOnlyCursor& cursor) {
        const int row = m_grid.addRow(id, 0, 0);
        m_grid.setValueAt(id, row, L"Product Name", cursor.getColumnValue(L"Name"));
        m_grid.setValueAt(id, row, L"Quantity", quantity(cursor.getColumnValue(L"OrderQuantity")));
        m_grid.setValueAt(id, row, L"Price/Unit", money(cursor.getColumnValue(L"UnitPrice")));
        return ++count < kRowsPerGrid;
    });
}

void App_CustomerHistoryPanel::loadRentals() {
    const int id = m_gridIds[Rentals];
    int count = 0;
    eachRow(buildRentedPartsSql(m_customerId, 0), [&](ReadOnlyCursor& cursor) {
        const int row = m_grid.addRow(id, 0, 0);
        // The unit's product by name, one taken out of use too; never by its key.
        marlString name;
        RecordStore::readKeyedValue(ProductRecord::tableName(), L"Name", cursor.getColumnValue(L"ProductID"),
                                    name);
        m_grid.setValueAt(id, row, L"Product Name", name);
        m_grid.setValueAt(id, row, L"Serial Number", cursor.getColumnValue(L"SerialNumber"));
        m_grid.setValueAt(id, row, L"Rental Date",
                          formatTimestampForDisplay(cursor.getColumnValue(L"RentalStartDateTime")));
        return ++count < kRowsPerGrid;
    });
}

void App_CustomerHistoryPanel::loadRepairs() {
    const int id = m_gridIds[Repairs];
    int count = 0;
    eachRow(buildOpenRepairOrdersSql(m_customerId, marlString(), marlString(), 0),
            [&](ReadOnlyCursor& cursor) {
                const int row = m_grid.addRow(id, 0, 0);
                m_grid.setValueAt(id, row, L"Description", cursor.getColumnValue(L"Description"));
                m_grid.setValueAt(id, row, L"Repair Status", cursor.getColumnValue(L"RepairStatus"));
                m_grid.setValueAt(id, row, L"Entry Date",
                                  formatDateForDisplay(cursor.getColumnValue(L"EntryDate")));
                return ++count < kRowsPerGrid;
            });
}

void App_CustomerHistoryPanel::loadAppointments() {
    const int id = m_gridIds[Appointments];
    RecordsetHandle recordset(RecordStore::database());
    if (!recordset.isValid())
        return;
    IDatabase* db = recordset.database();
    db->RecordsetAddFilterColumn(recordset.id(), marlString(L"CustomerID"), marlString(L"="), m_customerId, 0,
                                 0);
    if (!db->RecordsetOpen(recordset.id(), AppointmentRecord::tableName(), marlString(L"AppointmentDate"), 0))
        return;
    int count = 0;
    for (int more = db->RecordsetMoveFirst(recordset.id()); more && count < kRowsPerGrid;
         more = db->RecordsetMoveNext(recordset.id()), ++count) {
        AppointmentRecord appointment;
        appointment.readFrom(recordset.id());
        const int row = m_grid.addRow(id, 0, 0);
        m_grid.setValueAt(id, row, L"Service", appointment.ServiceName);
        m_grid.setValueAt(id, row, L"Date", formatDateForDisplay(appointment.AppointmentDate));
        m_grid.setValueAt(id, row, L"Time", formatTimeForDisplay(appointment.AppointmentTime));
    }
}

// The account's own figures, not the rows listed: the balance shown is the one the account
// holds, open orders and layaway payments included. Purchases are net of what came back, so that
// BALANCE = Purchases + Refunds - Payments still holds.
void App_CustomerHistoryPanel::loadSummary() {
    CustomerAccountFigures account;
    if (!readCustomerAccount(m_customerId, account))
        return;
    const int id = m_gridIds[Summary];
    const struct {
        const wchar_t* type;
        double amount;
        int shaded;
    } lines[] = {{L"Purchases", account.sales - account.returns, 0},
                 {L"Payments", account.payments, 0},
                 {L"Refunds", account.refunds, 0},
                 {L"BALANCE", account.balance, 1}};
    for (const auto& line : lines) {
        const int row = m_grid.addRow(id, line.shaded, 1);
        m_grid.setValueAt(id, row, L"Type", line.type);
        m_grid.setValueAt(id, row, L"Amount", marlString::fromDouble(roundToDecimals(line.amount, 2), 2));
    }
}
