// The values a grid is described by: its columns, the filters handed to its recordset and the
// listener that computes the cells of computed columns.
#pragma once

#include "marlNumberText.h"
#include "marlString.h"
#include "marlValueTypes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Column type codes.
enum marlGridColumnType {
    kGridText = 1,
    kGridLookup = 2,
    kGridMasked = 3,
    kGridCheckBox = 4,
    kGridAmount = 6,
    kGridDate = 7,
    kGridComputed = 10,
    kGridRestricted = 14,
    kGridConcealed = 15,
    kGridAction = 17,
    kGridDecimal = 18,
    kGridTime = 19,
    kGridImage = 22,
    kGridQuantity = 23 // shown as the product's quantities show: "2", "2.5"
};

class marlGridColumn {
public:
    marlString name;
    marlString caption; // "<br>" separates header lines
    int type = kGridText;
    marlString format;
    int editable = 0;
    int visible = 1;
    int alignment = 0;
    int width = 1;
    int left = 0;       // set by each paint
    int pixelWidth = 0; // set by each paint
    marlString lookupKeyColumn;
    marlString lookupDisplayColumns;
    marlString lookupTable;
    std::vector<marlProperty> choices; // name: key, value: display text
    // The display texts of the keys the shown rows held, read as rows come into view; a key
    // that no row has keeps an empty text (the key itself is shown, nothing in a marking lookup).
    std::map<std::wstring, std::wstring> names;
    int lookupMarks = 0;
    marlRect dropDownRect;
    // A column that holds numbers takes an edit only as the rules allow; amount and decimal
    // columns hold numbers from the start.
    int holdsNumber = 0;
    NumberField numberRules;
    // The most characters a typed or pasted text takes; 0 for no limit.
    int maxLength = 0;
};

// What addColumn takes; set the fields by name ({.name = L"Qty", .caption = L"Qty", .width = 60}).
struct marlColumnSetup {
    marlString name{};
    marlString caption{}; // "<br>" separates header lines
    int width = 1;
    int alignment = 0; // a marlAlign
    int editable = 0;
    int type = kGridText;
    marlString format{}; // an initializer, so a designated list may leave it out
    int visible = 1;
};

class marlGridFilter {
public:
    marlGridFilter() = default;
    marlGridFilter(const marlString& filterColumn, const marlString& filterOperator,
                   const marlString& filterValue, int firstOption, int secondOption)
        : column(filterColumn), op(filterOperator), value(filterValue), option1(firstOption),
          option2(secondOption) {}
    marlGridFilter(const marlGridFilter&) = default;
    marlGridFilter& operator=(const marlGridFilter&) = default;
    virtual ~marlGridFilter() = default;

    marlString column;
    marlString op;
    marlString value;
    int option1 = 0;
    int option2 = 0;
};

class marlGridComputedColumnListener {
public:
    virtual ~marlGridComputedColumnListener() = default;
    virtual marlString computeColumnValue(int gridId, int64_t row, const marlString& columnName) = 0;
};
