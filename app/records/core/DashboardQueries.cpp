#include "DashboardQueries.h"

#include <utility>

#include "IDatabase.h"
#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "SqlParameters.h"
#include "marlDatabase.h"
#include "marlSqlText.h"

namespace {

// The IMEI and telephone conditions, each bound: equal to the text, or containing it with the
// pattern's own characters matching themselves.
void addSearch(const wchar_t* table, const marlString& imei, const marlString& telephone, int exactMatch,
               int dialect, marlString& where, SqlParameters& parameters) {
    const std::pair<const wchar_t*, const marlString*> tests[] = {{L"IMEI", &imei},
                                                                  {L"Telephone", &telephone}};
    for (const auto& [column, text] : tests) {
        if (text->isEmpty())
            continue;
        where += marlString(L" AND ") + table + L"." + column;
        if (exactMatch) {
            where += L"=?";
            parameters.addText(*text);
        } else {
            where += L" LIKE ?" + sqlLikeEscapeClause(dialect);
            parameters.addText(L"%" + sqlEscapeLike(*text, dialect) + L"%");
        }
    }
}

} // namespace

bool readCellularList(DashboardRows& rows, const wchar_t* table, const marlString& condition,
                      const marlString& imei, const marlString& telephone, int exactMatch,
                      const std::vector<const wchar_t*>& columns, int cap) {
    marlDatabase* db = RecordStore::sqlDatabase();
    if (db == nullptr)
        return false;
    SqlParameters parameters;
    marlString where = condition;
    addSearch(table, imei, telephone, exactMatch, db->getLikeDialect(), where, parameters);
    where += marlString(L" AND ") + table + L".locationid=?";
    parameters.addText(RecordStore::locationId());
    const marlString t(table);
    const marlString sql = L"select Customer.Name as CustomerName," + t + L".* FROM " + t +
                           L" JOIN Customer on Customer.marluid=" + t + L".CustomerID WHERE " + where +
                           L" ORDER BY " + t + L".EntryDate DESC, " + t + L".NativeID DESC";
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor, sql, parameters))
        return false;
    while (static_cast<int>(rows.size()) <= cap && cursor.moveNext()) {
        std::vector<marlString>& row = rows.emplace_back();
        for (const wchar_t* column : columns)
            row.push_back(cursor.getColumnValue(column));
    }
    const bool failed = cursor.hasFailed();
    cursor.close();
    return !failed;
}

int forEachDayRow(const marlString& table, const wchar_t* dateColumn, const marlString& day,
                  const wchar_t* columns, const std::function<void(ReadOnlyCursor&)>& read) {
    SqlParameters parameters;
    parameters.addText(day);
    parameters.addText(RecordStore::locationId());
    const marlString sql = marlString(L"SELECT ") + columns + L" FROM " + table + L" WHERE " + dateColumn +
                           L"=? AND locationid=? AND " + sqlActiveRow() +
                           L" ORDER BY updatedatetime DESC, NativeID DESC";
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor, sql, parameters))
        return 0;
    while (cursor.moveNext())
        read(cursor);
    const bool failed = cursor.hasFailed();
    cursor.close();
    return !failed;
}

marlString appointmentDayCondition(const marlString& date) {
    IDatabase* db = RecordStore::database();
    const int dialect = db ? db->getSqlDialect() : 0;
    return L"AppointmentDate=" + sqlQuote(date, dialect) + L" and locationid=" +
           sqlQuote(RecordStore::locationId(), dialect) + L" and " + sqlActiveRow();
}
