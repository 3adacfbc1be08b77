#include "marlLanguageTables.h"

#include "IDatabase.h"
#include "marlApplication.h"
#include "marlDictionary.h"
#include "marlLanguageSettings.h"
#include "marlMessageHook.h"

#include <cstdint>

namespace {

const wchar_t kSettingsTable[] = L"language_settings";
const wchar_t kDictionaryTable[] = L"language_dictionary";

// The language columns, in the order in which the text in force is chosen.
const wchar_t* const kLanguages[] = {L"english", L"spanish", L"french",  L"italian", L"german", L"arabic",
                                     L"persian", L"turkish", L"chinese", L"russian", L"other"};

IDatabase* database() {
    return marlApplication::getInstance().getDatabase();
}

// One recordset of the database, closed when it goes.
class Recordset {
public:
    explicit Recordset(IDatabase* db) : m_db(db) { m_valid = m_db != nullptr && m_db->RecordsetCreate(m_id); }
    ~Recordset() {
        if (m_valid)
            m_db->RecordsetClose(m_id);
    }
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool valid() const { return m_valid; }
    uint32_t id() const { return m_id; }
    marlString get(const wchar_t* column) const {
        marlString value;
        m_db->RecordsetGetColumnValue(m_id, marlString(column), value);
        return value;
    }
    void set(const wchar_t* column, const marlString& value) {
        m_db->RecordsetSetColumnValue(m_id, marlString(column), value);
    }

private:
    IDatabase* m_db = nullptr;
    uint32_t m_id = 0;
    bool m_valid = false;
};

// Opens the dictionary rows of the key; true when one is current.
bool openKeyRow(IDatabase* db, Recordset& recordset, const marlString& key) {
    if (!recordset.valid())
        return false;
    db->RecordsetAddFilterColumn(recordset.id(), marlString(L"label"), marlString(L"="), key, 0, 0);
    return db->RecordsetOpen(recordset.id(), marlString(kDictionaryTable), marlString(), 1) &&
           db->RecordsetMoveFirst(recordset.id());
}

// The form a label is stored and looked up in, cut as the dictionary cuts its keys.
marlString storedKey(const marlString& text) {
    return toDictionaryKey(text).left(marlLanguageDictionary::kMaxLength);
}

class LanguageLoadHook : public ILanguageLoadHook {
public:
    void loadLanguageSettings() override { ::loadLanguageSettings(); }
};

} // namespace

int defineLanguageTables(IDatabase* db) {
    if (db == nullptr)
        return 0;
    const marlString settings(kSettingsTable);
    const marlString dictionary(kDictionaryTable);
    auto addText = [db](const marlString& table, const wchar_t* column, int width) {
        db->addColumn(table, marlString(column), marlString(L"varchar"), 80, width, 0, 0, 0, 0, 0,
                      marlString());
    };
    db->createTable(settings);
    for (const wchar_t* column : {L"language_name", L"is_right_to_left", L"date_format"})
        addText(settings, column, 255);
    db->createTable(dictionary);
    addText(dictionary, L"label", 100);
    addText(dictionary, L"translation", 255);
    for (const wchar_t* language : kLanguages)
        addText(dictionary, language, 255);
    db->createIndex(dictionary, marlString(L"label"), 0);
    return 1;
}

void loadLanguageSettings() {
    IDatabase* db = database();
    if (db == nullptr)
        return;
    marlLanguageSettings& settings = getLanguageSettings();
    settings.isRightToLeft = L"N";
    settings.dateFormat = L"MM/DD/YYYY";
    {
        Recordset recordset(db);
        if (recordset.valid() &&
            db->RecordsetOpen(recordset.id(), marlString(kSettingsTable), marlString(), 1) &&
            db->RecordsetMoveFirst(recordset.id())) {
            settings.languageName = recordset.get(L"language_name");
            settings.isRightToLeft = recordset.get(L"is_right_to_left");
            settings.dateFormat = recordset.get(L"date_format");
        }
    }
    settings.loaded = true;
    loadTranslationDictionary();
}

void loadTranslationDictionary() {
    IDatabase* db = database();
    if (db == nullptr)
        return;
    if (!getLanguageSettings().loaded) {
        loadLanguageSettings(); // loads the dictionary too
        return;
    }
    marlLanguageDictionary& dictionary = getLanguageDictionary();
    dictionary.clear();
    Recordset recordset(db);
    if (!recordset.valid() ||
        !db->RecordsetOpen(recordset.id(), marlString(kDictionaryTable), marlString(), 1) ||
        !db->RecordsetMoveFirst(recordset.id()))
        return;
    do {
        dictionary.setTranslation(recordset.get(L"label"), recordset.get(L"translation"));
    } while (db->RecordsetMoveNext(recordset.id()));
}

int loadLabelTranslations(const marlString& key, marlDictionary& texts) {
    texts.clear();
    ensureLanguageSettingsLoaded();
    IDatabase* db = database();
    if (db == nullptr)
        return 0;
    Recordset recordset(db);
    if (openKeyRow(db, recordset, storedKey(key))) {
        for (const wchar_t* language : kLanguages)
            texts.setValue(marlString(language), recordset.get(language));
    }
    return 0;
}

void saveLabelTranslation(const marlString& label, const marlString& translation) {
    IDatabase* db = database();
    if (db == nullptr)
        return;
    ensureLanguageSettingsLoaded();
    marlString trimmed = translation;
    trimmed.trim();
    if (trimmed.isEmpty())
        return;
    const marlString key = storedKey(label);
    {
        Recordset recordset(db);
        if (openKeyRow(db, recordset, key)) {
            recordset.set(L"translation", translation);
        } else if (recordset.valid() && db->RecordsetAddNew(recordset.id())) {
            recordset.set(L"label", key);
            recordset.set(L"translation", translation);
        }
        marlString uid, nativeId;
        if (recordset.valid())
            db->RecordsetUpdate(recordset.id(), uid, nativeId);
    }
    getLanguageDictionary().setTranslation(key, trimmed);
}

int saveLabelTranslations(const marlString& key, marlDictionary& texts) {
    IDatabase* db = database();
    if (db == nullptr)
        return 0;
    ensureLanguageSettingsLoaded();
    const marlString storedLabel = storedKey(key);
    Recordset recordset(db);
    if (!openKeyRow(db, recordset, storedLabel)) {
        if (!recordset.valid() || !db->RecordsetAddNew(recordset.id()))
            return 0;
        recordset.set(L"label", storedLabel);
    }
    const marlString& languageName = getLanguageSettings().languageName;
    marlString inForce;
    for (const wchar_t* language : kLanguages) {
        marlString text = texts.getValue(marlString(language));
        if (text.isEmpty() && marlString(language).equalsIgnoreCaseChars(L"english"))
            text = storedLabel;
        recordset.set(language, text);
        if (inForce.isEmpty() && languageName.equalsIgnoreCaseChars(language))
            inForce = text;
    }
    recordset.set(L"translation", inForce);

    // The dictionary follows the table only once the row is written, so that what the screen
    // shows is what the next start will show.
    marlString uid, nativeId;
    if (!db->RecordsetUpdate(recordset.id(), uid, nativeId)) {
        marlString error;
        db->getLastError(error);
        showMessage(marlMessageKind::Error, marlString(L"Label Translations"), error);
        return 0;
    }
    getLanguageDictionary().setTranslation(storedLabel, inForce);
    return 1;
}

void registerLanguageTables() {
    static LanguageLoadHook hook;
    setLanguageLoadHook(&hook);
}
