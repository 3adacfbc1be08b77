// A settings file of [sections] and key=value lines, kept in memory between load and save.
#pragma once

#include <vector>

#include "marlString.h"

struct marlIniEntry {
    marlString key;
    marlString value;
};

struct marlIniSection {
    marlString name;
    std::vector<marlIniEntry> entries;
};

// No comments, escapes, quoting or continuation lines. Names and keys are matched ignoring case;
// a header that appears twice gives two sections, searched in file order.
class marlIniFile {
public:
    marlIniFile() = default;
    virtual ~marlIniFile();

    // False (object unchanged) when the file cannot be read.
    bool load(const marlString& fileName);
    marlString getValue(const marlString& section, const marlString& key) const;
    // True when an existing value was replaced, false when the entry was added.
    bool setValue(const marlString& section, const marlString& key, const marlString& value);
    bool save();
    // UTF-8, CR LF line ends; privateFile writes it mode 0600. False for an empty name, no
    // sections, an existing file without overwrite, a link at the name, or a failed write.
    bool saveAs(const marlString& fileName, bool overwrite, bool privateFile = false);

    const std::vector<marlIniSection>& getSections() const { return m_sections; }
    marlString getFileName() const { return m_fileName; }

private:
    std::vector<marlIniSection> m_sections;
    marlString m_fileName;
};
