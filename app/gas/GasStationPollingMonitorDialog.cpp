/*
 * Runs journal imports from timer ticks on an open window and shows the day's rows. A polling tick
 * runs a pass over the whole folder; a watching tick empties the watcher's queue and runs a pass
 * only when a file is ready or events were lost. Both go through runPass, then showPassResult,
 * which writes the status line and the error list. During a pass, rowsImported is the way back to
 * refill the grids, which are read from the database and not from the pass. Columns must be set up
 * before the first refresh, and the timers must stop before the window goes.
 */
#include "GasStationPollingMonitorDialog.h"

#include <algorithm>
#include <map>
#include <vector>

#include "CollectedTaxRecord.h"
#include "FuelSaleRecord.h"
#include "FuelTypeRecord.h"
#include "GasButtons.h"
#include "GasGridColumns.h"
#include "GasStationStoreSaleRecord.h"
#include "IDatabase.h"
#include "JournalFolder.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "TenderInfoRecord.h"
#include "Windowing.h"
#include "marlDates.h"
#include "marlLog.h"
#include "marlTablePanel.h"

namespace {

constexpr int F = marlTablePanel::FILL;
// Both timers report to the same timerFired, so the watch timer carries its own id; the polling
// timer's id must stay different from it.
constexpr int64_t kWatchTimerId = 2;
constexpr int64_t kWatchCheckMs = 250;

// Visits the rows of the day, ordered by event time.
template <class Record, class Visit> void forEachRowOfDay(const marlString& day, Visit visit) {
    IDatabase* db = RecordStore::database();
    RecordsetHandle recordset(db);
    if (!recordset.isValid())
        return;
    // EntryDate has to equal day as text, so day must have the form the import stores, YYYYMMDD.
    db->RecordsetAddFilterColumn(recordset.id(), marlString(L"EntryDate"), marlString(L"="), day, 0, 0);
    if (db->RecordsetOpen(recordset.id(), Record::tableName(), marlString(L"EventTime"), 1) == 0)
        return;
    for (int more = db->RecordsetMoveFirst(recordset.id()); more != 0;
         more = db->RecordsetMoveNext(recordset.id())) {
        // A new record for each row, so no value of the row before can linger in a column that
        // readFrom leaves alone.
        Record record;
        record.readFrom(recordset.id());
        visit(record);
    }
}

// Fuel sales hold the fuel type's key once its grade is mapped; the monitor shows the grade.
std::map<std::wstring, marlString> gradesByFuelType() {
    std::map<std::wstring, marlString> grades;
    IDatabase* db = RecordStore::database();
    RecordsetHandle recordset(db);
    if (!recordset.isValid())
        return grades;
    // Inactive types are read too, unlike in the import's own lookup: a sale stored under a type
    // since made inactive still finds its grade. If the open fails the map stays empty and the
    // grid shows the stored ids.
    if (db->RecordsetOpen(recordset.id(), FuelTypeRecord::tableName(), marlString(), 1) == 0)
        return grades;
    for (int more = db->RecordsetMoveFirst(recordset.id()); more != 0;
         more = db->RecordsetMoveNext(recordset.id())) {
        FuelTypeRecord type;
        type.readFrom(recordset.id());
        if (!type.MappedFuelGradeID.isEmpty())
            grades.emplace(type.marluid.str(), type.MappedFuelGradeID);
    }
    return grades;
}

// Appends one row and lets fill write its cells before the commit. A negative index means no row
// was made, and fill is then not called. fill runs before this returns, so callers may capture
// their locals by reference.
template <class Fill> void appendRow(marlGridMemory& grid, Fill fill) {
    const int64_t row = grid.sourceAppendRow(0);
    if (row < 0)
        return;
    fill(row);
    grid.sourceCommitRow();
}

} // namespace

GasStationPollingMonitorDialog::GasStationPollingMonitorDialog(
    const GasStationPollingSettingsRecord& settings)
    : m_settings(settings) {}

// The timers hold this object as their handler, so neither may fire once it is being destroyed.
// close stops them too; this covers a window that goes without it.
GasStationPollingMonitorDialog::~GasStationPollingMonitorDialog() {
    m_timer.stop();
    m_watchTimer.stop();
}

