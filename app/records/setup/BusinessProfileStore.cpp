#include "BusinessProfileStore.h"

#include "RecordOperations.h"
#include "marlDatabase.h"

namespace {

const wchar_t* const kProfileTable = L"BusinessProfile";
const wchar_t* const kLocationTable = L"BusinessLocation";
const wchar_t* const kCodeSeparator = L"_SEP_";
const wchar_t* const kMainLocation = L"1";

using P = BusinessProfile;

// The profile's stored columns; the tables themselves belong to the database object.
constexpr RecordColumn<P> kProfileColumns[] = {
    textColumn(L"companyname", 200, &P::companyName),
    textColumn(L"companyaddress", 200, &P::companyAddress),
    textColumn(L"companyaddress2", 200, &P::companyAddress2),
    textColumn(L"companycity", 60, &P::companyCity),
    textColumn(L"companystate", 30, &P::companyState),
    textColumn(L"companyzipcode", 30, &P::companyZipCode),
    textColumn(L"companytelephone", 30, &P::companyTelephone),
    textColumn(L"companyfax", 30, &P::companyFax),
    textColumn(L"companyemail", 200, &P::companyEmail),
    textColumn(L"companywebsite", 200, &P::companyWebsite),
};
constexpr RecordTable<P> kProfile{kProfileTable, kProfileColumns, {}, RecordScope::Shared};

marlString plainText(const marlString& stored) {
    marlString text = stored;
    return decryptText(text);
}

// Blank, or the lone "," that a profile without city, state and zip was once saved with.
bool isBlankAddressLine(const marlString& stored) {
    marlString text = plainText(stored);
    text.trim();
    return text.isEmpty() || text == marlString(L",");
}

// "city, state zip" in cipher form, of the parts that are given (no line of a lone "," when none
// is). Built from the plain parts: joining their cipher texts would store a line that no reader
// can decrypt.
marlString cityStateZipLine(const BusinessProfile& profile) {
    marlString city = plainText(profile.companyCity);
    marlString state = plainText(profile.companyState);
    marlString zip = plainText(profile.companyZipCode);
    city.trim();
    state.trim();
    zip.trim();
    marlString rest = state;
    if (!zip.isEmpty())
        rest += (rest.isEmpty() ? L"" : L" ") + zip;
    marlString line = city;
    if (!rest.isEmpty())
        line += (line.isEmpty() ? L"" : L", ") + rest;
    return encryptText(line);
}

marlString encrypted(const marlString& plain) {
    marlString text = plain;
    return encryptText(text);
}

marlString columnText(marlDatabase& database, uint32_t recordsetId, const wchar_t* column) {
    marlString value;
    database.RecordsetGetColumnValue(recordsetId, marlString(column), value);
    return value;
}

} // namespace

int businessProfileColumnWidth(const wchar_t* column) {
    return recordColumnWidth(kProfile, column);
}

int saveBusinessProfile(marlDatabase& database, const BusinessProfile& profile) {
    BusinessProfile stored = profile;
    if (isBlankAddressLine(stored.companyAddress2))
        stored.companyAddress2 = cityStateZipLine(stored);
    RecordsetHandle recordset(&database);
    const RecordLookup lookup = RecordStore::openMatching(recordset, marlString(kProfileTable),
                                                          RecordScope::Shared, {}, L"NativeID", 1);
    if (lookup == RecordLookup::Failed)
        return 0;
    const uint32_t id = recordset.id();
    if (lookup == RecordLookup::NotFound && !database.RecordsetAddNew(id))
        return 0;
    for (const ColumnValuePair& pair : recordColumnValues(stored, kProfile))
        database.RecordsetSetColumnValue(id, pair.name, pair.value);
    marlString uid;
    marlString nativeId;
    return database.RecordsetUpdate(id, uid, nativeId);
}

