/*
 * Maps the administrator's login to its shared table row through kTable, which the table
 * definition, column widths, reading and saving all use. A new object starts with the
 * installation's login, and loading a row replaces it.
 */
#include "AdminLoginRecord.h"

#include "RecordOperations.h"
#include "marlInstallation.h"

namespace {

using R = AdminLoginRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"UserName", 100, &R::UserName),
    textColumn(L"Password", 100, &R::Password, kColumnEncrypted),
};
constexpr RecordIndex kIndexes[] = {{L"UserName"}};
// Every store location logs in with the same administrator.
constexpr RecordTable<R> kTable{L"AdminLogin", kColumns, kIndexes, RecordScope::Shared};

} // namespace

AdminLoginRecord::AdminLoginRecord() {
    clear();
}

marlString AdminLoginRecord::tableName() {
    return marlString(kTable.name);
}

int AdminLoginRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int AdminLoginRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

// The constructor and readFrom both pass through here, so this is also the state of a record that
// was never loaded; its key is empty.
int AdminLoginRecord::clear() {
    marluid = marlString();
    NativeID = marlString();
    const marlInstallation& installation = marlInstallation::getInstance();
    UserName = installation.getValue(L"AdminUserName");
    Password = installation.getValue(L"AdminPassword");
    return 1;
}

int AdminLoginRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int AdminLoginRecord::loadActive() {
    return loadSingleRecord(*this, kTable, false);
}

// A blank name or password is refused before anything is written, with the name checked first, so
// errorText names one missing value at a time.
int AdminLoginRecord::save(marlString& errorText) {
    if (UserName.length() == 0) {
        errorText = L"User name is not set";
        return 0;
    }
    if (Password.length() == 0) {
        errorText = L"Password is not set";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
