#include "marlCardText.h"

marlString maskCardNumber(const marlString& number) {
    marlString digits;
    for (int i = 0; i < number.length(); ++i) {
        const wchar_t c = number.getCharAt(i);
        if (c >= L'0' && c <= L'9')
            digits += c;
    }
    for (int i = 0; i < digits.length() - 4; ++i)
        digits.setCharAt(i, L'*');
    return digits;
}

bool isCardTrackData(const marlString& text) {
    marlString trimmed = text;
    trimmed.trim();
    if (trimmed.startsWith(L"%B", false))
        return true;
    return trimmed.startsWith(L";", true) && trimmed.contains(L"=", true);
}
