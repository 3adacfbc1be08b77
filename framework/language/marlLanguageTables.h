// The translation tables: "language_settings" (the installation's language) and
// "language_dictionary" (per label key a text for each language and the text in force), their
// loading into the language settings and the translation dictionary, and the per-label saves.
#pragma once

#include "marlString.h"

class IDatabase;
class marlDictionary;

// Creates both tables with the standard columns, or adds the columns an older one lacks.
int defineLanguageTables(IDatabase* database);

// Reads the first settings row, marks the settings loaded and loads the dictionary; nothing while
// the application has no database.
void loadLanguageSettings();
void loadTranslationDictionary();

// The eleven language texts of the key's row, by lower-case language name; always 0.
int loadLabelTranslations(const marlString& key, marlDictionary& texts);

// Stores the translation in force for the label's key; blanks store nothing.
void saveLabelTranslation(const marlString& label, const marlString& translation);

// Writes the key's row with the given language texts and, once written, puts the text of the
// installation's language into the dictionary. A failed write shows the database's error and
// leaves the dictionary as it was; the result is the write's.
int saveLabelTranslations(const marlString& key, marlDictionary& texts);

// Lets translateLabel and isRightToLeftLanguage load the tables on their first use.
void registerLanguageTables();
