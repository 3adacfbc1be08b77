// The company's own name, address and contact data. Its texts travel in their stored cipher
// form: the profile's writer encrypts them and its readers decrypt them.
#pragma once

#include "marlString.h"

class BusinessProfile {
public:
    BusinessProfile() = default;
    BusinessProfile(const BusinessProfile&) = default;
    BusinessProfile& operator=(const BusinessProfile&) = default;
    virtual ~BusinessProfile() = default;

    marlString locationNumber; // the current location id when loaded; not a stored column
    marlString companyName;
    marlString companyAddress;
    marlString companyAddress2;
    marlString companyCity;
    marlString companyState;
    marlString companyZipCode;
    marlString companyTelephone;
    marlString companyFax;
    marlString companyEmail;
    marlString companyWebsite;
};
