#include "RecordsetTypes.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

bool isNumericColumnType(const marlString& typeName) {
    static const wchar_t* const kNumericWords[] = {L"int",    L"double",  L"tinyint", L"smallint",
                                                   L"bigint", L"numeric", L"decimal"};
    for (const wchar_t* word : kNumericWords) {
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
    marlString trimmed = text;
    trimmed.trim();
    std::string digits = trimmed.toUtf8();
    if (!digits.empty() && digits[0] == '+')
        digits.erase(0, 1);
    if (digits.empty() ||
        !(std::isdigit(static_cast<unsigned char>(digits[0])) || digits[0] == '-' || digits[0] == '.'))
        return false;
    double value = 0.0;
    const char* end = digits.data() + digits.size();
    const std::from_chars_result result = std::from_chars(digits.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return false;
    out = value;
    return true;
}
