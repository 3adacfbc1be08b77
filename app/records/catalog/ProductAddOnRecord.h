// One choice of a product add-on. An add-on (ProductAddOnName) is divided into groups
// (GroupName); each row is one choice of a group.
#pragma once

#include <cstdint>
#include <vector>

#include "marlString.h"

class IDatabase;

class ProductAddOnRecord {
public:
    ProductAddOnRecord();

    marlString marluid;
    marlString NativeID;
    marlString ProductAddOnName;
    marlString GroupName;
    marlString AddOnName;
    marlString AddOnDescription;
    double AddOnPrice = 0.0;
    bool IsMultiSelect = false; // repeated on every row of the group
    bool IsDefaultSelection = false;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);
    static int deactivate(const marlString& uid);

    // A whole group of an add-on, active or not, of the current store location. Blank names do
    // nothing and give 0.
    static int deactivateByNameAndGroup(const marlString& addOnName, const marlString& groupName);
    static int updateGroup(const marlString& addOnName, const marlString& oldGroupName,
                           const marlString& newGroupName, int isMultiSelect);
    // The add-on names of the current store location, inactive rows included, empty names left out.
    static std::vector<marlString> getDistinctNames();

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    int loadByNameAndGroup(const marlString& addOnName, const marlString& groupName);
    int save(marlString& errorText);
};
