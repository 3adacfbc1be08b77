// The installation's language: its name, writing direction and date format, read from the
// database's translation tables. The data layer above loads them (and the translation dictionary)
// through the hook on first use, once a database exists.
#pragma once

#include "marlString.h"

struct marlLanguageSettings {
    bool loaded = false;
    marlString languageName;
    marlString isRightToLeft = L"N";
    marlString dateFormat = L"MM/DD/YYYY";
};

// The one set of settings of the program.
marlLanguageSettings& getLanguageSettings();

class ILanguageLoadHook {
public:
    virtual ~ILanguageLoadHook() = default;
    // Loads the settings and the dictionary; leaves them not loaded while there is no database.
    virtual void loadLanguageSettings() = 0;
};

// Not owned; null removes the hook.
void setLanguageLoadHook(ILanguageLoadHook* hook);

// Asks the hook to load when the settings are not loaded yet.
void ensureLanguageSettingsLoaded();

// The writing-direction flag alone ("N" until settings are stored), for drawing code and tests
// that set it without the tables.
void setRightToLeftSetting(const marlString& flag);
marlString getRightToLeftSetting();

// True when the language is written right to left ("Y", any case).
bool isRightToLeftLanguage();
