#include "GasGridColumns.h"

#include <string>

marlString gasAmountText(double value) {
    return marlString::fromDouble(value, 2);
}

marlString gasPlainNumberText(double value) {
    std::string text = marlString::fromDouble(value, 6).toUtf8();
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    if (text == "-0")
        text = "0";
    return marlString::fromUtf8(text);
}
