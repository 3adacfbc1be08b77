/*
 * Runs parameterised SELECTs for the staff screens through RecordStore and a ReadOnlyCursor. Keys
 * travel as marker values in SqlParameters and not as SQL text, so values must be added in the
 * order their markers appear. A query that fails gives the same answer as one that finds nothing.
 */
#include "StaffQueries.h"

#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "SqlParameters.h"

bool readEmployeeName(const marlString& uid, marlString& name) {
    SqlParameters values;
    values.addText(uid);
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor, L"SELECT FirstName, LastName FROM Employee WHERE marluid=?", values) ||
        !cursor.moveNext())
        return false;
    // Reached only when a row was read, so on false the caller's name keeps its old content.
    name = cursor.getColumnValueAt(0) + L" " + cursor.getColumnValueAt(1);
    return true;
}

std::vector<KeyAndName> activeProductNames(const std::vector<marlString>& keys) {
    std::vector<KeyAndName> products;
    if (keys.empty())
        return products;
    // The location and the active flag are tested on the few rows read.
    marlString sql = L"SELECT marluid, Name, locationid, isactive FROM Product WHERE marluid IN (";
    SqlParameters values;
    bool first = true;
    for (const marlString& key : keys) {
        marlString lower = key;
        marlString upper = key;
        // Each key adds three markers, as given, lower case and upper case: two keys give IN
        // (?,?,?,?,?,?) with six values.
        for (const marlString& form : {key, lower.toLower(), upper.toUpper()}) {
            sql += first ? L"?" : L",?";
            first = false;
            values.addText(form);
        }
    }
    sql += L")";
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor, sql, values))
        return products;
    const marlString location = RecordStore::locationId();
    while (cursor.moveNext()) {
        // Only N or n marks a product inactive; an empty flag passes.
        if (cursor.getColumnValueAt(2) != location || cursor.getColumnValueAt(3).equalsIgnoreCaseChars(L"N"))
            continue;
        products.push_back({cursor.getColumnValueAt(0), cursor.getColumnValueAt(1)});
    }
    return products;
}
