/*
 * Plants a fixed set of products and customers and drives the filtered reports dialog through a
 * table of filters with known results. The expected rows in filterCases are worked out from kRows,
 * so a change to a planted row can alter the outcome of many cases. plantFilterRows has to run
 * first; applyFilterCase then sets the dialog's controls for one case, and listedRows reads the
 * grid back in sorted order for a plain comparison. everyTypesExportedRows uses the same path
 * without a filter and collects the cells as export text.
 */
#include "FilteredReportsCases.h"

#include "SqlParameters.h"

#include <algorithm>

namespace {

// The two text values are bound as parameters, while number goes into the SQL as it stands, which
// lets a row say NULL.
struct PlantedRow {
    const char* table;
    const char* uid;
    const char* location;
    const char* active;
    const wchar_t* name;
    const wchar_t* second;
    const char* number; // SQL text of the numeric column
};

// The rows hold near misses on purpose. "Sku contains ab" finds p1 (AB-1, letter case ignored), p2
// (xaby) and p5 (ab), but not p7, which is inactive, or p8, which belongs to location 2. "axb"
// would also match "a_b" if the underscore acted as a wildcard.
const PlantedRow kRows[] = {
    {"Product", "p1", "1", "Y", L"O'Neil", L"AB-1", "20"},
    {"Product", "p2", "1", "Y", L"50%", L"xaby", "100"},
    {"Product", "p3", "1", "Y", L"a_b", L"cd", "NULL"},
    {"Product", "p4", "1", "Y", L"back\\slash", L"ef", "15"},
    {"Product", "p5", "1", "Y", L"axb", L"ab", "3"},
    {"Product", "p6", "1", "Y", L"500", L"gh", "-2"},
    {"Product", "p7", "1", "N", L"Gone O'Neil", L"ab", "50"},
    {"Product", "p8", "2", "Y", L"Far 50%", L"ab", "50"},
    {"Customer", "c1", "1", "Y", L"Ann", L"555", "20"},
    {"Customer", "c2", "1", "Y", L"Bob", L"556", "100"},
    {"Customer", "c3", "1", "Y", L"Cy", L"557", "NULL"},
    {"Customer", "c4", "1", "Y", L"Di", L"558", "15.5"},
    {"Customer", "c5", "1", "N", L"Gone", L"559", "50"},
    {"Customer", "c6", "2", "Y", L"Far", L"560", "50"},
};

// The active products of location 1 in byte order, as std::sort leaves them: "%" sorts before "0",
// and capitals before small letters.
const std::vector<std::string> kAllProducts = {"50%", "500", "O'Neil", "a_b", "axb", "back\\slash"};

} // namespace

bool plantFilterRows(marlDatabase& db, std::string& failed) {
    for (const PlantedRow& row : kRows) {
        const bool product = std::string(row.table) == "Product";
        const std::string sql = std::string("INSERT INTO ") + row.table + "(marluid, locationid, isactive, " +
                                (product ? "Name, Sku, CurrentInventory" : "FirstName, Telephone, Balance") +
                                ", lastupdatedate) VALUES('" + row.uid + "', '" + row.location + "', '" +
                                row.active + "', ?, ?, " + row.number + ", '20240305101010')";
        SqlParameters parameters;
        // Binding keeps the quote and the backslash as they are. Inside an SQL literal the quote
        // would end the text, and MariaDB by default reads a backslash as an escape.
        parameters.addText(row.name);
        parameters.addText(row.second);
        // Stops at the first row that is not stored and reports its statement with the database's
        // error. Rows planted before it stay.
        if (db.executeStatement(marlString::fromUtf8(sql), parameters) != 1) {
            marlString error;
            db.getLastError(error);
            failed = sql + ": " + error.toUtf8();
            return false;
        }
    }
    return true;
}

