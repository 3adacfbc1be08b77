// The two tables the database object keeps for itself, made whenever it opens a database so
// that they exist before any record table.
#include "marlDatabase.h"
#include "marlStringCipher.h"

namespace {

struct ProfileColumn {
    const wchar_t* name;
    int width;
    bool encrypted; // stored in cipher form, so the column must hold the cipher of `width` characters
};

void ensureTable(marlDatabase& db, const wchar_t* table, const ProfileColumn* columns, size_t count) {
    marlString tableName(table);
    // Existing tables and columns are no obstacle; every result is ignored.
    db.createTable(tableName);
    for (size_t i = 0; i < count; ++i) {
        db.addColumn(tableName, marlString(columns[i].name), marlString(L"varchar"), 80,
                     columns[i].encrypted ? cipherTextWidth(columns[i].width) : columns[i].width, 0, 0, 0, 0,
                     0, marlString());
    }
}

} // namespace

void marlDatabase::ensureProfileTables() {
    static const ProfileColumn kProfile[] = {
        {L"locationnumber", 20, false},  {L"companyname", 200, true},     {L"companyaddress", 200, true},
        {L"companyaddress2", 200, true}, {L"companycity", 60, true},      {L"companystate", 30, true},
        {L"companyzipcode", 30, true},   {L"companytelephone", 30, true}, {L"companyfax", 30, true},
        {L"companyemail", 200, true},    {L"companywebsite", 200, true},
    };
    static const ProfileColumn kLocation[] = {
        // A code is the name, "_SEP_" and the number: up to 225 characters.
        {L"code", 225, true},     {L"address", 200, true}, {L"address2", 200, true},
        {L"telephone", 30, true}, {L"fax", 30, true},      {L"email", 200, true},
    };
    marlString savedError;
    getLastError(savedError);
    ensureTable(*this, L"BusinessProfile", kProfile, sizeof kProfile / sizeof kProfile[0]);
    ensureTable(*this, L"BusinessLocation", kLocation, sizeof kLocation / sizeof kLocation[0]);
    // The expected "already exists" failures are not the caller's concern.
    setLastErrorText(savedError);
}
