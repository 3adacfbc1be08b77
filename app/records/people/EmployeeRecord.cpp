/*
 * Maps a member of staff, including the login name and password, to a row of the Employee table.
 * The column list is the shared description from which the table is defined, the fields are
 * cleared and read, and a save is written. Around those generic steps the class adds its own
 * rules: default colours, a range check on the commission rate, and the checks a save must pass. A
 * save stops at the first failed check, with its reason in errorText and 0 as the result.
 */
#include "EmployeeRecord.h"

#include <vector>

#include "RecordOperations.h"

namespace {

using R = EmployeeRecord;

// Each entry ties a column name and width to the field it fills. MarketingMethod is defined in the
// table but has no field here, so this class neither offers nor changes a value for it. Password
// carries the encrypted flag because the field holds plain text while the row must not.
constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"FirstName", 40, &R::FirstName),
    textColumn(L"LastName", 40, &R::LastName),
    textColumn(L"MiddleName", 30, &R::MiddleName),
    textColumn(L"TitleID", 40, &R::TitleID),
    textColumn(L"DateOfBirth", 10, &R::DateOfBirth),
    textColumn(L"AddressLine1", 70, &R::AddressLine1),
    textColumn(L"AddressLine2", 70, &R::AddressLine2),
    textColumn(L"Telephone", 20, &R::Telephone),
    textColumn(L"MobilePhone", 20, &R::MobilePhone),
    textColumn(L"Email", 60, &R::Email),
    textColumn(L"Website", 100, &R::Website),
    textColumn(L"HireDate", 10, &R::HireDate),
    textColumn(L"TerminationDate", 10, &R::TerminationDate),
    definedOnlyColumn<R>(L"MarketingMethod", 20),
    textColumn(L"AnniversaryDate", 10, &R::AnniversaryDate),
    textColumn(L"Gender", 1, &R::Gender),
    textColumn(L"ManagerID", 40, &R::ManagerID),
    textColumn(L"DepartmentID", 40, &R::DepartmentID),
    textColumn(L"LocationNumber", 20, &R::LocationNumber),
    textColumn(L"UserName", 40, &R::UserName),
    textColumn(L"Password", 40, &R::Password, kColumnEncrypted),
    flagColumn(L"IsAdministrator", 2, &R::IsAdministrator),
    textColumn(L"TaxID", 30, &R::TaxID),
    amountColumn(L"CommissionRate", &R::CommissionRate),
    amountColumn(L"Salary", &R::Salary),
    textColumn(L"SalaryBasis", 20, &R::SalaryBasis),
    textColumn(L"Picture", 40, &R::Picture),
    flagColumn(L"IsServiceStaff", 1, &R::IsServiceStaff),
    colourColumn(L"BackgroundColor", 15, &R::BackgroundColor),
    colourColumn(L"ForegroundColor", 15, &R::ForegroundColor),
    // Which employees are in use is decided by isactive; the save leaves this text alone.
    textColumn(L"Active", 1, &R::Active, kColumnNotWritten),
};
constexpr RecordIndex kIndexes[] = {
    // The login reads an employee by user name.
    {L"FirstName"}, {L"LastName"}, {L"DateOfBirth"}, {L"Telephone"}, {L"Email"}, {L"UserName"},
};
constexpr RecordTable<R> kTable{L"Employee", kColumns, kIndexes};

} // namespace

EmployeeRecord::EmployeeRecord() {
    clear();
}

int EmployeeRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

marlString EmployeeRecord::tableName() {
    return marlString(kTable.name);
}

int EmployeeRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int EmployeeRecord::clear() {
    // The generic clear runs first and the colours follow, so a new employee starts as black on
    // white.
    clearRecordColumns(*this, kTable);
    BackgroundColor = marlColor(255, 255, 255);
    ForegroundColor = marlColor(0, 0, 0);
    return 1;
}

// Fields are reset before the read, so one that the read leaves untouched holds its default, not
// the previous employee's value. The rate check has to come after the read: 0 and 100 are kept,
// while -5 or 120 becomes 0.
int EmployeeRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    // A percentage: anything outside 0..100 is not a rate this program wrote.
    if (CommissionRate < 0.0 || CommissionRate > 100.0)
        CommissionRate = 0.0;
    return 1;
}

int EmployeeRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int EmployeeRecord::loadByUserName(const marlString& userName) {
    return loadRecordWhere(*this, kTable, {ColumnValuePair(marlString(L"UserName"), userName)});
}

int EmployeeRecord::save(marlString& errorText) {
    if (FirstName.length() == 0) {
        errorText = L"First name is not set";
        return 0;
    }
    if (LastName.length() == 0) {
        errorText = L"Last name is not set";
        return 0;
    }
    // Trimmed before the test, so a location of blanks counts as missing and " 12 " is stored as
    // "12".
    LocationNumber.trim();
    if (LocationNumber.length() == 0) {
        errorText = L"Location number is not set";
        return 0;
    }
    // The column names and the values are matched by position, so both lists must keep the same
    // order. Two employees may share a first and last name as long as AddressLine1 differs.
    if (RecordStore::refuseDuplicateInsert(marluid, tableName(), {L"FirstName", L"LastName", L"AddressLine1"},
                                           {FirstName, LastName, AddressLine1}, errorText))
        return 0;
    return saveRecordRow(*this, errorText, kTable);
}
