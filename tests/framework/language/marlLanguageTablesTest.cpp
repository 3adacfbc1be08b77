/*
 * Runs label lookups, edits and resets against a real SQLite file, then compares the stored row
 * with the text a screen would show. Settings and dictionary are process-wide objects reached
 * through getters, so the fixture clears them before and after a test; otherwise texts would leak
 * from one test into the next. Calling restart() separates memory from table: a lookup after it
 * has to come from the database. Tests that need a settings row add it before the first lookup,
 * because that lookup loads the settings.
 */
#include "marlLanguageTables.h"
#include "DatabaseKinds.h"
#include "TempHome.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlDictionary.h"
#include "marlLanguageSettings.h"
#include "marlMessageHook.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

// Captures messages for as long as the object lives: the constructor installs it as the handler
// and the destructor removes it, so no pointer to a dead local stays behind.
class RecordedMessages : public marlMessageHandler {
public:
    RecordedMessages() { setMessageHandler(this); }
    ~RecordedMessages() override { setMessageHandler(nullptr); }
    int show(marlMessageKind, const marlString& title, const marlString& text) override {
        shown.push_back(title.toUtf8() + ": " + text.toUtf8());
        return kMessageAnswerOk;
    }
    std::vector<std::string> shown;
};

// A SQLite database with the two tables, as the application's database, and the language
// state of a program that has just started.
class LanguageTablesTest : public TempHomeTest {
protected:
    // The tables exist before the application gets the database, so the first lookup finds them. A
    // failed ASSERT ends SetUp; GoogleTest then skips the test body but still runs TearDown.
    void SetUp() override {
        db.setDatabaseType(kDatabaseKindSqlite);
        ASSERT_EQ(db.open(marlString::fromUtf8(m_home.path("lang.db"))), 1);
        ASSERT_EQ(defineLanguageTables(&db), 1);
        registerLanguageTables();
        restart();
        marlApplication::getInstance().setDatabase(&db, nullptr);
    }
    // Detaches the database while the fixture member is still alive, since the application was
    // given its address. Clearing the load hook keeps it from reaching tests outside this fixture.
    void TearDown() override {
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
        restart();
        setLanguageLoadHook(nullptr);
    }
    // Forgets what was loaded, as the next start of the program would.
    static void restart() {
        // A default object also puts loaded back to false, so that the next lookup reads the
        // tables again.
        getLanguageSettings() = marlLanguageSettings();
        getLanguageDictionary().clear();
    }

    // ASSERT_EQ returns from this helper alone: after a failure the calling test runs on, already
    // marked as failed.
    void addSettingsRow(const wchar_t* language, const wchar_t* rightToLeft, const wchar_t* dateFormat) {
        uint32_t id = 0;
        ASSERT_EQ(db.RecordsetCreate(id), 1);
        ASSERT_EQ(db.RecordsetOpenEmpty(id, L"language_settings"), 1);
        ASSERT_EQ(db.RecordsetAddNew(id), 1);
        db.RecordsetSetColumnValue(id, L"language_name", language);
        db.RecordsetSetColumnValue(id, L"is_right_to_left", rightToLeft);
        db.RecordsetSetColumnValue(id, L"date_format", dateFormat);
        marlString uid, nativeId;
        ASSERT_EQ(db.RecordsetUpdate(id, uid, nativeId), 1);
        db.RecordsetClose(id);
    }

    // The dictionary row of a key as "column=value" for the given columns, or "" when missing.
    std::string row(const wchar_t* key, const std::vector<const wchar_t*>& columns) {
        uint32_t id = 0;
        // EXPECT_EQ, because the ASSERT macros return without a value and do not compile in a
        // function that returns a string.
        EXPECT_EQ(db.RecordsetCreate(id), 1);
        db.RecordsetAddFilterColumn(id, L"label", L"=", key, 0, 0);
        std::string out;
        if (db.RecordsetOpen(id, L"language_dictionary", marlString(), 1) && db.RecordsetMoveFirst(id)) {
            for (const wchar_t* column : columns) {
                marlString value;
                db.RecordsetGetColumnValue(id, column, value);
                // A column without text still adds "other=;", which keeps an empty value distinct
                // from a missing row.
                out += marlString(column).toUtf8() + "=" + value.toUtf8() + ";";
            }
        }
        db.RecordsetClose(id);
        return out;
    }

    int64_t dictionaryRows() {
        uint32_t id = 0;
        EXPECT_EQ(db.RecordsetCreate(id), 1);
        // Stays -1 when the table cannot be opened, so that a failure is not taken for an empty
        // table.
        int64_t count = -1;
        if (db.RecordsetOpen(id, L"language_dictionary", marlString(), 1))
            db.RecordsetGetRecordCount(id, count);
        db.RecordsetClose(id);
        return count;
    }