const std::vector<FilterCase>& filterCases() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. For an example of NULL as 0: "Balance < 16" lists Di with 15.5 and Cy with NULL.
    static const std::vector<FilterCase> cases = {
        {L"Products", L"Sku", L"contains", L"ab", {"50%", "O'Neil", "axb"}},
        {L"Products", L"Name", L"=", L"o'neil", {"O'Neil"}},
        {L"Products", L"Name", L"contains", L"'", {"O'Neil"}},
        {L"Products", L"Name", L"contains", L"%", {"50%"}},
        {L"Products", L"Name", L"contains", L"_", {"a_b"}},
        {L"Products", L"Name", L"contains", L"\\", {"back\\slash"}},
        {L"Products", L"Name", L"startsWith", L"a", {"a_b", "axb"}},
        {L"Products", L"Name", L"endsWith", L"SLASH", {"back\\slash"}},
        {L"Products", L"Name", L"=", L"x' OR '1'='1", {}},
        {L"Products", L"Name", L"contains", L"\\' OR 1=1 -- ", {}},
        // Stock compares by number, NULL as 0; LIKE still reads the text.
        {L"Products", L"CurrentInventory", L">", L"15", {"50%", "O'Neil"}},
        {L"Products", L"CurrentInventory", L"<=", L"0", {"500", "a_b"}},
        {L"Products", L"CurrentInventory", L"=", L" 100 ", {"50%"}},
        {L"Products", L"CurrentInventory", L">=", L"15.0", {"50%", "O'Neil", "back\\slash"}},
        {L"Products", L"CurrentInventory", L"contains", L"10", {"50%"}},
        // An incomplete filter lists every active row of this location.
        {L"Products", L"Sku", L"contains", L"", kAllProducts},
        {L"Products", L"", L"contains", L"ab", kAllProducts},
        {L"Customers", L"Balance", L"<", L"16", {"Cy", "Di"}},
        {L"Customers", L"Balance", L">", L"15", {"Ann", "Bob", "Di"}},
        {L"Customers", L"Telephone", L"startsWith", L"55", {"Ann", "Bob", "Cy", "Di"}},
    };
    return cases;
}

void applyFilterCase(FilteredReports& dialog, const FilterCase& filter) {
    // The type goes first, because choosing one refills the filter-by list. A type that is already
    // selected is not chosen again, so the rows on show stay until showReport.
    if (dialog.getReportTypeList().getSelectedText() != filter.type)
        dialog.getReportTypeList().selectItemByText(filter.type);
    // A case without a column clears the selection; otherwise the column of the case before would
    // still be filtering.
    if (*filter.column)
        dialog.getFilterByList().selectItemByKey(filter.column);
    else
        dialog.getFilterByList().setSelectedIndex(-1);
    dialog.getOperatorList().selectItemByKey(filter.op);
    dialog.getFilterValueField().setText(filter.value);
    dialog.showReport();
}

std::vector<std::string> listedRows(FilteredReports& dialog) {
    marlGridDatabase& grid = dialog.getGrid();
    std::vector<std::string> rows;
    // A dialog whose type was refused has no columns, so there is no first column to ask for.
    if (grid.getColumnCount() == 0)
        return rows;
    const marlString column = grid.getColumn(0).name;
    for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
        marlString value;
        grid.getValueByColumnName(row, column, value);
        rows.push_back(value.toUtf8());
    }
    // Sorted because the cases state which rows are listed, not in what order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::map<std::string, std::vector<std::string>> everyTypesExportedRows(FilteredReports& dialog) {
    std::map<std::string, std::vector<std::string>> exported;
    marlComboBox& types = dialog.getReportTypeList();
    for (int i = 0; i < types.getItemCount(); ++i) {
        marlString type;
        marlString key;
        types.getItemAt(i, type, key);
        // The empty column and value make an incomplete filter, which lists the type's active rows
        // of this location.
        applyFilterCase(dialog, {type.str().c_str(), L"", L"contains", L"", {}});
        marlGridDatabase& grid = dialog.getGrid();
        std::vector<std::string> rows;
        for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
            std::string line;
            // The separator goes before each cell but the first, so an empty cell still leaves its
            // place, as in "a||b".
            for (int column = 0; column < grid.getColumnCount(); ++column)
                line += (column == 0 ? "" : "|") + grid.exportedCellText(row, column).toUtf8();
            rows.push_back(line);
        }
        std::sort(rows.begin(), rows.end());
        // A type with no rows is entered too, with an empty vector.
        exported[type.toUtf8()] = rows;
    }
    return exported;
}
