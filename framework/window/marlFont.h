// A font description: face, size in points and three styles. Copied whole as a value.
#pragma once

#include "marlString.h"

class marlFont : public marlObject {
public:
    marlFont() = default;
    marlFont(const marlString& faceName, int pointSize, int bold, int italic, int underline)
        : m_faceName(faceName), m_pointSize(pointSize), m_bold(bold), m_italic(italic),
          m_underline(underline) {}
    ~marlFont() override = default;
    marlFont(const marlFont&) = default;
    marlFont& operator=(const marlFont&) = default;

    const marlString& getFaceName() const { return m_faceName; }
    int getPointSize() const { return m_pointSize; }
    int isBold() const { return m_bold; }
    int isItalic() const { return m_italic; }
    int isUnderline() const { return m_underline; }

private:
    marlString m_faceName;
    int m_pointSize = 0;
    int m_bold = 0;
    int m_italic = 0;
    int m_underline = 0;
};

// Every component starts with this face and size.
marlString getDefaultFontName();
int getDefaultFontSize();
