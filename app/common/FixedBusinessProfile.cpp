#include "FixedBusinessProfile.h"

#include "App_Software.h"
#include "BusinessProfile.h"
#include "BusinessProfileStore.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace {

// The maker's placeholders for the parts of the default address the product identity lacks.
const wchar_t* const kPlaceholderCity = L"City";
const wchar_t* const kPlaceholderState = L"State";
const wchar_t* const kPlaceholderZipCode = L"Zip Code";
const wchar_t* const kPlaceholderPhone = L"(999) 999-9999";

// One field and the profile column that holds it.
struct FieldBinding {
    wchar_t* field;
    int capacity;
    marlString* column;
};

template <int N> FieldBinding bind(wchar_t (&field)[N], marlString& column) {
    return FieldBinding{field, N, &column};
}

void forEachField(FixedBusinessProfile& fixed, BusinessProfile& row, void (*step)(FieldBinding)) {
    const FieldBinding fields[] = {
        bind(fixed.companyName, row.companyName),    bind(fixed.address, row.companyAddress),
        bind(fixed.address2, row.companyAddress2),   bind(fixed.city, row.companyCity),
        bind(fixed.state, row.companyState),         bind(fixed.zipCode, row.companyZipCode),
        bind(fixed.telephone, row.companyTelephone), bind(fixed.fax, row.companyFax),
        bind(fixed.email, row.companyEmail),         bind(fixed.webSite, row.companyWebsite),
    };
    for (const FieldBinding& binding : fields)
        step(binding);
}

void fillDefaultProfile(FixedBusinessProfile& profile) {
    const App_Software& software = App_Software::getInstance();
    clearFixedBusinessProfile(profile);
    setFixedField(profile.companyName, software.getMakerName());
    setFixedField(profile.address, software.getPostalAddress());
    setFixedField(profile.address2, software.getCityStateZip());
    setFixedField(profile.city, kPlaceholderCity);
    setFixedField(profile.state, kPlaceholderState);
    setFixedField(profile.zipCode, kPlaceholderZipCode);
    setFixedField(profile.telephone, kPlaceholderPhone);
    setFixedField(profile.fax, kPlaceholderPhone);
    setFixedField(profile.email, software.getSupportEmail());
    setFixedField(profile.webSite, software.getWebAddress());
}

} // namespace

marlString fixedFieldText(const wchar_t* field) {
    return marlString(std::wstring(field));
}

void setFixedFieldText(wchar_t* field, int capacity, const marlString& text) {
    const std::wstring& value = text.str();
    const size_t count = std::min(value.size(), static_cast<size_t>(capacity - 2));
    std::wmemcpy(field, value.data(), count);
    std::wmemset(field + count, L'\0', static_cast<size_t>(capacity) - count);
}

void clearFixedBusinessProfile(FixedBusinessProfile& profile) {
    std::memset(&profile, 0, sizeof profile);
}

void copyFixedBusinessProfile(const FixedBusinessProfile& from, FixedBusinessProfile& to) {
    std::memcpy(&to, &from, sizeof to);
}

int getBusinessProfile(marlDatabase& database, FixedBusinessProfile& profile) {
    clearFixedBusinessProfile(profile);
    BusinessProfile row;
    const int readable = loadBusinessProfile(database, row);
    marlString name = row.companyName;
    decryptText(name);
    if (readable && !name.trim().isEmpty()) {
        forEachField(profile, row, [](FieldBinding binding) {
            marlString text = *binding.column;
            setFixedFieldText(binding.field, binding.capacity, decryptText(text));
        });
        return 1;
    }
    fillDefaultProfile(profile);
    // A read that failed must not put the default over the company's own row.
    if (readable)
        saveBusinessProfileIfNamed(database, profile);
    return 1;
}

int saveFixedBusinessProfile(marlDatabase& database, const FixedBusinessProfile& profile) {
    FixedBusinessProfile copy;
    copyFixedBusinessProfile(profile, copy);
    BusinessProfile row;
    forEachField(copy, row, [](FieldBinding binding) {
        marlString text = fixedFieldText(binding.field);
        text.trim();
        *binding.column = encryptText(text);
    });
    return saveBusinessProfile(database, row);
}

int saveBusinessProfileIfNamed(marlDatabase& database, const FixedBusinessProfile& profile) {
    marlString name = fixedFieldText(profile.companyName);
    if (name.trim().isEmpty())
        return 0;
    return saveFixedBusinessProfile(database, profile);
}
