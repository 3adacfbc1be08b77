#include "marlTextWrap.h"

#include "marlDrawable.h"
#include "marlTextArea.h"

namespace {

// One line of text in lines that fit the width, broken between words; a word wider than a line
// is broken between its characters. An empty text keeps one empty line.
std::vector<marlString> wrapLineToWidth(marlDrawable& d, const marlString& text, int width) {
    std::vector<marlString> lines;
    const std::wstring& all = text.str();
    std::wstring line;
    auto fits = [&](const std::wstring& candidate) { return d.getTextWidth(marlString(candidate)) <= width; };
    size_t at = 0;
    while (at < all.size()) {
        while (at < all.size() && all[at] == L' ' && line.empty() && !lines.empty())
            ++at;
        size_t end = all.find(L' ', at);
        if (end == std::wstring::npos)
            end = all.size();
        const std::wstring word = all.substr(at, end - at);
        const std::wstring joined = line.empty() ? word : line + L" " + word;
        if (fits(joined)) {
            line = joined;
        } else if (!line.empty() && fits(word)) {
            lines.push_back(marlString(line));
            line = word;
        } else {
            // A word wider than the line: as much of it as fits on each line.
            if (!line.empty())
                lines.push_back(marlString(line));
            std::wstring rest = word;
            while (!rest.empty() && !fits(rest)) {
                size_t n = 1;
                while (n < rest.size() && fits(rest.substr(0, n + 1)))
                    ++n;
                lines.push_back(marlString(rest.substr(0, n)));
                rest = rest.substr(n);
            }
            line = rest;
        }
        at = end < all.size() ? end + 1 : end;
    }
    if (!line.empty() || lines.empty())
        lines.push_back(marlString(line));
    return lines;
}

} // namespace

std::vector<marlString> wrapToWidth(marlDrawable& d, const marlString& text, int width) {
    std::vector<marlString> parts;
    splitTextLines(text, parts);
    std::vector<marlString> lines;
    for (const marlString& part : parts) {
        const std::vector<marlString> wrapped = wrapLineToWidth(d, part, width);
        lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    }
    return lines;
}