    static marlDictionary texts(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> pairs) {
        marlDictionary d;
        for (const auto& [language, text] : pairs)
            d.setValue(language, text);
        return d;
    }

    marlDatabase db;
};

TEST_F(LanguageTablesTest, FirstUseLoadsTheSettings) {
    addSettingsRow(L"Arabic", L"y", L"DD/MM/YYYY");
    // Reading the settings object does not load it; the isRightToLeftLanguage() call that follows
    // does.
    EXPECT_FALSE(getLanguageSettings().loaded);
    EXPECT_TRUE(isRightToLeftLanguage());
    EXPECT_TRUE(getLanguageSettings().loaded);
    EXPECT_EQ(getLanguageSettings().languageName.str(), L"Arabic");
    EXPECT_EQ(getLanguageSettings().dateFormat.str(), L"DD/MM/YYYY");
}

// Loading succeeds without a settings row: loaded turns true and the defaults stand, left to right
// and MM/DD/YYYY.
TEST_F(LanguageTablesTest, EmptyTablesLeaveEveryLabelAsItIs) {
    EXPECT_EQ(translateLabel(L"Total:").str(), L"Total:");
    EXPECT_TRUE(getLanguageSettings().loaded);
    EXPECT_FALSE(isRightToLeftLanguage());
    EXPECT_EQ(getLanguageSettings().dateFormat.str(), L"MM/DD/YYYY");
}

TEST_F(LanguageTablesTest, NoDatabaseLoadsNothing) {
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
    EXPECT_EQ(translateLabel(L"Total").str(), L"Total");
    EXPECT_FALSE(getLanguageSettings().loaded);
    marlDictionary spanish = texts({{L"spanish", L"Importe"}});
    // With no database the save answers 0, and the single-text save below leaves no entry in
    // memory either: Total stays Total and does not become Sum.
    EXPECT_EQ(saveLabelTranslations(L"Total", spanish), 0);
    saveLabelTranslation(L"Total", L"Sum");
    EXPECT_EQ(translateLabel(L"Total").str(), L"Total");
}

TEST_F(LanguageTablesTest, SpanishTextIsInForceAndSurvivesARestart) {
    addSettingsRow(L"SPANISH", L"N", L"DD/MM/YYYY");
    marlDictionary edited = texts({{L"spanish", L"Importe"}, {L"french", L"Montant"}});
    // SPANISH selects the column spanish whatever the case, and its text is also stored in
    // translation as the text in force. English was not given and is filled with the label itself.
    // A lookup ignores the colon for the key and puts it back, so Total: gives Importe:.
    ASSERT_EQ(saveLabelTranslations(L"Total", edited), 1);
    EXPECT_EQ(translateLabel(L"Total:").str(), L"Importe:");
    EXPECT_EQ(row(L"Total", {L"label", L"translation", L"english", L"spanish", L"french", L"other"}),
              "label=Total;translation=Importe;english=Total;spanish=Importe;french=Montant;other=;");

    // A screen text that differs only in blanks and the colon shares the row.
    marlDictionary again = texts({{L"english", L"Sum"}, {L"spanish", L"Suma"}});
    // Replaces the whole set of languages in the row: french was Montant and is blank afterwards,
    // because this edit leaves it out.
    ASSERT_EQ(saveLabelTranslations(toDictionaryKey(L"  Total :"), again), 1);
    EXPECT_EQ(dictionaryRows(), 1);

    restart();
    EXPECT_EQ(translateLabel(L"Total").str(), L"Suma");
    marlDictionary read;
    // The 0 does not mean that the row is missing, as the texts below show. The count of 11
    // includes languages without a text.
    EXPECT_EQ(loadLabelTranslations(L"Total", read), 0);
    EXPECT_EQ(read.getValue(L"english").str(), L"Sum");
    EXPECT_EQ(read.getValue(L"french").str(), L"");
    EXPECT_EQ(read.getCount(), 11);
}

TEST_F(LanguageTablesTest, UnknownLanguageStoresNoTextInForce) {
    addSettingsRow(L"Klingon", L"N", L"MM/DD/YYYY");
    saveLabelTranslation(L"Total", L"Sum");
    marlDictionary edited = texts({{L"spanish", L"Importe"}});
    // No column matches Klingon, so the Sum stored in translation is overwritten with a blank,
    // while the Spanish text is kept.
    ASSERT_EQ(saveLabelTranslations(L"Total", edited), 1);
    EXPECT_EQ(row(L"Total", {L"translation", L"spanish"}), "translation=;spanish=Importe;");
    // The earlier entry stays until the next start, which shows the label's own text.
    EXPECT_EQ(translateLabel(L"Total").str(), L"Sum");
    restart();
    EXPECT_EQ(translateLabel(L"Total").str(), L"Total");
}