int loadBusinessProfile(marlDatabase& database, BusinessProfile& profile) {
    profile = BusinessProfile();
    RecordsetHandle recordset(&database);
    const RecordLookup lookup = RecordStore::openMatching(recordset, marlString(kProfileTable),
                                                          RecordScope::Shared, {}, L"NativeID", 1);
    if (lookup == RecordLookup::Failed)
        return 0;
    if (lookup == RecordLookup::NotFound)
        return 1;
    readRecordColumns(profile, &database, recordset.id(), kProfile);
    profile.locationNumber = database.getLocationId();
    if (isBlankAddressLine(profile.companyAddress2))
        profile.companyAddress2 = cityStateZipLine(profile);
    return 1;
}

int importLocationRecord(marlDatabase& database, const BusinessLocation& location) {
    marlString number = location.code;
    marlString company = location.name;
    marlString address = location.address;
    marlString address2 = location.address2;
    if (number.trim().isEmpty() || company.trim().isEmpty() || address.trim().isEmpty() ||
        address2.trim().isEmpty()) {
        database.setLastError(L"locationnumber, companyname, and address cannot be blank");
        return 0;
    }
    const marlString code = encrypted(company + kCodeSeparator + number);
    const std::vector<ColumnValuePair> values{
        {L"address", encrypted(location.address)},     {L"address2", encrypted(location.address2)},
        {L"telephone", encrypted(location.telephone)}, {L"fax", encrypted(location.fax)},
        {L"email", encrypted(location.email)},
    };
    RecordsetHandle recordset(&database);
    const RecordLookup lookup =
        RecordStore::openMatching(recordset, marlString(kLocationTable), RecordScope::Shared,
                                  {ColumnValuePair(L"code", code)}, L"NativeID", 1);
    if (lookup == RecordLookup::Failed)
        return 0;
    const uint32_t id = recordset.id();
    if (lookup == RecordLookup::NotFound) {
        if (!database.RecordsetAddNew(id))
            return 0;
        database.RecordsetSetColumnValue(id, L"code", code);
    }
    for (const ColumnValuePair& pair : values)
        database.RecordsetSetColumnValue(id, pair.name, pair.value);
    marlString uid;
    marlString nativeId;
    return database.RecordsetUpdate(id, uid, nativeId);
}

int getBusinessLocations(marlDatabase& database, std::vector<BusinessLocation>& locations) {
    locations.clear();
    BusinessProfile profile;
    loadBusinessProfile(database, profile);
    BusinessLocation main;
    main.code = kMainLocation;
    main.name = L"Main Location";
    main.address = plainText(profile.companyAddress);
    main.address2 = plainText(profile.companyAddress2);
    main.telephone = plainText(profile.companyTelephone);
    main.fax = plainText(profile.companyFax);
    main.email = plainText(profile.companyEmail);
    locations.push_back(main);

    RecordsetHandle recordset(&database);
    if (RecordStore::openMatching(recordset, marlString(kLocationTable), RecordScope::Shared, {}, L"NativeID",
                                  1) != RecordLookup::Found)
        return 1;
    const uint32_t id = recordset.id();
    do {
        std::vector<marlString> parts;
        plainText(columnText(database, id, L"code")).split(parts, marlString(kCodeSeparator));
        if (parts.size() != 2)
            continue;
        BusinessLocation location;
        location.code = parts[1].trim();
        if (location.code.equalsIgnoreCaseChars(kMainLocation))
            continue;
        location.address = plainText(columnText(database, id, L"address"));
        location.address2 = plainText(columnText(database, id, L"address2"));
        location.telephone = plainText(columnText(database, id, L"telephone"));
        location.fax = plainText(columnText(database, id, L"fax"));
        location.email = plainText(columnText(database, id, L"email"));
        location.name = location.address;
        locations.push_back(location);
    } while (database.RecordsetMoveNext(id));
    return 1;
}

int setCurrentLocation(marlDatabase& database, const marlString& code) {
    std::vector<BusinessLocation> locations;
    getBusinessLocations(database, locations);
    for (const BusinessLocation& location : locations) {
        if (location.code.equalsIgnoreCase(code)) {
            database.setLocationId(code);
            return 1;
        }
    }
    database.setLocationId(marlString(kMainLocation));
    return 0;
}
