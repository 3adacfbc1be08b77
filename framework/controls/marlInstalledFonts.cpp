#include "marlInstalledFonts.h"

#include "FontFamilies.h"

void addInstalledFontName(std::vector<marlString>& list, const marlString& name) {
    // Vertical variants carry an "@" in front.
    if (name.isEmpty() || name.getCharAt(0) == L'@')
        return;
    for (auto it = list.begin(); it != list.end(); ++it) {
        const int order = it->compareIgnoreCase(name);
        if (order == 0)
            return;
        if (order > 0) {
            list.insert(it, name);
            return;
        }
    }
    list.push_back(name);
}

std::vector<marlString>& listInstalledFonts() {
    static std::vector<marlString> fonts;
    if (!fonts.empty())
        return fonts;
    for (const std::string& family : platform::listFontFamilies())
        addInstalledFontName(fonts, marlString::fromUtf8(family));
    return fonts;
}