TEST_F(LanguageTablesTest, ResetAndBlankTranslations) {
    addSettingsRow(L"Spanish", L"N", L"MM/DD/YYYY");
    marlDictionary edited = texts({{L"spanish", L"Importe"}});
    ASSERT_EQ(saveLabelTranslations(L"Total", edited), 1);
    ASSERT_EQ(translateLabel(L"Total:").str(), L"Importe:");

    // Reset To Default Text passes the key as label and translation.
    const marlString key = toDictionaryKey(L"Total:");
    // Changes translation alone; the spanish column keeps Importe, so a reset does not lose the
    // edited text.
    saveLabelTranslation(key, key);
    EXPECT_EQ(row(L"Total", {L"translation", L"spanish"}), "translation=Total;spanish=Importe;");
    EXPECT_EQ(translateLabel(L"Total:").str(), L"Total:");

    saveLabelTranslation(L"Total", L"   ");
    EXPECT_EQ(row(L"Total", {L"translation"}), "translation=Total;");
    EXPECT_EQ(translateLabel(L"Total").str(), L"Total");

    // The double blank and the colon are normalized before the insert, so the new row is stored
    // under "New label".
    saveLabelTranslation(L"New  label:", L"Nueva etiqueta");
    EXPECT_EQ(row(L"New label", {L"label", L"translation"}), "label=New label;translation=Nueva etiqueta;");
    EXPECT_EQ(translateLabel(L"New label").str(), L"Nueva etiqueta");
}

// A write the database refuses shows its error and leaves the screen's text as the table has it.
TEST_F(LanguageTablesTest, FailedWriteShowsTheErrorAndChangesNothing) {
    addSettingsRow(L"Spanish", L"N", L"MM/DD/YYYY");
    marlDictionary first = texts({{L"spanish", L"Importe"}});
    // Has to come before the triggers, which refuse later updates and inserts. RAISE(ABORT) fails
    // the statement with the given text as its error.
    ASSERT_EQ(saveLabelTranslations(L"Total", first), 1);
    ASSERT_EQ(db.executeDdl(L"CREATE TRIGGER no_edit BEFORE UPDATE ON language_dictionary "
                            L"BEGIN SELECT RAISE(ABORT, 'translations are locked'); END"),
              1);
    ASSERT_EQ(db.executeDdl(L"CREATE TRIGGER no_add BEFORE INSERT ON language_dictionary "
                            L"BEGIN SELECT RAISE(ABORT, 'translations are locked'); END"),
              1);
    // Created after the successful save, so the count of two covers the refused ones: Total hits
    // the update trigger, and Customer, which has no row yet, the insert trigger.
    RecordedMessages messages;
    marlDictionary edit = texts({{L"spanish", L"Suma"}});
    EXPECT_EQ(saveLabelTranslations(L"Total", edit), 0);
    marlDictionary added = texts({{L"spanish", L"Cliente"}});
    EXPECT_EQ(saveLabelTranslations(L"Customer", added), 0);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_NE(messages.shown[0].find("Label Translations: "), std::string::npos) << messages.shown[0];
    EXPECT_NE(messages.shown[0].find("translations are locked"), std::string::npos) << messages.shown[0];
    // Memory must not run ahead of the table: if the dictionary changed before the write failed,
    // Suma would show here.
    EXPECT_EQ(translateLabel(L"Total").str(), L"Importe");
    EXPECT_EQ(translateLabel(L"Customer").str(), L"Customer");
    EXPECT_EQ(row(L"Total", {L"translation"}), "translation=Importe;");
}

TEST_F(LanguageTablesTest, TablesHaveTheirColumnsAndTheLabelIndex) {
    EXPECT_EQ(defineLanguageTables(&db), 1); // again on an existing database
    std::vector<RecordsetColumn> columns;
    db.getColumns(columns, L"language_dictionary");
    std::vector<std::string> names;
    for (const RecordsetColumn& c : columns)
        names.push_back(c.name.toUtf8());
    for (const char* expected :
         {"marluid", "isactive", "label", "translation", "english", "russian", "other"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    columns.clear();
    db.getColumns(columns, L"language_settings");
    EXPECT_GE(columns.size(), 3u);
    sqlite3_stmt* statement = nullptr;
    // SQLite stores NULL as the sql of indexes it creates itself for constraints, so LIKE skips
    // them. The count of 1 also shows that defining the tables twice adds no second label index.
    ASSERT_EQ(sqlite3_prepare_v2(static_cast<sqlite3*>(db.getNativeHandle()),
                                 "SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND "
                                 "tbl_name='language_dictionary' AND sql LIKE '%label%'",
                                 -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 1);
    // Released before the fixture closes the database, since an unfinalized statement makes
    // sqlite3_close fail.
    sqlite3_finalize(statement);
}

} // namespace
