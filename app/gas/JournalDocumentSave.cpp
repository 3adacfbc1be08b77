#include "JournalDocumentSave.h"

#include <functional>
#include <map>
#include <tuple>

#include "CollectedTaxRecord.h"
#include "FuelSaleRecord.h"
#include "FuelTypeRecord.h"
#include "GasStationStoreSaleRecord.h"
#include "IDatabase.h"
#include "JournalRowSave.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "RecordsetHandle.h"
#include "TenderInfoRecord.h"

namespace {

// The saves compare their key columns ignoring letter case.
using Key = std::vector<std::wstring>;

std::wstring keyText(const marlString& text) {
    marlString upper(text);
    return upper.toUpper().str();
}

// Adds every line into the first one of its key; the others are dropped. Order is kept.
template <class Line>
void mergeSameKey(std::vector<Line>& lines, const std::function<Key(const Line&)>& keyOf,
                  const std::function<void(Line&, const Line&)>& add) {
    std::map<Key, size_t> first;
    std::vector<Line> merged;
    merged.reserve(lines.size());
    for (const Line& line : lines) {
        const Key key = keyOf(line);
        auto found = first.find(key);
        if (found == first.end()) {
            first.emplace(key, merged.size());
            merged.push_back(line);
        } else {
            add(merged[found->second], line);
        }
    }
    lines.swap(merged);
}

Key eventKey(const JournalEventFields& line, const marlString& own) {
    return {line.EventStartDate.str(), line.EventStartTime.str(), line.CashierID.str(),
            line.RegisterID.str(),     line.TransactionID.str(),  own.str()};
}

// The fuel type that carries each grade id of the controller: the oldest active one.
std::map<std::wstring, marlString> fuelTypesByGrade() {
    std::map<std::wstring, marlString> types;
    IDatabase* db = RecordStore::database();
    RecordsetHandle recordset(db);
    if (!recordset.isValid())
        return types;
    db->RecordsetAddFilterColumn(recordset.id(), marlString(L"IsActive"), marlString(L"<>"), marlString(L"N"),
                                 0, 0);
    if (db->RecordsetOpen(recordset.id(), FuelTypeRecord::tableName(), marlString(L"NativeID"), 1) == 0)
        return types;
    for (int more = db->RecordsetMoveFirst(recordset.id()); more != 0;
         more = db->RecordsetMoveNext(recordset.id())) {
        FuelTypeRecord type;
        type.readFrom(recordset.id());
        marlString grade = type.MappedFuelGradeID;
        grade.trim();
        if (grade.isEmpty())
            continue;
        types.emplace(marlString(grade).toLower().str(), type.marluid);
    }
    return types;
}

// A position pumps one grade at a time, so its event date and time identify the sale whatever
// fuel type the grade was mapped to when it was stored.
bool fuelSaleStored(const JournalFuelLine& line) {
    IDatabase* db = RecordStore::database();
    if (db == nullptr)
        return false;
    const std::vector<ColumnValuePair> keys = {
        ColumnValuePair(marlString(L"EventDate"), line.StartDate),
        ColumnValuePair(marlString(L"EventTime"), line.StartTime),
        ColumnValuePair(marlString(L"PositionID"), line.FuelPositionID)};
    JournalInsertSession* session = JournalInsertSession::of(db);
    auto* sqlDatabase = dynamic_cast<marlDatabase*>(db);
    if (session != nullptr && sqlDatabase != nullptr && isJournalDigitText(line.StartDate) &&
        isJournalDigitText(line.StartTime)) {
        const int known = session->findKey(*sqlDatabase, FuelSaleRecord::tableName(), keys);
        if (known >= 0)
            return known == 1;
    }
    return db->recordExists(FuelSaleRecord::tableName(),
                            {marlString(L"EventDate"), marlString(L"EventTime"), marlString(L"PositionID")},
                            {line.StartDate, line.StartTime, line.FuelPositionID}) != 0;
}

bool refuse(marlString& failure, const wchar_t* table, const marlString& reason) {
    failure = marlString(table) + L": " + reason;
    return false;
}

bool saveFuel(std::vector<JournalFuelLine>& lines, int& inserted, marlString& failure) {
    const std::map<std::wstring, marlString> types = fuelTypesByGrade();
    for (JournalFuelLine& line : lines) {
        if (line.isMovement)
            continue;
        FuelSaleRecord record;
        record.PositionID = line.FuelPositionID;
        record.FuelTypeID = line.FuelGradeID;
        const auto type = types.find(marlString(line.FuelGradeID).trim().toLower().str());
        if (type != types.end())
            record.FuelTypeID = type->second;
        record.EntryDate = line.StartDate;
        record.EventDate = line.StartDate;
        record.EventTime = line.StartTime;
        record.Amount = line.Amount;
        record.Gallons = line.Volume;
        record.StickReading = 0.0;
        if (!line.StartDate.isEmpty() && !record.FuelTypeID.isEmpty() && fuelSaleStored(line)) {
            line.rowExisted = 1;
            continue;
        }
        marlString error;
        if (record.save(error, line.rowExisted) == 0)
            return refuse(failure, L"FuelSale", error);
        if (line.rowExisted == 0) {
            ++inserted;
            if (JournalInsertSession* session = JournalInsertSession::of(RecordStore::database()))
                session->rememberKey(FuelSaleRecord::tableName(),
                                     {ColumnValuePair(marlString(L"EventDate"), line.StartDate),
                                      ColumnValuePair(marlString(L"EventTime"), line.StartTime),
                                      ColumnValuePair(marlString(L"PositionID"), line.FuelPositionID)});
        }
    }
    return true;
}

template <class Line, class Record>
bool saveLines(std::vector<Line>& lines, const wchar_t* table, int& inserted, marlString& failure,
               const std::function<void(const Line&, Record&)>& fill) {
    for (Line& line : lines) {
        Record record;
        record.EntryDate = line.EventStartDate;
        record.EventDate = line.EventStartDate;
        record.EventTime = line.EventStartTime;
        record.TransactionID = line.TransactionID;
        record.CashierID = line.CashierID;
        record.RegisterID = line.RegisterID;
        fill(line, record);
        marlString error;
        if (record.save(error, line.rowExisted) == 0)
            return refuse(failure, table, error);
        if (line.rowExisted == 0)
            ++inserted;
    }
    return true;
}

void mergeDocument(JournalDocument& document) {
    std::vector<JournalFuelLine> sales;
    std::vector<JournalFuelLine> movement;
    for (const JournalFuelLine& line : document.fuelLines)
        (line.isMovement ? movement : sales).push_back(line);
    mergeSameKey<JournalFuelLine>(
        sales,
        [](const JournalFuelLine& l) {
            return Key{keyText(l.StartDate), keyText(l.StartTime), keyText(l.FuelPositionID)};
        },
        [](JournalFuelLine& into, const JournalFuelLine& l) {
            into.Volume += l.Volume;
            into.Amount += l.Amount;
        });
    sales.insert(sales.end(), movement.begin(), movement.end());
    document.fuelLines.swap(sales);
    mergeSameKey<JournalItemLine>(
        document.itemLines, [](const JournalItemLine& l) { return eventKey(l, l.POSCode); },
        [](JournalItemLine& into, const JournalItemLine& l) {
            into.SellingUnits += l.SellingUnits;
            into.SalesAmount += l.SalesAmount;
            into.AdjustmentAmount += l.AdjustmentAmount;
        });
    mergeSameKey<JournalTenderLine>(
        document.tenderLines, [](const JournalTenderLine& l) { return eventKey(l, l.TenderCode); },
        [](JournalTenderLine& into, const JournalTenderLine& l) { into.TenderAmount += l.TenderAmount; });
    mergeSameKey<JournalTaxLine>(
        document.taxLines, [](const JournalTaxLine& l) { return eventKey(l, l.TaxLevelID); },
        [](JournalTaxLine& into, const JournalTaxLine& l) {
            into.TaxableSalesAmount += l.TaxableSalesAmount;
            into.TaxCollectedAmount += l.TaxCollectedAmount;
        });
}

} // namespace

