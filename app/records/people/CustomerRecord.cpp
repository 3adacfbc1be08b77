/*
 * Maps a customer to its table row through kTable and keeps the full name and its parts in step.
 * Reading clears the record and then fills it from the recordset. Saving first completes the
 * names, then checks that both parts are present, then refuses a duplicate, and only then writes
 * the row. That order matters, because the later steps look at the values the name rule has filled
 * in.
 */
#include "CustomerRecord.h"

#include <vector>

#include "RecordOperations.h"

namespace {

using R = CustomerRecord;

// The widths here also set where applyNameRule cuts a name and what columnWidth reports, so
// changing one changes all three.
constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"Name", 80, &R::Name),
    textColumn(L"FirstName", 40, &R::FirstName),
    textColumn(L"LastName", 40, &R::LastName),
    textColumn(L"MiddleName", 30, &R::MiddleName),
    textColumn(L"DateOfBirth", 10, &R::DateOfBirth),
    textColumn(L"AnniversaryDate", 10, &R::AnniversaryDate),
    textColumn(L"AddressLine1", 70, &R::AddressLine1),
    textColumn(L"AddressLine2", 70, &R::AddressLine2),
    textColumn(L"ShipToAddressLine1", 70, &R::ShipToAddressLine1),
    textColumn(L"ShipToAddressLine2", 70, &R::ShipToAddressLine2),
    textColumn(L"Telephone", 20, &R::Telephone),
    textColumn(L"MobilePhone", 20, &R::MobilePhone),
    textColumn(L"SMSNumber", 20, &R::SMSNumber),
    textColumn(L"SMSCarrierID", 40, &R::SMSCarrierID),
    textColumn(L"Email", 60, &R::Email),
    textColumn(L"Website", 100, &R::Website),
    // Sales, payments and refunds move the balance in the database; a save of the customer's
    // details must not write back the balance it loaded earlier.
    amountColumn(L"Balance", &R::Balance, 2, kColumnInsertOnly),
    amountColumn(L"CreditLimit", &R::CreditLimit),
    // Card data is a secret: kept in cipher form like the passwords.
    textColumn(L"CreditCardNumber", 30, &R::CreditCardNumber, kColumnEncrypted),
    textColumn(L"CreditCardType", 20, &R::CreditCardType),
    textColumn(L"CreditCardExpiration", 10, &R::CreditCardExpiration, kColumnEncrypted),
    textColumn(L"CreditCardOwnerName", 40, &R::CreditCardOwnerName),
    textColumn(L"Note", 255, &R::Note),
    flagColumn(L"IncludeInMarketing", 1, &R::IncludeInMarketing),
    flagColumn(L"ChargeWholesalePrices", 1, &R::ChargeWholesalePrices),
    textColumn(L"MarketingMethod", 20, &R::MarketingMethod),
    textColumn(L"EstablishedDate", 10, &R::EstablishedDate),
    textColumn(L"LastActivityDate", 10, &R::LastActivityDate),
    textColumn(L"Picture", 40, &R::Picture),
    textColumn(L"Active", 1, &R::Active),
    // What the customer owed (or, below 0, had in credit) when the account was brought in, and the
    // day it was: an entry of the account, counted where it is summed. Written once, with the row.
    amountColumn(L"OpeningBalance", &R::OpeningBalance, 2, kColumnInsertOnly),
    textColumn(L"OpeningBalanceDate", 10, &R::OpeningBalanceDate, kColumnInsertOnly),
};
constexpr RecordIndex kIndexes[] = {
    {L"Name"}, {L"FirstName"}, {L"LastName"}, {L"DateOfBirth"}, {L"Telephone"}, {L"Email"},
};
constexpr RecordTable<R> kTable{L"Customer", kColumns, kIndexes};

} // namespace

CustomerRecord::CustomerRecord() {
    clear();
}

int CustomerRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

marlString CustomerRecord::tableName() {
    return marlString(kTable.name);
}

int CustomerRecord::defineTable(IDatabase* database) {
    // Without a database the result is 1 and no search is set up; with one, a table that cannot be
    // defined gives 0.
    if (!defineRecordTable(database, kTable) || database == nullptr)
        return database == nullptr ? 1 : 0;
    // The customer picker finds a text inside any of the fields it offers.
    return database->defineContainsSearch(tableName(), {marlString(L"Name"), marlString(L"FirstName"),
                                                        marlString(L"LastName"), marlString(L"AddressLine1"),
                                                        marlString(L"Telephone"), marlString(L"Email")});
}

int CustomerRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

// Clearing first keeps a reused record from mixing the new row with values of the one it held
// before.
int CustomerRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int CustomerRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

// The text is trimmed because applyNameRule trims Name before a save, so outer blanks would keep a
// stored name from matching.
int CustomerRecord::loadByName(const marlString& name, int64_t& count) {
    marlString trimmed = name;
    trimmed.trim();
    return loadRecordWhere(*this, kTable, {ColumnValuePair(marlString(L"Name"), trimmed)}, &count);
}

// Fills whichever side is missing from the other: an empty Name from the two parts, or an empty
// part from the words of Name. Parts that are already set are never overwritten.
void CustomerRecord::applyNameRule() {
    Name.trim();
    if (Name.length() == 0) {
        // Two parts of 40 characters and the space make 81, one more than Name holds, so the
        // joined text is cut to the column.
        Name = cutToColumn(kTable, L"Name", FirstName + L" " + LastName);
        return;
    }
    if (FirstName.length() != 0 && LastName.length() != 0)
        return;
    // The first word becomes the first name and the rest the last name: "Mary Ann Lee" gives
    // "Mary" and "Ann Lee". A single word fills only FirstName, so save then refuses the record
    // unless LastName was given.
    std::vector<marlString> words;
    Name.tokenize(words, marlString(L" "));
    if (FirstName.length() == 0 && !words.empty())
        FirstName = cutToColumn(kTable, L"FirstName", words[0]);
    if (LastName.length() == 0 && words.size() > 1) {
        // The words are joined again with single spaces, so a last name of several words stays
        // whole.
        marlString rest = words[1];
        for (size_t i = 2; i < words.size(); ++i)
            rest += L" " + words[i];
        LastName = cutToColumn(kTable, L"LastName", rest);
    }
}

// Changes the record even when it then refuses to save: the names completed by applyNameRule stay
// in the fields.
int CustomerRecord::save(marlString& errorText) {
    applyNameRule();
    if (FirstName.length() == 0) {
        errorText = L"First name is not set";
        return 0;
    }
    if (LastName.length() == 0) {
        errorText = L"Last name is not set";
        return 0;
    }
    // The same first name, last name and first address line together count as a duplicate; two
    // customers who share only a name can both be stored if their addresses differ.
    if (RecordStore::refuseDuplicateInsert(marluid, tableName(), {L"FirstName", L"LastName", L"AddressLine1"},
                                           {FirstName, LastName, AddressLine1}, errorText))
        return 0;
    return saveRecordRow(*this, errorText, kTable);
}
