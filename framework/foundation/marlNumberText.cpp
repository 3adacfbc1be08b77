#include "marlNumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

bool parseNumberText(const marlString& text, double& out) {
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

int readNumberField(const NumberField& field, const marlString& text, double& value, marlString& errorText) {
    value = 0.0;
    marlString name = field.name;
    name.trim();
    if (name.endsWith(L":", true)) {
        name = name.left(name.length() - 1);
        name.trim();
    }
    marlString trimmed = text;
    trimmed.trim();
    if (trimmed.isEmpty() && field.emptyIsZero)
        return 1;
    double number = 0.0;
    if (!parseNumberText(trimmed, number)) {
        errorText = name + L" must be a number";
        return 0;
    }
    if (field.whole && number != std::trunc(number)) {
        errorText = name + L" must be a whole number";
        return 0;
    }
    if (number < 0.0 && !field.negativeAllowed) {
        errorText = name + L" cannot be negative";
        return 0;
    }
    value = number;
    return 1;
}