void GasStationPollingMonitorDialog::windowCreated(WindowEvent&) {
    setTitle(L"Transaction Monitor");
    setFillScreen(1);
    setCentered(1);
    acceptedFlag = 0;
    setUpGasButton(m_close, L"Close", L"close.gif", [this] { close(0); });
    setUpGasButton(m_refresh, L"Refresh", L"rebuilddatabase.gif", [this] { refreshGrids(); });
    m_status.setText(marlString());
    m_status.setAlignment(AlignCentre);
    m_status.setBackgroundColor(marlColor(158, 0, 0));

    m_gasSales.setTitle(L"Gas Sales");
    m_storeSales.setTitle(L"Store Sales");
    m_tenders.setTitle(L"Tenders");
    m_taxes.setTitle(L"Taxes");
    // Date and Time lead all four grids. Cells are later written by column name, so a name changed
    // here must be changed in refreshGrids as well.
    for (marlGridMemory* grid : {&m_gasSales, &m_storeSales, &m_tenders, &m_taxes}) {
        grid->setRowHeaderShown(0);
        grid->addColumn({.name = L"Date", .caption = L"Date", .alignment = AlignCentre, .type = kGridDate});
        grid->addColumn({.name = L"Time", .caption = L"Time", .alignment = AlignCentre, .type = kGridTime});
    }
    m_gasSales.addColumn(
        {.name = L"FuelPositionID", .caption = L"Fuel<br>Position", .alignment = AlignCentre});
    m_gasSales.addColumn({.name = L"FuelGradeID", .caption = L"Fuel<br>Grade ID", .alignment = AlignCentre});
    m_gasSales.addColumn({.name = L"FuelGradeSalesVolume",
                          .caption = L"Volume",
                          .alignment = AlignRight,
                          .type = kGridAmount});
    m_gasSales.addColumn({.name = L"FuelGradeSalesAmount",
                          .caption = L"Amount",
                          .alignment = AlignRight,
                          .type = kGridDecimal});
    m_storeSales.addColumn({.name = L"Description", .caption = L"Description", .width = 2});
    m_storeSales.addColumn({.name = L"RegularSellPrice",
                            .caption = L"Regular<br>Price",
                            .alignment = AlignRight,
                            .type = kGridDecimal});
    m_storeSales.addColumn({.name = L"ActualSalesPrice",
                            .caption = L"Sale<br>Price",
                            .alignment = AlignRight,
                            .type = kGridDecimal});
    m_storeSales.addColumn({.name = L"SellingUnits", .caption = L"Quantity", .alignment = AlignRight});
    m_storeSales.addColumn(
        {.name = L"SalesAmount", .caption = L"Amount", .alignment = AlignRight, .type = kGridDecimal});
    m_storeSales.addColumn({.name = L"AdjustmentAmount",
                            .caption = L"Adjustment",
                            .alignment = AlignRight,
                            .type = kGridDecimal});
    m_tenders.addColumn({.name = L"TenderCode", .caption = L"Tender<br>Code"});
    m_tenders.addColumn({.name = L"TenderAmount",
                         .caption = L"Tender<br>Amount",
                         .alignment = AlignRight,
                         .type = kGridDecimal});
    m_taxes.addColumn({.name = L"TaxLevelID", .caption = L"Tax<br>Level ID", .alignment = AlignCentre});
    m_taxes.addColumn({.name = L"TaxableSalesAmount",
                       .caption = L"Taxable<br>Amount",
                       .alignment = AlignRight,
                       .type = kGridDecimal});
    m_taxes.addColumn({.name = L"TaxCollectedAmount",
                       .caption = L"Tax<br>Amount",
                       .alignment = AlignRight,
                       .type = kGridDecimal});
    // A refused file is seen here, not only in the log.
    m_errorFiles.setTitle(L"Files Sent to Error or with Unmapped Fuel Grades");
    m_errorFiles.setRowHeaderShown(0);
    m_errorFiles.addColumn({.name = L"When", .caption = L"When", .width = 2, .alignment = AlignCentre});
    m_errorFiles.addColumn({.name = L"File", .caption = L"File", .width = 2});
    m_errorFiles.addColumn({.name = L"FiledAs", .caption = L"In the Error<br>Folder As", .width = 2});
    m_errorFiles.addColumn({.name = L"Reason", .caption = L"Reason", .width = 4});

    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        // Gas and store sales span columns 0 to 2, tenders and taxes columns 4 and 5; column 3 is
        // the gap of 10 between them. Rows 1, 3 and 5 are gaps too, so the error list sits in row
        // 4 and the buttons and status in row 6.
        for (int width : {120, F, F, 10, F, 120})
            panel->addColumn(width, -1);
        for (int height : {F, 10, F, 10, 140, 15, 30})
            panel->addRow(height, -1);
        panel->addComponent(&m_gasSales, 0, 0, 3, 1, -1);
        panel->addComponent(&m_storeSales, 0, 2, 3, 1, -1);
        panel->addComponent(&m_tenders, 4, 0, 2, 1, -1);
        panel->addComponent(&m_taxes, 4, 2, 2, 1, -1);
        panel->addComponent(&m_errorFiles, 0, 4, 6, 1, -1);
        panel->addComponent(&m_refresh, 0, 6, 1, 1, -1);
        panel->addComponent(&m_status, 1, 6, 4, 1, -1);
        panel->addComponent(&m_close, 5, 6, 1, 1, -1);
    }
    // The day is taken once, at opening, and must be set before the first refresh, which filters
    // by it.
    getTodayDate(shownDate);
    refreshGrids();
    // One mode or the other, never both. Watching reads the folder at once, while polling waits a
    // full interval before its first pass.
    if (m_settings.UseFileMonitor)
        startWatching();
    else
        m_timer.start(this, static_cast<int64_t>(m_settings.PollingIntervalInSeconds) * 1000);
}

