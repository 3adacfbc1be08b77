/*
 * Turns text into one file name component, character by character: "../a" becomes ".._a". An empty
 * text leaves onlyDots true and so gives "_".
 */
#include "marlSafeFileName.h"

#include <string>

marlString safeFileNameComponent(const marlString& text) {
    std::wstring name(text.c_str(), static_cast<size_t>(text.length()));
    bool onlyDots = true;
    for (wchar_t& c : name) {
        if (c == L'/' || c == L'\\' || c < 0x20 || c == 0x7F)
            c = L'_';
        if (c != L'.')
            onlyDots = false;
    }
    if (onlyDots)
        return marlString(L"_");
    return marlString(name.c_str());
}