bool saveJournalDocument(JournalDocument& document, int& inserted, marlString& failure) {
    inserted = 0;
    failure = marlString();
    IDatabase* db = RecordStore::database();
    if (db == nullptr)
        return refuse(failure, L"FuelSale", marlString(L"no database"));
    mergeDocument(document);
    RecordTransaction transaction(db);
    if (!transaction.isActive()) {
        marlString reason;
        db->getLastError(reason);
        return refuse(failure, L"FuelSale", reason);
    }
    int count = 0;
    JournalInsertSession session(db);
    const bool saved =
        saveFuel(document.fuelLines, count, failure) &&
        saveLines<JournalItemLine, GasStationStoreSaleRecord>(
            document.itemLines, L"GasStationStoreSale", count, failure,
            [](const JournalItemLine& l, GasStationStoreSaleRecord& r) {
                r.POSCode = l.POSCode;
                r.POSCodeFormat = l.POSCodeFormat;
                r.Description = l.Description;
                r.RegularPrice = l.RegularSellPrice;
                r.SalePrice = l.ActualSalesPrice;
                r.Quantity = l.SellingUnits;
                r.Amount = l.SalesAmount;
                r.AdjustmentAmount = l.AdjustmentAmount;
            }) &&
        saveLines<JournalTenderLine, TenderInfoRecord>(document.tenderLines, L"TenderInfo", count, failure,
                                                       [](const JournalTenderLine& l, TenderInfoRecord& r) {
                                                           r.TenderName = l.TenderCode;
                                                           r.Amount = l.TenderAmount;
                                                       }) &&
        saveLines<JournalTaxLine, CollectedTaxRecord>(document.taxLines, L"CollectedTax", count, failure,
                                                      [](const JournalTaxLine& l, CollectedTaxRecord& r) {
                                                          r.TaxID = l.TaxLevelID;
                                                          r.TaxableAmount = l.TaxableSalesAmount;
                                                          r.CollectedTaxAmount = l.TaxCollectedAmount;
                                                      });
    if (!saved)
        return false; // the transaction rolls back as it goes
    if (transaction.commit() == 0) {
        marlString reason;
        db->getLastError(reason);
        return refuse(failure, L"FuelSale", marlString(L"commit failed: ") + reason);
    }
    inserted = count;
    return true;
}