// Null means the whole input folder, a list means just those files. An empty list is not the same
// as null, so a caller that wants the whole folder must pass nullptr.
JournalPassResult GasStationPollingMonitorDialog::runPass(const std::vector<marlString>* files) {
    JournalPollingPass pass(m_settings);
    pass.setRowsImportedHandler([this] { rowsImported(); });
    // The pass lives for this call alone, but the files to try again must be remembered from pass
    // to pass, so the dialog owns that list and lends it. The time must come from the clock that
    // dueFiles is asked with.
    pass.setQuietFiles(&m_quietFiles, platform::currentTime());
    return files ? pass.runFiles(*files) : pass.run();
}

void GasStationPollingMonitorDialog::startWatching() {
    // Watching first, so that a file finished while the ones already there are read is not missed.
    const marlString folder = resolveJournalFolder(m_settings.InputFolderPath);
    // If the folder cannot be watched, the reason stands in the status line and neither the first
    // pass nor the watch timer starts.
    if (!m_watcher.start(folder.toUtf8())) {
        m_status.setText(marlString::fromUtf8(m_watcher.error()));
        return;
    }
    showPassResult(runPass(nullptr));
    m_watchTimer.setTimerId(kWatchTimerId);
    m_watchTimer.start(this, kWatchCheckMs);
}

void GasStationPollingMonitorDialog::takeFinishedFiles() {
    if (m_watcher.folderGone()) {
        lookForTheFolder();
        return;
    }
    bool missed = false;
    std::vector<marlString> files;
    // A file can be newly finished and due for another try in the same tick; the search below
    // keeps it in the list once.
    for (const std::string& path : m_watcher.takeFinishedFiles(missed))
        files.push_back(marlString::fromUtf8(path));
    // Files that did not parse are tried again once their quiet period is over.
    for (const marlString& path : m_quietFiles.dueFiles(platform::currentTime()))
        if (std::find(files.begin(), files.end(), path) == files.end())
            files.push_back(path);
    // Asked again because the folder can go after the first check. The files gathered in this tick
    // are then dropped, as lookForTheFolder reads the whole folder once it is back. Later ticks
    // leave at the first check, so the loss is not logged four times a second.
    if (m_watcher.folderGone()) {
        const marlString folder = marlString::fromUtf8(m_watcher.folder());
        writeLog(L"The journal folder " + folder + L" was removed or replaced");
        m_status.setText(L"The folder " + folder +
                         L" was removed or replaced; it is watched again when it is back");
        return;
    }
    if (files.empty() && !missed)
        return;
    // Lost events: the whole folder, as a polling pass reads it.
    showPassResult(runPass(missed ? nullptr : &files));
}

