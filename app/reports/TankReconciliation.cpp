/*
 * Works out one tank's month from the fuel sale and fuel purchase tables and shows it in the
 * viewer. The report function describes the layout, then computeTankReconciliation builds three
 * statements and runs them in turn: the last stick reading before the month, the month's entries,
 * and the deliveries per day. Each entry opens at the reading that closed the one before it, so
 * the figures depend on the sort order of the entries. The caller receives rows only after all
 * three queries have succeeded.
 */
#include "TankReconciliation.h"

#include "App_Software.h"
#include "FuelTankRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "ReportLayout.h"
#include "SettledSalesSql.h"
#include "SqlParameters.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlMessageBox.h"
#include "marlReportViewer.h"
#include "marlStoredValues.h"
#include "marlWindow.h"

#include <functional>

namespace {

// Leading zeros keep dates built from these parts in order when compared as text: month 3 at two
// digits gives 03. A longer value is not cut.
marlString padded(int value, int digits) {
    marlString text = marlString::fromLong(value);
    while (text.length() < digits)
        text = L"0" + text;
    return text;
}

// Runs the query and hands each row to `row`; false with the reason when it could not run or
// stopped early. `firstOnly` reads one row, then closes.
bool readRows(const marlString& sql, bool firstOnly, const std::function<void(ReadOnlyCursor&)>& row,
              marlString& error) {
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor, sql, SqlParameters())) {
        error = cursor.getLastError();
        // The cursor's own reason comes first; the statement text stands in when there is none, so
        // a false return always carries a message.
        if (error.isEmpty())
            error = L"Error executing " + sql;
        return false;
    }
    while (cursor.moveNext()) {
        row(cursor);
        if (firstOnly)
            break;
    }
    // The loop ends both after the last row and on a failure, so only hasFailed tells a complete
    // result from one cut short. It is asked, and the message fetched, before the cursor closes.
    const bool failed = cursor.hasFailed();
    if (failed)
        error = cursor.getLastError().isEmpty() ? L"Error executing " + sql : cursor.getLastError();
    cursor.close();
    return !failed;
}

// A stored figure in gallons, to the two decimals the fuel records keep.
double gallons(const marlString& stored) {
    // A stored 812.346 becomes 812.35. Sales, readings and deliveries all pass through here, so
    // they are rounded alike.
    return roundToDecimals(stored.toDouble(-1), 2);
}

} // namespace

// For February 2024 the bounds are 20240201 and 20240229. The reading before is taken strictly
// below the first bound, so no entry can be both the month's opening and one of its rows. The
// values are quoted into the text because readRows runs it with an empty parameter set.
TankReconciliationSql buildTankReconciliationSql(int year, int month, const marlString& fuelTypeId) {
    const marlString prefix = padded(year, 4) + padded(month, 2);
    const marlString first = prefix + L"01";
    const marlString last = prefix + padded(getDaysInMonth(year, month), 2);
    const SqlQueryContext q;
    const marlString fuelType = q.quote(fuelTypeId);
    TankReconciliationSql sql;
    // Entries of one day keep the order they were written in.
    sql.readingBefore =
        L"SELECT FuelSale.StickReading AS StickReading FROM FuelSale WHERE FuelSale.FuelTypeID=" + fuelType +
        L" AND FuelSale.EntryDate<" + q.quote(first) + L" AND " + q.atLocation(L"FuelSale") +
        L" ORDER BY FuelSale.EntryDate DESC, FuelSale.NativeID DESC";
    // Sorted forwards by the same two keys that the reading before sorts backwards; the chain of
    // opening readings relies on this order.
    sql.entries =
        L"SELECT FuelSale.EntryDate AS EntryDate, FuelSale.Gallons AS Gallons, FuelSale.StickReading AS "
        L"StickReading FROM FuelSale WHERE FuelSale.FuelTypeID=" +
        fuelType + q.within(L"FuelSale.EntryDate", first, last) + L" AND " + q.atLocation(L"FuelSale") +
        L" ORDER BY FuelSale.EntryDate, FuelSale.NativeID";
    // Grouping by day turns several invoices of one date into a single row; a missing volume
    // counts as 0 in the sum.
    sql.deliveries =
        L"SELECT FuelPurchase.InvoiceDate AS InvoiceDate, SUM(COALESCE(FuelPurchase.Volume,0)) AS Volume "
        L"FROM FuelPurchase WHERE FuelPurchase.FuelTypeID=" +
        fuelType + q.within(L"FuelPurchase.InvoiceDate", first, last) + L" AND " +
        q.atLocation(L"FuelPurchase") +
        L" GROUP BY FuelPurchase.InvoiceDate ORDER BY FuelPurchase.InvoiceDate";
    return sql;
}

