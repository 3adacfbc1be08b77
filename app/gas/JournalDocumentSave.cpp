/*
 * Stores the lines of one journal document as database rows, all of them or none. Lines with the
 * same key are first merged in memory, because each key is meant to give one row. Then fuel, store
 * sales, tenders and taxes are saved in that order inside one transaction, and the first refusal
 * stops the rest. The results travel back on the lines themselves, as rowExisted and
 * gradeUnmapped, and through the count and the failure text.
 */
#include "JournalDocumentSave.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "CollectedTaxRecord.h"
#include "FuelSaleRecord.h"
#include "FuelTypeRecord.h"
#include "GasStationStoreSaleRecord.h"
#include "IDatabase.h"
#include "JournalInsertSession.h"
#include "JournalRowSave.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "RecordsetHandle.h"
#include "TenderInfoRecord.h"

namespace {

// A line's key as the saves compare it: its values, upper-cased, each after its length, so no
// value can run into the next.
void appendKey(std::wstring& key, const marlString& value) {
    const std::wstring& text = value.str();
    // Text counts up to its first null character; without one, find gives the largest size_t and
    // min picks the size. The length in front keeps "12" then "3" apart from "1" then "23", which
    // would otherwise both read "123". Only a to z are upper-cased.
    const size_t length = std::min(text.size(), text.find(L'\0'));
    key += static_cast<wchar_t>(length);
    for (size_t i = 0; i < length; ++i)
        key += text[i] >= L'a' && text[i] <= L'z' ? static_cast<wchar_t>(text[i] - L'a' + L'A') : text[i];
}

// own is the value that tells lines of one sale event apart: the POS code, tender code or tax
// level.
void eventKey(std::wstring& key, const JournalEventFields& line, const marlString& own) {
    key.clear();
    for (const marlString* value : {&line.EventStartDate, &line.EventStartTime, &line.CashierID,
                                    &line.RegisterID, &line.TransactionID, &own})
        appendKey(key, *value);
}

// Adds every line into the first one of its key; the others are dropped. Order is kept.
template <class Line, class KeyOf, class Add>
void mergeSameKey(std::vector<Line>& lines, KeyOf keyOf, Add add) {
    // Maps each key to its place in the packed front part of lines, not to its original index. For
    // keys A, B, A, C the second A is added into place 0, C moves from 3 to 2, and the resize
    // leaves three lines. add never gets the same line twice, since a kept place lies before i.
    std::unordered_map<std::wstring, size_t> first;
    first.reserve(lines.size());
    std::wstring key;
    size_t kept = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        keyOf(key, lines[i]);
        const auto [found, added] = first.emplace(key, kept);
        if (added) {
            // Skipped while nothing has been dropped yet, as a line must not be moved onto itself.
            if (kept != i)
                lines[kept] = std::move(lines[i]);
            ++kept;
        } else {
            add(lines[found->second], lines[i]);
        }
    }
    lines.resize(kept);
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
        // emplace keeps the first entry, so with rows ordered by NativeID, types 3 and 7 both
        // mapped to one grade leave 3 as the winner. The key is trimmed and lower-cased, and
        // saveFuel must do the same to find it.
        types.emplace(marlString(grade).toLower().str(), type.marluid);
    }
    return types;
}

// A position pumps one grade at a time, so its event date and time identify the sale whatever
// fuel type the grade was mapped to when it was stored.
bool fuelSaleStored(const std::vector<ColumnValuePair>& keys) {
    IDatabase* db = RecordStore::database();
    if (db == nullptr)
        return false;
    JournalInsertSession* session = JournalInsertSession::of(db);
    marlDatabase* sqlDatabase = RecordStore::sqlDatabase();
    // The session is asked first, and only when date and time pass the digit test. It answers 1
    // for stored and 0 for not stored; a negative answer settles nothing, and the database is then
    // asked directly.
    if (session != nullptr && sqlDatabase != nullptr && isJournalDigitText(keys[0].value) &&
        isJournalDigitText(keys[1].value)) {
        const int known = session->findKey(*sqlDatabase, FuelSaleRecord::tableName(), keys);
        if (known >= 0)
            return known == 1;
    }
    return db->recordExists(FuelSaleRecord::tableName(),
                            {marlString(L"EventDate"), marlString(L"EventTime"), marlString(L"PositionID")},
                            {keys[0].value, keys[1].value, keys[2].value}) != 0;
}

// Returns false in every case, so a caller can set the failure text and leave in one statement.
bool refuse(marlString& failure, const wchar_t* table, const marlString& reason) {
    failure = marlString(table) + L": " + reason;
    return false;
}