void GasStationPollingMonitorDialog::lookForTheFolder() {
    // Tried on every tick while the folder is gone. A failed try changes nothing, so the message
    // about the lost folder stays in the status line.
    if (!m_watcher.start(m_watcher.folder()))
        return;
    writeLog(L"The journal folder " + marlString::fromUtf8(m_watcher.folder()) + L" is watched again");
    // Whatever came with the folder.
    showPassResult(runPass(nullptr));
}

// The pass calls this back. The grids are refilled before the outside handler is told, so a
// listener finds this window already up to date.
void GasStationPollingMonitorDialog::rowsImported() {
    refreshGrids();
    if (m_imported)
        m_imported();
}

// With 3 files, 42 records, 1 refusal and no unmapped grades, the status reads, after the time,
// "Processed 3 file(s) and imported 42 record(s); 1 file(s) went to Error". The last two parts
// appear only when their lists hold something.
void GasStationPollingMonitorDialog::showPassResult(const JournalPassResult& result) {
    marlString stamp;
    getCurrentDateTimeForDisplay(stamp);
    marlString text = stamp + L" - Processed " + marlString::fromInt(result.filesProcessed) +
                      L" file(s) and imported " + marlString::fromInt(result.recordsImported) + L" record(s)";
    if (!result.sentToError.empty())
        text += L"; " + marlString::fromInt(static_cast<int>(result.sentToError.size())) +
                L" file(s) went to Error";
    if (!result.unmappedGrades.empty())
        text += L"; " + marlString::fromInt(static_cast<int>(result.unmappedGrades.size())) +
                L" file(s) with unmapped fuel grades";
    m_status.setText(text);
    if (result.sentToError.empty() && result.unmappedGrades.empty())
        return;
    // Rows are added to those of earlier passes, never replacing them. They share the stamp of the
    // status line, which ties them to their pass. Painting must be switched on again at the end.
    m_errorFiles.setPaintEnabled(0);
    const auto list = [&](const marlString& file, const marlString& filedAs, const marlString& reason) {
        appendRow(m_errorFiles, [&](int64_t row) {
            m_errorFiles.setValueAt(row, L"When", stamp);
            m_errorFiles.setValueAt(row, L"File", file);
            m_errorFiles.setValueAt(row, L"FiledAs", filedAs);
            m_errorFiles.setValueAt(row, L"Reason", reason);
        });
    };
    for (const JournalRefusal& refusal : result.sentToError)
        list(refusal.fileName, refusal.filedName, refusal.reason);
    // Imported all the same; the grades are mapped under Fuel Types and show on the day once mapped.
    for (const JournalUnmappedGrades& file : result.unmappedGrades)
        list(file.fileName, marlString(),
             L"The following Fuel Grade ID(s) have not been mapped to fuel types: " + file.gradeIds);
    m_errorFiles.setSelectedRow(m_errorFiles.sourceGetRowCount() - 1);
    m_errorFiles.setPaintEnabled(1);
}

