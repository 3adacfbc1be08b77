#include "marlNumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

bool parseNumberText(const marlString& text, double& out) {
    marlString trimmed = text;
    trimmed.trim();
    std::string digits = trimmed.toUtf8();
    // One sign, then a digit or the point: "+-5" and "--5" are not numbers.
    size_t first = 0;
    if (!digits.empty() && digits[0] == '+')
        digits.erase(0, 1);
    else if (!digits.empty() && digits[0] == '-')
        first = 1;
    if (digits.size() <= first ||
        !(std::isdigit(static_cast<unsigned char>(digits[first])) || digits[first] == '.'))
        return false;
    double value = 0.0;
    const char* end = digits.data() + digits.size();
    // Fixed notation alone: "1e3" stops at the "e" and is refused.
    const std::from_chars_result result =
        std::from_chars(digits.data(), end, value, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return false;
    out = value + 0.0; // no negative zero
    return true;
}

namespace {

marlString boundText(double bound) {
    return marlString::fromDouble(bound, bound == std::trunc(bound) ? 0 : 2);
}

} // namespace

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
        if (trimmed.indexOf(L",", 0, true) >= 0)
            errorText += L" (use a point for decimals)";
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
    const double bound = field.maximum > 0.0 ? field.maximum : field.whole ? kWholeNumberLimit : kMoneyLimit;
    if (number > bound) {
        errorText = name + L" cannot be more than " + boundText(bound);
        return 0;
    }
    if (number < -bound) {
        errorText = name + L" cannot be less than -" + boundText(bound);
        return 0;
    }
    if (field.minimum > 0.0 && number < field.minimum) {
        errorText = name + L" cannot be less than " + boundText(field.minimum);
        return 0;
    }
    value = number;
    return 1;
}
