// One store location of the business, in plain text. Code "1" is the main location, which is
// the company profile itself.
#pragma once

#include "marlString.h"

class BusinessLocation {
public:
    BusinessLocation() = default;
    BusinessLocation(const BusinessLocation&) = default;
    BusinessLocation& operator=(const BusinessLocation&) = default;
    virtual ~BusinessLocation() = default;

    marlString code;
    marlString name;
    marlString address;
    marlString address2;
    marlString telephone;
    marlString fax;
    marlString email;
};
