// Text-keyed containers that ignore letter case in their keys, and the label translation dictionary.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "marlString.h"

// A key holds a list of values, kept as one text joined with "~|~".
class marlHashMap {
public:
    marlHashMap() = default;
    virtual ~marlHashMap();

    bool put(const marlString& key, const std::vector<marlString>& values);
    bool get(const marlString& key, std::vector<marlString>& values) const;
    bool containsKey(const marlString& key) const;
    int getCount() const { return static_cast<int>(m_entries.size()); }
    void clear() { m_entries.clear(); }

private:
    struct KeyLess {
        bool operator()(const marlString& a, const marlString& b) const { return a.compareIgnoreCase(b) < 0; }
    };
    std::map<marlString, marlString, KeyLess> m_entries;
};

// One value per key, kept in the hash map (hashed mode, the default) or in a plain list of pairs.
class marlDictionary {
public:
    marlDictionary() = default;
    virtual ~marlDictionary();

    void setHashedMode(bool hashed) { m_mode = hashed ? 1 : 0; }
    bool isHashedMode() const { return m_mode == 1; }

    void setValue(const marlString& key, const marlString& value);
    marlString getValue(const marlString& key) const;
    bool containsKey(const marlString& key) const;
    int getCount() const;
    void clear();

private:
    int m_mode = 1;
    marlHashMap m_map;
    std::vector<std::pair<marlString, marlString>> m_pairs;
};

// Translations of user-interface texts, keyed by toDictionaryKey of the text.
class marlLanguageDictionary : public marlDictionary {
public:
    marlLanguageDictionary() = default;
    ~marlLanguageDictionary() override;

    static constexpr int kMaxLength = 99;

    marlString translate(const marlString& text) const;
    void setTranslation(const marlString& text, const marlString& translation);
};

// The lookup key of a label: ASCII letters, digits and common symbols kept, every run of anything
// else made one space, trimmed, one trailing ':' dropped. 'Customer  Name:' and 'customer name' meet.
marlString toDictionaryKey(const marlString& text);

// The one translation dictionary of the program.
marlLanguageDictionary& getLanguageDictionary();

// The text a label shows in the installation's language (the tables loaded on first use): the
// dictionary's translation, or the text itself when it has none.
marlString translateLabel(const marlString& text);
