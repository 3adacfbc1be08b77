#include "marlValueTypes.h"

#include <cstdlib>
#include <vector>

marlRect::marlRect(int x, int y, int width, int height) : m_x(x), m_y(y), m_width(width), m_height(height) {}

int marlRect::getRight() const {
    const int right = m_x + m_width - 1;
    return right < 0 ? m_x : right;
}

int marlRect::getBottom() const {
    const int bottom = m_y + m_height - 1;
    return bottom < 0 ? m_y : bottom;
}

void marlRect::setBounds(int x, int y, int width, int height) {
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
}

void marlRect::makeSquare() {
    if (m_width > m_height) {
        m_width = m_height;
    } else if (m_height > m_width) {
        m_height = m_width;
    }
}

void marlRect::centerIn(const marlRect& other) {
    if (m_width < other.m_width) {
        m_x = other.m_x + (other.m_width - m_width) / 2;
    }
    if (m_height < other.m_height) {
        m_y = other.m_y + (other.m_height - m_height) / 2;
    }
}

bool marlRect::contains(int px, int py) const {
    if (m_width == 0 || m_height == 0) {
        return false;
    }
    return px >= m_x && px <= getRight() && py >= m_y && py <= getBottom();
}

bool marlRect::inset(int margin) {
    if (2 * margin > m_width || 2 * margin > m_height) {
        return false;
    }
    m_x += margin;
    m_y += margin;
    m_width -= 2 * margin;
    m_height -= 2 * margin;
    return true;
}

namespace {

int clampChannel(int value) {
    if (value < 0) {
        return 0;
    }
    return value > 255 ? 255 : value;
}

} // namespace

marlColor::marlColor(int red, int green, int blue)
    : m_red(clampChannel(red)), m_green(clampChannel(green)), m_blue(clampChannel(blue)) {}

marlColor::marlColor(const marlString& text) {
    std::vector<marlString> parts;
    text.tokenize(parts, marlString(L","));
    if (parts.size() == 3) {
        m_red = static_cast<int>(parts[0].toLong());
        m_green = static_cast<int>(parts[1].toLong());
        m_blue = static_cast<int>(parts[2].toLong());
    }
}

marlColor& marlColor::operator=(const marlColor& other) {
    marlObject::operator=(other);
    m_red = clampChannel(other.m_red);
    m_green = clampChannel(other.m_green);
    m_blue = clampChannel(other.m_blue);
    return *this;
}

marlString marlColor::toText() const {
    return marlString::fromInt(m_red) + L"," + marlString::fromInt(m_green) + L"," +
           marlString::fromInt(m_blue);
}

bool marlColor::fromText(const marlString& text, marlColor& color) {
    std::vector<marlString> parts;
    text.tokenize(parts, marlString(L","));
    if (parts.size() != 3) {
        return false;
    }
    long values[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        marlString part = parts[static_cast<size_t>(i)];
        values[i] = part.trim().toLong();
        if (values[i] < 0 || values[i] > 255) {
            return false;
        }
    }
    color.m_red = static_cast<int>(values[0]);
    color.m_green = static_cast<int>(values[1]);
    color.m_blue = static_cast<int>(values[2]);
    return true;
}

namespace {

// Channels read from text are unclamped, so the difference is taken wide.
bool channelsClose(int a, int b) {
    return std::llabs(static_cast<long long>(a) - b) < 5;
}

} // namespace

bool areColorsSimilar(const marlColor& a, const marlColor& b) {
    return channelsClose(a.getRed(), b.getRed()) && channelsClose(a.getGreen(), b.getGreen()) &&
           channelsClose(a.getBlue(), b.getBlue());
}

marlString getPathSeparator() {
    return marlString(L"/");
}

wchar_t getPathSeparatorChar() {
    return L'/';
}
