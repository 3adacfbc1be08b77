#include "marlDictionary.h"

#include "marlLanguageSettings.h"

#include <cwchar>

namespace {

const wchar_t kValueSeparator[] = L"~|~";

bool isKeptKeyChar(wchar_t c) {
    if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')) {
        return true;
    }
    return c != L'\0' && std::wcschr(L"!@#$%&*(){}[]/\\<>?:;|_-+=.,~`", c) != nullptr;
}

} // namespace

marlHashMap::~marlHashMap() = default;

bool marlHashMap::put(const marlString& key, const std::vector<marlString>& values) {
    if (values.empty()) {
        return false;
    }
    marlString joined;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            joined += kValueSeparator;
        }
        joined += values[i];
    }
    // Erase first so the stored key takes the letter case of the latest put.
    m_entries.erase(key);
    m_entries.emplace(key, joined);
    return true;
}

bool marlHashMap::get(const marlString& key, std::vector<marlString>& values) const {
    const auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        return false;
    }
    it->second.split(values, marlString(kValueSeparator));
    return !values.empty();
}

bool marlHashMap::containsKey(const marlString& key) const {
    return m_entries.find(key) != m_entries.end();
}

marlDictionary::~marlDictionary() = default;

void marlDictionary::setValue(const marlString& key, const marlString& value) {
    if (key.isEmpty()) {
        return;
    }
    if (isHashedMode()) {
        m_map.put(key, std::vector<marlString>{value});
        return;
    }
    for (auto& pair : m_pairs) {
        if (pair.first.equalsIgnoreCase(key)) {
            pair.second = value;
            return;
        }
    }
    m_pairs.emplace_back(key, value);
}

marlString marlDictionary::getValue(const marlString& key) const {
    if (key.isEmpty()) {
        return marlString();
    }
    if (isHashedMode()) {
        std::vector<marlString> values;
        if (m_map.get(key, values)) {
            return values.front();
        }
        return marlString();
    }
    for (const auto& pair : m_pairs) {
        if (pair.first.equalsIgnoreCase(key)) {
            return pair.second;
        }
    }
    return marlString();
}

bool marlDictionary::containsKey(const marlString& key) const {
    if (key.isEmpty()) {
        return false;
    }
    if (isHashedMode()) {
        return m_map.containsKey(key);
    }
    for (const auto& pair : m_pairs) {
        if (pair.first.equalsIgnoreCase(key)) {
            return true;
        }
    }
    return false;
}

int marlDictionary::getCount() const {
    return isHashedMode() ? m_map.getCount() : static_cast<int>(m_pairs.size());
}

void marlDictionary::clear() {
    m_map.clear();
    m_pairs.clear();
}

marlLanguageDictionary::~marlLanguageDictionary() = default;

marlString marlLanguageDictionary::translate(const marlString& text) const {
    marlString trimmed = text;
    trimmed.trim();
    if (trimmed.isEmpty()) {
        return marlString();
    }
    const bool endsWithColon = trimmed.endsWith(L":", true);
    // Keys are stored cut to their first 99 characters, so a long label is looked up the same way.
    const marlString key = toDictionaryKey(trimmed).left(kMaxLength);
    if (key.isEmpty()) {
        return marlString();
    }
    if (!containsKey(key)) {
        return text;
    }
    marlString value = getValue(key);
    value.trim();
    if (endsWithColon && !value.endsWith(L":", true)) {
        value += L':';
    }
    return value;
}

void marlLanguageDictionary::setTranslation(const marlString& text, const marlString& translation) {
    const marlString key = toDictionaryKey(text).left(kMaxLength);
    if (key.isEmpty() || translation.isEmpty()) {
        return;
    }
    const marlString cut = translation.left(kMaxLength);
    // Exact comparison: a change of letter case alone is still the user's edit and is kept.
    if (cut.compare(getValue(key)) != 0 || !containsKey(key)) {
        setValue(key, cut);
    }
}

marlString toDictionaryKey(const marlString& text) {
    marlString key;
    bool inRun = false;
    for (int i = 0; i < text.length(); ++i) {
        const wchar_t c = text.getCharAt(i);
        if (isKeptKeyChar(c)) {
            key += c;
            inRun = false;
        } else if (!inRun) {
            key += L' ';
            inRun = true;
        }
    }
    key.trim();
    if (key.endsWith(L":", true)) {
        key.deleteCharAt(key.length() - 1);
    }
    return key;
}

marlLanguageDictionary& getLanguageDictionary() {
    static marlLanguageDictionary dictionary;
    return dictionary;
}

marlString translateLabel(const marlString& text) {
    if (text.isEmpty()) {
        return text;
    }
    ensureLanguageSettingsLoaded();
    const marlString translated = getLanguageDictionary().translate(text);
    marlString trimmed = translated;
    trimmed.trim();
    return trimmed.isEmpty() ? text : translated;
}