bool saveFuel(std::vector<JournalFuelLine>& lines, int& inserted, marlString& failure) {
    const std::map<std::wstring, marlString> types = fuelTypesByGrade();
    std::vector<ColumnValuePair> keys = {ColumnValuePair(marlString(L"EventDate"), marlString()),
                                         ColumnValuePair(marlString(L"EventTime"), marlString()),
                                         ColumnValuePair(marlString(L"PositionID"), marlString())};
    marlString grade;
    for (JournalFuelLine& line : lines) {
        if (line.isMovement)
            continue;
        FuelSaleRecord record;
        record.PositionID = line.FuelPositionID;
        record.FuelTypeID = line.FuelGradeID;
        // A working copy is trimmed and lower-cased for the lookup, so the line keeps its grade id
        // as read. Without a match the record keeps that raw id as its FuelTypeID.
        grade = line.FuelGradeID;
        const auto type = types.find(grade.trim().toLower().str());
        if (type != types.end())
            record.FuelTypeID = type->second;
        // Set before the check for a stored sale, so a sale imported earlier still reports its
        // unmapped grade.
        line.gradeUnmapped = type == types.end() ? 1 : 0;
        record.EntryDate = line.StartDate;
        record.EventDate = line.StartDate;
        record.EventTime = line.StartTime;
        record.Amount = line.Amount;
        record.Gallons = line.Volume;
        record.StickReading = 0.0;
        keys[0].value = line.StartDate;
        keys[1].value = line.StartTime;
        keys[2].value = line.FuelPositionID;
        // Without a start date or a fuel type id the check is skipped, and record.save decides
        // what becomes of the line.
        if (!line.StartDate.isEmpty() && !record.FuelTypeID.isEmpty() && fuelSaleStored(keys)) {
            line.rowExisted = 1;
            continue;
        }
        marlString error;
        if (record.save(error, line.rowExisted) == 0)
            return refuse(failure, L"FuelSale", error);
        // Only a row that was really added is counted and made known to the session.
        if (line.rowExisted == 0) {
            ++inserted;
            if (JournalInsertSession* session = JournalInsertSession::of(RecordStore::database()))
                session->rememberKey(FuelSaleRecord::tableName(), keys);
        }
    }
    return true;
}

// Fills the columns the three kinds of event lines share, then lets fill add the rest. Line and
// Record must be named by the caller, since a lambda does not let the compiler deduce them through
// std::function.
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
    // Sale lines first, in file order, then the movement lines, which are never stored.
    std::stable_partition(document.fuelLines.begin(), document.fuelLines.end(),
                          [](const JournalFuelLine& l) { return l.isMovement == 0; });
    const auto movement = std::find_if(document.fuelLines.begin(), document.fuelLines.end(),
                                       [](const JournalFuelLine& l) { return l.isMovement != 0; });
    // Movement lines are set aside before merging; otherwise one with the date, time and position
    // of a sale would be added into it. They must be moved out before the erase and go back at the
    // end.
    std::vector<JournalFuelLine> lines(std::make_move_iterator(movement),
                                       std::make_move_iterator(document.fuelLines.end()));
    document.fuelLines.erase(movement, document.fuelLines.end());
    // The key leaves out the grade, matching the columns fuelSaleStored looks up. Two lines of 5
    // and 3 gallons for one position and time become one of 8, with the first line's grade.
    mergeSameKey(
        document.fuelLines,
        [](std::wstring& key, const JournalFuelLine& l) {
            key.clear();
            appendKey(key, l.StartDate);
            appendKey(key, l.StartTime);
            appendKey(key, l.FuelPositionID);
        },
        [](JournalFuelLine& into, const JournalFuelLine& l) {
            into.Volume += l.Volume;
            into.Amount += l.Amount;
        });
    document.fuelLines.insert(document.fuelLines.end(), std::make_move_iterator(lines.begin()),
                              std::make_move_iterator(lines.end()));
    mergeSameKey(
        document.itemLines, [](std::wstring& key, const JournalItemLine& l) { eventKey(key, l, l.POSCode); },
        [](JournalItemLine& into, const JournalItemLine& l) {
            // Quantities and amounts add up, while the prices and description stay those of the
            // first line: two lines of 1 unit at 2.50 become 2 units for 5.00, still priced 2.50.
            into.SellingUnits += l.SellingUnits;
            into.SalesAmount += l.SalesAmount;
            into.AdjustmentAmount += l.AdjustmentAmount;
        });
    mergeSameKey(
        document.tenderLines,
        [](std::wstring& key, const JournalTenderLine& l) { eventKey(key, l, l.TenderCode); },
        [](JournalTenderLine& into, const JournalTenderLine& l) { into.TenderAmount += l.TenderAmount; });
    mergeSameKey(
        document.taxLines, [](std::wstring& key, const JournalTaxLine& l) { eventKey(key, l, l.TaxLevelID); },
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
    // Changes the caller's document, and does so even if the save fails later.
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
    // Handed over only after the commit, so inserted stays 0 on every failure, even when rows had
    // been written before the rollback.
    inserted = count;
    return true;
}