// Empties and refills the four day grids from the tables. The error list is left alone, since its
// rows are kept nowhere else in this dialog and could not be read back.
void GasStationPollingMonitorDialog::refreshGrids() {
    marlGridMemory* grids[] = {&m_gasSales, &m_storeSales, &m_tenders, &m_taxes};
    for (marlGridMemory* grid : grids) {
        grid->setPaintEnabled(0);
        grid->removeAllRows();
    }
    const std::map<std::wstring, marlString> grades = gradesByFuelType();
    forEachRowOfDay<FuelSaleRecord>(shownDate, [&](const FuelSaleRecord& sale) {
        appendRow(m_gasSales, [&](int64_t row) {
            // FuelTypeID holds a fuel type's key or, where no type matched at import, the grade id
            // as the controller sent it. A miss therefore shows the stored text, which in the
            // second case is the grade itself.
            const auto grade = grades.find(sale.FuelTypeID.str());
            m_gasSales.setValueAt(row, L"Date", sale.EntryDate);
            m_gasSales.setValueAt(row, L"Time", sale.EventTime);
            m_gasSales.setValueAt(row, L"FuelPositionID", sale.PositionID);
            m_gasSales.setValueAt(row, L"FuelGradeID",
                                  grade != grades.end() ? grade->second : sale.FuelTypeID);
            m_gasSales.setValueAt(row, L"FuelGradeSalesVolume", gasAmountText(sale.Gallons));
            m_gasSales.setValueAt(row, L"FuelGradeSalesAmount", marlString::fromDouble(sale.Amount, 6));
        });
    });
    forEachRowOfDay<GasStationStoreSaleRecord>(shownDate, [&](const GasStationStoreSaleRecord& sale) {
        appendRow(m_storeSales, [&](int64_t row) {
            m_storeSales.setValueAt(row, L"Date", sale.EntryDate);
            m_storeSales.setValueAt(row, L"Time", sale.EventTime);
            m_storeSales.setValueAt(row, L"Description", sale.Description);
            m_storeSales.setValueAt(row, L"RegularSellPrice", gasAmountText(sale.RegularPrice));
            m_storeSales.setValueAt(row, L"ActualSalesPrice", gasAmountText(sale.SalePrice));
            m_storeSales.setValueAt(row, L"SellingUnits", gasAmountText(sale.Quantity));
            m_storeSales.setValueAt(row, L"SalesAmount", gasAmountText(sale.Amount));
            m_storeSales.setValueAt(row, L"AdjustmentAmount", gasAmountText(sale.AdjustmentAmount));
        });
    });
    forEachRowOfDay<TenderInfoRecord>(shownDate, [&](const TenderInfoRecord& tender) {
        appendRow(m_tenders, [&](int64_t row) {
            m_tenders.setValueAt(row, L"Date", tender.EntryDate);
            m_tenders.setValueAt(row, L"Time", tender.EventTime);
            m_tenders.setValueAt(row, L"TenderCode", tender.TenderName);
            m_tenders.setValueAt(row, L"TenderAmount", gasAmountText(tender.Amount));
        });
    });
    forEachRowOfDay<CollectedTaxRecord>(shownDate, [&](const CollectedTaxRecord& tax) {
        appendRow(m_taxes, [&](int64_t row) {
            m_taxes.setValueAt(row, L"Date", tax.EntryDate);
            m_taxes.setValueAt(row, L"Time", tax.EventTime);
            m_taxes.setValueAt(row, L"TaxLevelID", tax.TaxID);
            m_taxes.setValueAt(row, L"TaxableSalesAmount", gasAmountText(tax.TaxableAmount));
            m_taxes.setValueAt(row, L"TaxCollectedAmount", gasAmountText(tax.CollectedTaxAmount));
        });
    });
    for (marlGridMemory* grid : grids) {
        // An empty grid gets no selection, as count - 1 would be -1.
        const int64_t count = grid->sourceGetRowCount();
        if (count > 0)
            grid->setSelectedRow(count - 1);
        grid->setPaintEnabled(1);
    }
}

void GasStationPollingMonitorDialog::timerFired(int64_t timerId) {
    if (timerId == kWatchTimerId) {
        takeFinishedFiles();
        return;
    }
    // Passes never overlap: the interval counts from the end of one to the start of the next.
    m_timer.stop();
    // With an interval of 30 seconds and a pass that takes 5, passes begin 35 seconds apart.
    showPassResult(runPass(nullptr));
    // The cast comes before the multiplication: 3,000,000 seconds make 3,000,000,000 milliseconds,
    // more than a 32-bit int holds.
    m_timer.start(this, static_cast<int64_t>(m_settings.PollingIntervalInSeconds) * 1000);
}

// The Close button, the default action and cancel all end here. Timers and watcher stop before the
// window closes, so no tick can start a pass on a closed window.
void GasStationPollingMonitorDialog::close(int accepted) {
    m_timer.stop();
    m_watchTimer.stop();
    m_watcher.stop();
    acceptedFlag = accepted;
    closeWindow();
}

void GasStationPollingMonitorDialog::onDefaultAction() {
    close(1);
}

void GasStationPollingMonitorDialog::onCancel() {
    close(0);
}
