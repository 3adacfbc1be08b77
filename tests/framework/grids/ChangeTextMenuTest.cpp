// The change-text menu on a real SQLite file: "Reset To Default Text" and "Change Text" write the
// label's row and reach the dictionary; a dismissed menu or a cancelled dialog change nothing.
#include "DatabaseKinds.h"
#include "DialogTestSupport.h"
#include "TempHome.h"
#include "marlApplication.h"
#include "marlChangeTextMenu.h"
#include "marlDatabase.h"
#include "marlDictionary.h"
#include "marlLanguageLabelValuesDialog.h"
#include "marlLanguageSettings.h"
#include "marlLanguageTables.h"
#include "marlStandardDialogHooks.h"

#include <gtest/gtest.h>

namespace {

// Points the process-wide language state (application database, settings, dictionary, dialog
// hooks) at a database of its own and undoes that afterwards, since this state outlives a single
// test.
class ChangeTextMenuTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        db.setDatabaseType(kDatabaseKindSqlite);
        ASSERT_EQ(db.open(marlString::fromUtf8(home.path("lang.db"))), 1);
        ASSERT_EQ(defineLanguageTables(&db), 1);
        // The installation speaks Spanish: that text is the one in force.
        uint32_t id = 0;
        ASSERT_EQ(db.RecordsetCreate(id), 1);
        ASSERT_EQ(db.RecordsetOpenEmpty(id, L"language_settings"), 1);
        ASSERT_EQ(db.RecordsetAddNew(id), 1);
        db.RecordsetSetColumnValue(id, L"language_name", L"Spanish");
        marlString uid, nativeId;
        // The new row reaches the table only here; the two ids are handed back through references
        // and are not needed.
        ASSERT_EQ(db.RecordsetUpdate(id, uid, nativeId), 1);
        db.RecordsetClose(id);
        marlApplication::getInstance().setDatabase(&db, nullptr);
        registerLanguageTables();
        // Settings and dictionary start empty, so texts come from this database and not from an
        // earlier test.
        getLanguageSettings() = marlLanguageSettings();
        getLanguageDictionary().clear();
        registerStandardDialogs();
    }
    void TearDown() override {
        unregisterStandardDialogs();
        // The application holds a pointer to db, a member of the fixture, so it has to let go
        // before the database is closed and destroyed.
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
        getLanguageSettings() = marlLanguageSettings();
        getLanguageDictionary().clear();
        setLanguageLoadHook(nullptr);
        db.close();
    }
    // Returns 1 when a text was changed or reset, and 0 when the menu was dismissed or the dialog
    // cancelled.
    int rightClick(const wchar_t* text) { return showChangeTextMenu(&frame, marlPoint(40, 40), text, 1); }
    // Reads the rows into a dictionary of its own, so it shows what was written to the database,
    // not what the shared dictionary remembers. A language without a text gives an empty string.
    marlString stored(const wchar_t* language) {
        marlDictionary texts;
        loadLabelTranslations(toDictionaryKey(text), texts);
        return texts.getValue(language);
    }

    // Declared before db and so destroyed after it, because the database file lies in this folder.
    TempHome home;
    marlDatabase db;
    const wchar_t* text = L"Total:";
};

TEST_F(ChangeTextMenuTest, ChangeTextStoresTheTypedLanguagesAndResetBringsTheTextBack) {
    driver.dismissNextPopup();
    EXPECT_EQ(rightClick(text), 0);
    EXPECT_EQ(stored(L"english").toUtf8(), "");

    // 2025 is the command that opens the "Change Text" dialog; 2026, used at the end, resets the
    // text and opens none.
    driver.chooseNextPopupItem(2025);
    inNextDialog<marlLanguageLabelValuesDialog>([&](marlLanguageLabelValuesDialog& dialog) {
        EXPECT_EQ(dialog.getLabelText().toUtf8(), toDictionaryKey(text).toUtf8());
        driver.closeWindow(&dialog); // cancelled
    });
    EXPECT_EQ(rightClick(text), 0);
    EXPECT_EQ(stored(L"english").toUtf8(), "");

    driver.chooseNextPopupItem(2025);
    inNextDialog<marlLanguageLabelValuesDialog>([&](marlLanguageLabelValuesDialog& dialog) {
        dialog.setTranslation(L"english", L"Sum");
        dialog.setTranslation(L"spanish", L"Suma");
        driver.pressKey(0x0D); // Enter is OK
    });
    EXPECT_EQ(rightClick(text), 1);
    EXPECT_EQ(stored(L"english").toUtf8(), "Sum");
    EXPECT_EQ(stored(L"spanish").toUtf8(), "Suma");
    // Spanish is in force, so "Suma" wins over "Sum". The stored text has no colon; translateLabel
    // gives it back with the label's own.
    EXPECT_EQ(translateLabel(text).toUtf8(), "Suma:");

    driver.chooseNextPopupItem(2026);
    EXPECT_EQ(rightClick(text), 1);
    EXPECT_EQ(translateLabel(text).toUtf8(), "Total:");
}

} // namespace
