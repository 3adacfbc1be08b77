// The fields of each kind of imported record that a file column can feed, in the order the
// mapping grid lists them.
#pragma once

#include <vector>

#include "marlString.h"

struct ImportTargetColumn {
    int required = 0;
    marlString name;
    marlString caption;
    marlString defaultValue;
    int useDefault = 0;
    int sourceColumn = -1;
};

// The type texts of the chooser after "Select...".
inline constexpr const wchar_t* kImportTypes[] = {L"CUSTOMERS", L"EMPLOYEES", L"SUPPLIERS", L"PRODUCTS",
                                                  L"PRODUCTPARTS"};

// The targets and the mapping grid's title of a type (letter case ignored); false for any other
// text, leaving both untouched.
bool importTargetsFor(const marlString& type, std::vector<ImportTargetColumn>& targets, marlString& title);

// Card data: held in cipher form in the preview and never shown there.
bool isConcealedImportTarget(const marlString& name);