bool computeTankReconciliation(int year, int month, const marlString& tankId,
                               std::vector<TankReconciliationRow>& rows, marlString& error) {
    // Emptied at the start and filled only at the end, so a failed call leaves neither an earlier
    // result nor half a month.
    rows.clear();
    FuelTankRecord tank;
    // A missing id, an unknown tank and a tank without a fuel type all count as an empty month,
    // not as an error.
    if (tankId.isEmpty() || !tank.loadByUid(tankId) || tank.FuelTypeID.isEmpty())
        return true;
    // The tank's initial inventory is the opening only when no entry precedes the month; otherwise
    // the single row read below replaces it.
    double opening = roundToDecimals(tank.InitialInventory, 2);
    const TankReconciliationSql sql = buildTankReconciliationSql(year, month, tank.FuelTypeID);
    if (!readRows(
            sql.readingBefore, true,
            [&](ReadOnlyCursor& c) { opening = gallons(c.getColumnValue(L"StickReading")); }, error))
        return false;
    std::vector<TankReconciliationRow> found;
    if (!readRows(
            sql.entries, false,
            [&](ReadOnlyCursor& c) {
                TankReconciliationRow r;
                r.entryDate = c.getColumnValue(L"EntryDate");
                // With an opening of 5000.00 and stick readings of 4800.00 and 4650.00, the second
                // row opens at 4800.00.
                r.openingReading = found.empty() ? opening : found.back().stickReading;
                r.gallonsSold = gallons(c.getColumnValue(L"Gallons"));
                r.stickReading = gallons(c.getColumnValue(L"StickReading"));
                found.push_back(r);
            },
            error))
        return false;

    if (!readRows(
            sql.deliveries, false,
            [&](ReadOnlyCursor& c) {
                const marlString date = c.getColumnValue(L"InvoiceDate");
                for (TankReconciliationRow& r : found) {
                    // The day's whole delivery goes to its first entry and the others keep 0;
                    // without the break, a day with two entries would show the same fuel received
                    // twice.
                    if (r.entryDate.compare(date) == 0) {
                        r.receivedVolume = gallons(c.getColumnValue(L"Volume"));
                        break;
                    }
                }
            },
            error))
        return false;
    rows = std::move(found);
    return true;
}

void buildTankReconciliationReport(marlReportViewer& viewer, int year, int month, const marlString& tankId) {
    if (!App_Software::getInstance().isGasStationEdition())
        return;
    FuelTankRecord tank;
    // The heading falls back to the given id when the tank cannot be loaded.
    const marlString tankNo = !tankId.isEmpty() && tank.loadByUid(tankId) ? tank.TankNo : tankId;
    ReportLayout layout;
    layout.title = L"TANK RECONCILIATION REPORT";
    layout.leftTitle = true;
    layout.captionsBold = true;
    layout.dated = false;
    layout.recordLines.push_back(L"Tank: " + tankNo + L"   Month: " + padded(month, 2) + L"/" +
                                 padded(year, 4));
    layout.columns = {{L"DATE", L"EntryDate", 1, AlignCentre, ReportDate, 0, 0},
                      {L"OPENING", L"OpeningReading", 1, AlignRight, ReportDecimal, 0, 0},
                      {L"SOLD", L"GallonsSold", 1, AlignRight, ReportDecimal, 0, 0},
                      {L"RECEIVED", L"ReceivedVolume", 1, AlignRight, ReportDecimal, 0, 0},
                      {L"STICK READING", L"StickReading", 1, AlignRight, ReportDecimal, 0, 0}};
    // The dates and the statement stay empty because the rows are computed below and handed over
    // through showRows.
    describeReport(viewer, layout, marlString(), marlString(), marlString());
    std::vector<TankReconciliationRow> rows;
    marlString error;
    if (!computeTankReconciliation(year, month, tankId, rows, error)) {
        viewer.showRows({});
        showErrorMessage(marlApplication::getInstance().getMainWindow(), error, marlString(L"Report Error"));
        return;
    }
    std::vector<std::vector<marlProperty>> shown;
    // The property names repeat the field names given in the layout's columns; rename them
    // together.
    for (const TankReconciliationRow& r : rows)
        shown.push_back({marlProperty(L"EntryDate", r.entryDate),
                         marlProperty(L"OpeningReading", amountForDisplay(r.openingReading)),
                         marlProperty(L"GallonsSold", amountForDisplay(r.gallonsSold)),
                         marlProperty(L"ReceivedVolume", amountForDisplay(r.receivedVolume)),
                         marlProperty(L"StickReading", amountForDisplay(r.stickReading))});
    viewer.showRows(shown);
}
