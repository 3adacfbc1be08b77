// The company's profile in the fixed-width form that receipts, documents and screens take, and
// its one reader and writer over the BusinessProfile row.
#pragma once
#include "marlString.h"

class marlDatabase;

// Each field holds at most its capacity less one code unit, zero-terminated.
struct FixedBusinessProfile {
    wchar_t companyName[100];
    wchar_t address[100];
    wchar_t address2[100];
    wchar_t city[100];
    wchar_t state[50];
    wchar_t zipCode[50];
    wchar_t telephone[50];
    wchar_t fax[50];
    wchar_t email[100];
    wchar_t webSite[250];
};

// The stored profile, decrypted and cut to its fields (two less than a field's capacity). With no
// row, or a row without a company name, the default profile is stored and returned. A table that
// cannot be read gives the default profile without storing it. Always 1.
int getBusinessProfile(marlDatabase& database, FixedBusinessProfile& profile);
void clearFixedBusinessProfile(FixedBusinessProfile& profile);
void copyFixedBusinessProfile(const FixedBusinessProfile& from, FixedBusinessProfile& to);
// Trims and encrypts each field and writes the row; non-zero when written.
int saveFixedBusinessProfile(marlDatabase& database, const FixedBusinessProfile& profile);
// 0 without writing when the company name is empty.
int saveBusinessProfileIfNamed(marlDatabase& database, const FixedBusinessProfile& profile);

// A field's text; setting one cuts the text to the field (two less than its capacity).
marlString fixedFieldText(const wchar_t* field);
template <int N> void setFixedField(wchar_t (&field)[N], const marlString& text);
void setFixedFieldText(wchar_t* field, int capacity, const marlString& text);
template <int N> void setFixedField(wchar_t (&field)[N], const marlString& text) {
    setFixedFieldText(field, N, text);
}
