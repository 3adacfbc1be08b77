// The two tables the database object keeps for itself, made whenever it opens a database so
// that they exist before any record table.
#include "marlDatabase.h"

namespace {

struct ProfileColumn {
    const wchar_t* name;
    int width;
};

void ensureTable(marlDatabase& db, const wchar_t* table, const ProfileColumn* columns, size_t count) {
    marlString tableName(table);
    // Existing tables and columns are no obstacle; every result is ignored.
    db.createTable(tableName);
    for (size_t i = 0; i < count; ++i) {
        db.addColumn(tableName, marlString(columns[i].name), marlString(L"varchar"), 80, columns[i].width, 0,
                     0, 0, 0, 0, marlString());
    }
}

} // namespace

void marlDatabase::ensureProfileTables() {
    static const ProfileColumn kProfile[] = {
        {L"locationnumber", 20}, {L"companyname", 200},  {L"companyaddress", 200}, {L"companyaddress2", 200},
        {L"companycity", 60},    {L"companystate", 30},  {L"companyzipcode", 30},  {L"companytelephone", 30},
        {L"companyfax", 30},     {L"companyemail", 200}, {L"companywebsite", 200},
    };
    static const ProfileColumn kLocation[] = {
        {L"code", 200},     {L"address", 200}, {L"address2", 200},
        {L"telephone", 30}, {L"fax", 30},      {L"email", 200},
    };
    marlString savedError;
    getLastError(savedError);
    ensureTable(*this, L"BusinessProfile", kProfile, sizeof kProfile / sizeof kProfile[0]);
    ensureTable(*this, L"BusinessLocation", kLocation, sizeof kLocation / sizeof kLocation[0]);
    // The expected "already exists" failures are not the caller's concern.
    setLastErrorText(savedError);
}
