// What a component that holds sortable items offers: the comparison of two of its items.
#pragma once

class marlObject;

class marlSortable {
public:
    virtual ~marlSortable() = default;
    // Negative, zero or positive.
    virtual int compareItems(const marlObject* a, const marlObject* b) = 0;
};
