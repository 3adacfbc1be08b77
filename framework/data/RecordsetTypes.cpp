/*
 * Builds a column's description from what a server reports, with isNumericColumnType deciding the
 * numeric flag, and reads filter numbers through parseNumberText.
 */
#include "RecordsetTypes.h"

#include "marlNumberText.h"

bool isNumericColumnType(const marlString& typeName) {
    static const wchar_t* const kNumericWords[] = {L"int",    L"double",  L"tinyint", L"smallint",
                                                   L"bigint", L"numeric", L"decimal"};
    for (const wchar_t* word : kNumericWords) {
        // Part of the name is enough, so "decimal(10,2)" and "INT UNSIGNED" match, while "float"
        // and "real" do not.
        if (typeName.contains(word, false)) {
            return true;
        }
    }
    return false;
}

RecordsetColumn describedColumn(const marlString& name, const marlString& typeName, int size) {
    RecordsetColumn column;
    column.name = name;
    column.typeName = typeName;
    column.width = size;
    column.numeric = isNumericColumnType(typeName) ? 1 : 0;
    column.nullable = 1;
    column.primaryKey = 0;
    return column;
}

bool parseFilterNumber(const marlString& text, double& out) {
    return parseNumberText(text, out);
}
