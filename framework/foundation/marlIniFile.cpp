#include "marlIniFile.h"

#include <string>

#include "PosixFile.h"

namespace {

// Lines come in chunks of at most this many bytes; the rest of a longer line is a line of its own.
constexpr size_t kLineChunk = 254;

marlString trimmed(const marlString& text) {
    marlString copy(text);
    copy.trim();
    return copy;
}

marlString decoded(const std::string& bytes) {
    return trimmed(marlString::fromUtf8(bytes));
}

// The lines of a text read in text mode: CR LF becomes LF; each chunk keeps its LF.
std::vector<std::string> splitLines(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        text += bytes[i];
    }
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        end = std::min(end, at + kLineChunk);
        lines.push_back(text.substr(at, end - at));
        at = end;
    }
    return lines;
}

} // namespace

marlIniFile::~marlIniFile() = default;

bool marlIniFile::load(const marlString& fileName) {
    std::string bytes;
    if (!PosixFile::readWholeFile(fileName, bytes))
        return false;
    m_fileName = fileName;
    m_sections.clear();
    for (const std::string& line : splitLines(bytes)) {
        if (line[0] == '[') {
            // Without a ']' the name runs to the end of the chunk, line feed and all.
            size_t close = line.find(']', 1);
            marlIniSection section;
            section.name =
                decoded(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            m_sections.push_back(section);
            continue;
        }
        if (m_sections.empty())
            continue;
        size_t keyEnd = line.find_first_of("=\r\n");
        marlIniEntry entry;
        entry.key = decoded(line.substr(0, keyEnd));
        if (entry.key.isEmpty())
            continue;
        if (keyEnd != std::string::npos && line[keyEnd] == '=') {
            std::string rest = line.substr(keyEnd + 1);
            entry.value = decoded(rest.substr(0, rest.find_first_of("\r\n")));
        }
        m_sections.back().entries.push_back(entry);
    }
    return true;
}

marlString marlIniFile::getValue(const marlString& section, const marlString& key) const {
    const marlString sectionName = trimmed(section);
    const marlString keyName = trimmed(key);
    for (const marlIniSection& s : m_sections) {
        if (!s.name.equalsIgnoreCase(sectionName))
            continue;
        for (const marlIniEntry& e : s.entries) {
            if (e.key.equalsIgnoreCase(keyName))
                return e.value;
        }
    }
    return marlString();
}

bool marlIniFile::setValue(const marlString& section, const marlString& key, const marlString& value) {
    const marlString sectionName = trimmed(section);
    const marlString keyName = trimmed(key);
    marlIniSection* first = nullptr;
    for (marlIniSection& s : m_sections) {
        if (!s.name.equalsIgnoreCase(sectionName))
            continue;
        if (!first)
            first = &s;
        for (marlIniEntry& e : s.entries) {
            if (e.key.equalsIgnoreCase(keyName)) {
                e.value = value;
                return true;
            }
        }
    }
    if (!first) {
        m_sections.push_back(marlIniSection{sectionName, {}});
        first = &m_sections.back();
    }
    first->entries.push_back(marlIniEntry{keyName, value});
    return false;
}

bool marlIniFile::save() {
    if (m_fileName.isEmpty())
        return false;
    return saveAs(m_fileName, true);
}

bool marlIniFile::saveAs(const marlString& fileName, bool overwrite, bool privateFile) {
    if (fileName.isEmpty() || m_sections.empty())
        return false;
    std::string bytes;
    for (const marlIniSection& s : m_sections) {
        bytes += "[" + s.name.toUtf8() + "]\r\n";
        for (const marlIniEntry& e : s.entries)
            bytes += e.key.toUtf8() + "=" + e.value.toUtf8() + "\r\n";
    }
    return PosixFile::writeWholeFile(fileName, bytes, !overwrite, privateFile);
}
