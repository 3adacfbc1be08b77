// The company profile and the store locations, kept in the database's own tables
// "BusinessProfile" and "BusinessLocation". Both tables are shared: every store location reads
// the same profile and the same list, whichever location is current.
#pragma once

#include <vector>

#include "BusinessLocation.h"
#include "BusinessProfile.h"
#include "marlString.h"

class marlDatabase;

// Writes the profile (texts in cipher form) into the one profile row, adding it when missing;
// 1 when written. A blank second address line is stored as "city, state zip".
int saveBusinessProfile(marlDatabase& database, const BusinessProfile& profile);
// The profile row with the lowest NativeID, texts in cipher form; an empty profile when there is
// none (1). 0, with an empty profile, when the table cannot be read.
int loadBusinessProfile(marlDatabase& database, BusinessProfile& profile);
// Adds a store location, or updates the one with the same company name and number; 1 when
// written. Blank number, name or address leave a message in the database's last error.
int importLocationRecord(marlDatabase& database, const BusinessLocation& location);
// The main location "1" first, then every stored location other than "1"; always 1.
int getBusinessLocations(marlDatabase& database, std::vector<BusinessLocation>& locations);
// The characters the profile's column keeps of a plain text; 0 for a name the row lacks.
int businessProfileColumnWidth(const wchar_t* column);
// Makes the code current when it names a location (1); otherwise the main location (0).
int setCurrentLocation(marlDatabase& database, const marlString& code);
