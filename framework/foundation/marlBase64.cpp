#include "marlBase64.h"

#include <cstdio>

#include "marlFile.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextetOf(wchar_t c) {
    if (c >= L'A' && c <= L'Z') {
        return c - L'A';
    }
    if (c >= L'a' && c <= L'z') {
        return c - L'a' + 26;
    }
    if (c >= L'0' && c <= L'9') {
        return c - L'0' + 52;
    }
    if (c == L'+') {
        return 62;
    }
    if (c == L'/') {
        return 63;
    }
    return -1;
}

class FileCloser {
public:
    explicit FileCloser(std::FILE* file) : m_file(file) {}
    ~FileCloser() {
        if (m_file != nullptr) {
            std::fclose(m_file);
        }
    }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;
    std::FILE* get() const { return m_file; }

private:
    std::FILE* m_file = nullptr;
};

} // namespace

marlString encodeBase64(const unsigned char* bytes, int length) {
    std::wstring out;
    if (bytes == nullptr || length <= 0) {
        return marlString();
    }
    out.reserve(static_cast<size_t>((length + 2) / 3) * 4);
    int i = 0;
    for (; i + 2 < length; i += 3) {
        const unsigned v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += static_cast<wchar_t>(kAlphabet[(v >> 18) & 63]);
        out += static_cast<wchar_t>(kAlphabet[(v >> 12) & 63]);
        out += static_cast<wchar_t>(kAlphabet[(v >> 6) & 63]);
        out += static_cast<wchar_t>(kAlphabet[v & 63]);
    }
    const int rest = length - i;
    if (rest > 0) {
        const unsigned v = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        out += static_cast<wchar_t>(kAlphabet[(v >> 18) & 63]);
        out += static_cast<wchar_t>(kAlphabet[(v >> 12) & 63]);
        out += rest == 2 ? static_cast<wchar_t>(kAlphabet[(v >> 6) & 63]) : L'=';
        out += L'=';
    }
    return marlString(out);
}

std::vector<unsigned char> decodeBase64(const marlString& text) {
    std::vector<unsigned char> out;
    out.reserve(static_cast<size_t>(text.length()) * 3 / 4 + 3);
    unsigned group = 0;
    int count = 0;
    for (wchar_t c : text.str()) {
        const int sextet = sextetOf(c);
        if (sextet < 0) {
            break;
        }
        group = (group << 6) | static_cast<unsigned>(sextet);
        if (++count == 4) {
            out.push_back(static_cast<unsigned char>(group >> 16));
            out.push_back(static_cast<unsigned char>(group >> 8));
            out.push_back(static_cast<unsigned char>(group));
            group = 0;
            count = 0;
        }
    }
    if (count >= 2) {
        group <<= 6 * (4 - count);
        out.push_back(static_cast<unsigned char>(group >> 16));
        if (count == 3) {
            out.push_back(static_cast<unsigned char>(group >> 8));
        }
    }
    return out;
}

marlString utf8ToMarlString(const std::string& utf8) {
    return marlString(utf8ToWide(utf8));
}

std::string wideTextToUtf8(const wchar_t* text) {
    if (text == nullptr) {
        return std::string();
    }
    return wstringToUtf8(std::wstring(text));
}

int readFileAsBase64(const std::string& path, marlString& out) {
    // Read-only: a logo the program may not write to is still a logo it can show.
    FileCloser file(std::fopen(path.c_str(), "rb"));
    if (file.get() == nullptr) {
        return 0;
    }
    std::vector<unsigned char> bytes;
    unsigned char buffer[8192];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    if (std::ferror(file.get()) != 0 || bytes.empty()) {
        return 0;
    }
    out = encodeBase64(bytes.data(), static_cast<int>(bytes.size()));
    return 1;
}

int makeInlineImageHtml(const std::string& path, marlString& out) {
    const marlString extension = marlFile::getExtension(utf8ToMarlString(path));
    if (extension.isEmpty()) {
        return 0;
    }
    marlString base64;
    if (readFileAsBase64(path, base64) == 0) {
        return 0;
    }
    // The extension comes from a stored path, so it must not be able to leave the attribute.
    out = L"<img src=\"data:image/" + escapeHtml(extension) + L";base64," + base64 + L"\" alt=\"Image\" />";
    return 1;
}

marlString escapeHtml(const marlString& text) {
    marlString out;
    for (wchar_t c : text.str()) {
        switch (c) {
        case L'&':
            out += L"&amp;";
            break;
        case L'"':
            out += L"&quot;";
            break;
        case L'\'':
            out += L"&#39;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}
