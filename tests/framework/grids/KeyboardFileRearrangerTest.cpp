// The on-screen keyboard, the file dialog and the rearranger through their windows, and the
// hooks the layers below reach them by.
#include "DialogTestSupport.h"
#include "TempHome.h"
#include "marlApplication.h"
#include "marlColorDialogHook.h"
#include "marlColorFontDialogs.h"
#include "marlDatabaseBackup.h"
#include "marlFile.h"
#include "marlFileDialog.h"
#include "marlGridHooks.h"
#include "marlKeyboardDialog.h"
#include "marlKeyboardHook.h"
#include "marlMultipleInputDialog.h"
#include "marlRearranger.h"
#include "marlStandardDialogHooks.h"
#include "marlStringInputHook.h"
#include "marlTextDialogs.h"
#include "marlThreeValueInputHook.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Presses the keys of the keyboard by their key texts, as a finger would.
void pressKeys(WindowTestDriver& driver, marlKeyboardDialog& keyboard,
               const std::vector<std::wstring>& keys) {
    for (const std::wstring& key : keys) {
        bool found = false;
        for (marlButtonGrid* grid : {&keyboard.letterKeys, &keyboard.numberPad}) {
            for (int i = 0; i < grid->getButtonCount() && !found; ++i) {
                const marlButtonGrid::Button* button = grid->getButton(i);
                if (button->key.str() != key)
                    continue;
                const marlRect r = button->hitRect;
                driver.clickAt(&keyboard, r.getX() + r.getWidth() / 2, r.getY() + r.getHeight() / 2);
                found = true;
            }
        }
        EXPECT_TRUE(found) << "no key " << marlString(key).toUtf8();
    }
}

TEST_F(DialogTest, KeyboardKeysEditTheFieldOfItsKind) {
    struct Case {
        int kind;
        std::vector<std::wstring> keys;
        std::wstring result;
    };
    const Case cases[] = {
        {7, {L"1", L"2", L"3", L"1", L"2", L"0", L"2", L"4"}, L"20241231"},
        {7, {L"1", L"2", L"3"}, L"123"},
        {15, {L"P", L"I", L"N", L"7"}, L"PIN7"},
        {1, {L"A", L" ", L"B", L" ", L"&", L";", L"C"}, L"A B &;C"},
        {1, {L"A", L"B", L"C", L"BACK", L"LEFT", L"X", L"RIGHT", L"Y"}, L"AXBY"},
        {1, {L"A", L"B", L"LEFT", L"LEFT", L"DEL", L"C"}, L"CB"},
        {6, {L"1", L"2", L".", L"5"}, L"12.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        marlKeyboardDialog keyboard(c.kind, marlString(), 9, 2);
        run(keyboard, [&] {
            pressKeys(driver, keyboard, c.keys);
            if (c.kind == 7 && c.keys.size() == 8) {
                EXPECT_EQ(keyboard.maskedField.getText().str(), L"12/31/2024");
            }
            if (c.kind == 15) {
                EXPECT_EQ(keyboard.plainField.isPasswordMode(), 1);
            }
            if (c.kind == 1 && c.result == L"A B &;C")
                savePng(keyboard, "keyboard");
            driver.click(&keyboard.getOkButton());
        });
        EXPECT_EQ(keyboard.result, 1);
        marlString text;
        EXPECT_EQ(keyboard.getText(text).str(), c.result);
    }
}

TEST_F(DialogTest, TheKeyboardHookHandsBackTheTextOnlyAfterOk) {
    registerStandardDialogs();
    IKeyboardDialogHook* hook = getKeyboardDialogHook();
    ASSERT_NE(hook, nullptr);
    for (int ok : {1, 0}) {
        marlString text = L"ab";
        inNextDialog<marlKeyboardDialog>([&](marlKeyboardDialog& keyboard) {
            marlString title;
            keyboard.getTitle(title);
            EXPECT_EQ(title.str(), L"Keyboard");
            pressKeys(driver, keyboard, {L"RIGHT", L"RIGHT", L"C"});
            driver.click(ok ? &keyboard.getOkButton() : &keyboard.getCancelButton());
        });
        EXPECT_EQ(hook->showKeyboard(&frame, 1, marlString(), 9, 2, L"Name", text), ok == 1);
        EXPECT_EQ(text.str(), ok ? L"abC" : L"ab");
    }
    unregisterStandardDialogs();
    EXPECT_EQ(getKeyboardDialogHook(), nullptr);
}

TEST_F(DialogTest, EveryHookTheLowerLayersLeftIsRegisteredByOneCall) {
    registerStandardDialogs();
    EXPECT_NE(getStringInputHook(), nullptr);
    EXPECT_NE(getColorDialogHook(), nullptr);
    EXPECT_NE(getThreeValueInputHook(), nullptr);
    EXPECT_NE(getDriveChooser(), nullptr);
    EXPECT_NE(getGridTimeAsker(), nullptr);

    marlString text = L"Tab 1";
    inNextDialog<marlGetStringDialog>([&](marlGetStringDialog& d) {
        EXPECT_EQ(d.field.getText().str(), L"Tab 1");
        d.field.setText(L"Bar");
        driver.click(&d.getOkButton());
    });
    EXPECT_EQ(askStringThroughHook(&frame, L"Name", text, 0, L"Rename", -1, 0), 1);
    EXPECT_EQ(text.str(), L"Bar");

    marlString one = L"1", two, three;
    inNextDialog<marlMultipleInputDialog>([&](marlMultipleInputDialog& d) {
        EXPECT_EQ(d.getLineCount(), 3);
        d.getLine(2).field.setText(L"c");
        driver.click(&d.getOkButton());
    });
    EXPECT_EQ(
        getThreeValueInputHook()->askThreeValues(&frame, L"A", one, L"B", two, L"C", three, L"T", 6, 6, 6, 0),
        1);
    EXPECT_EQ(one.str() + three.str(), L"1c");

    marlString time = L"0800";
    inNextDialog<marlGetTimeDialog>([&](marlGetTimeDialog& d) {
        marlString title;
        d.getTitle(title);
        EXPECT_EQ(title.str(), L"Start");
        d.selector.setTime(L"0830");
        driver.click(&d.getOkButton());
    });
    EXPECT_TRUE(getGridTimeAsker()->askTime(&frame, L"Start", L"Start time", time));
    EXPECT_EQ(time.str(), L"0830");

    marlColor colour(9, 9, 9);
    inNextDialog<marlGetColorDialog>([&](marlGetColorDialog& d) { driver.click(&d.getCancelButton()); });
    EXPECT_EQ(askColorThroughHook(&frame, colour), 0);
    EXPECT_EQ(colour.getRed(), 9);
    unregisterStandardDialogs();
    EXPECT_EQ(getStringInputHook(), nullptr);
    EXPECT_EQ(getDriveChooser(), nullptr);
}

// ---- file dialog

struct FileDialogTest : DialogTest {
    TempHome home;
    std::string root;
    void SetUp() override {
        DialogTest::SetUp();
        root = home.root() + "/export";
        fs::create_directories(root + "/Folder");
        for (const char* file : {"a.txt", "b.txt", "c.txt"})
            std::ofstream(root + "/" + file) << "x";
    }
    void TearDown() override { marlFileBrowser::setRememberedDirectory(marlString()); }
    int indexOf(marlFileDialog& dialog, const wchar_t* name) {
        const auto& entries = dialog.browser.getEntries();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].name.str() == name)
                return static_cast<int>(i);
        ADD_FAILURE() << "no entry";
        return 0;
    }
    void clickEntry(marlFileDialog& dialog, const wchar_t* name, bool ctrl = false) {
        const marlRect r = dialog.browser.getEntries()[static_cast<size_t>(indexOf(dialog, name))].rect;
        if (ctrl)
            platform::headless::keyDown(platform::vk::Control);
        driver.clickAt(&dialog, r.getX() + 4, r.getY() + r.getHeight() / 2);
        if (ctrl)
            platform::headless::keyUp(platform::vk::Control);
    }
    marlString path(const char* name) const { return marlString::fromUtf8(root + "/" + name); }
};

TEST_F(FileDialogTest, FolderModeHandsBackTheCurrentFolderOrOpensATypedOne) {
    marlFileDialog dialog;
    dialog.setFolderMode(1);
    dialog.browser.setDirectory(marlString::fromUtf8(root));
    std::wstring missing;
    run(dialog, [&] {
        marlString title;
        dialog.getTitle(title);
        EXPECT_EQ(title.str(), L"Browse");
        ASSERT_TRUE(dialog.fileNameField.getParent());
        savePng(dialog, "folder");
        dialog.fileNameField.setText(L"nowhere");
        missing = pressAnswered(&dialog.getOkButton());
        dialog.fileNameField.setText(path("Folder"));
        driver.click(&dialog.getOkButton());
        EXPECT_FALSE(dialog.isClosed());
        EXPECT_EQ(dialog.browser.getDirectory().str(), path("Folder").str());
        driver.click(&dialog.getOkButton());
    });
    EXPECT_EQ(missing, L"The folder " + path("nowhere").str() + L" does not exist. | No such folder");
    EXPECT_EQ(dialog.result, 1);
    std::vector<marlString> files;
    dialog.getSelectedFiles(files);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].str(), path("Folder").str());
}

TEST_F(FileDialogTest, TheExportsFolderChoiceHandsBackTheFolderAfterOkOnly) {
    marlFileBrowser::setRememberedDirectory(marlString::fromUtf8(root));
    for (int ok : {1, 0}) {
        marlString folder = L"unchanged";
        inNextDialog<marlFileDialog>([&](marlFileDialog& d) {
            EXPECT_EQ(d.isFolderMode(), 1);
            d.browser.setDirectory(marlString::fromUtf8(root + "/Folder"));
            driver.click(ok ? &d.getOkButton() : &d.getCancelButton());
        });
        EXPECT_EQ(chooseFolderWithFileDialog(&frame, folder), ok == 1);
        EXPECT_EQ(folder.str(), ok ? marlString::fromUtf8(root + "/Folder").str() : L"unchanged");
    }
}

TEST_F(FileDialogTest, FoldersAreNoFilesAndATypedNameOrPathIsTaken) {
    marlFileDialog dialog;
    dialog.browser.setDirectory(marlString::fromUtf8(root));
    std::wstring none, missing;
    run(dialog, [&] {
        ASSERT_TRUE(dialog.fileNameField.getParent());
        clickEntry(dialog, L"Folder");
        none = pressAnswered(&dialog.getOkButton());
        EXPECT_FALSE(dialog.isClosed());
        // A name is read in the folder shown; a typed folder is browsed to.
        dialog.fileNameField.setText(L"typed.txt");
        missing = pressAnswered(&dialog.getOkButton());
        EXPECT_FALSE(dialog.isClosed());
        dialog.fileNameField.setText(L"Folder");
        driver.click(&dialog.getOkButton());
        EXPECT_FALSE(dialog.isClosed());
        EXPECT_EQ(dialog.browser.getDirectory().str(), path("Folder").str());
        EXPECT_TRUE(dialog.fileNameField.getText().isEmpty());
        // A full path is taken wherever the browser stands.
        dialog.fileNameField.setText(path("b.txt"));
        driver.click(&dialog.getOkButton());
    });
    EXPECT_EQ(none, L"No file(s) selected. | No selected file(s)");
    EXPECT_EQ(missing, L"The file " + path("typed.txt").str() + L" does not exist. | No such file");
    EXPECT_EQ(dialog.result, 1);
    std::vector<marlString> files;
    dialog.getSelectedFiles(files);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].str(), path("b.txt").str());
}

// A file to write may be a typed path; the extension is added when missing.
TEST_F(FileDialogTest, AFileToWriteMayBeATypedPath) {
    for (const std::string& typed : {std::string("Folder/april"), root + "/Folder/april.xls"}) {
        SCOPED_TRACE(typed);
        marlFileDialog dialog;
        dialog.browser.setDirectory(marlString::fromUtf8(root));
        dialog.setSaveMode(L"output.xls", L"xls");
        run(dialog, [&] {
            dialog.fileNameField.setText(marlString::fromUtf8(typed));
            driver.click(&dialog.getOkButton());
        });
        std::vector<marlString> files;
        dialog.getSelectedFiles(files);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].str(), path("Folder/april.xls").str());
    }
}

// A file to write: its name is typed, in the folder shown; the application's file choice opens
// this dialog so once the standard dialogs are registered.
TEST_F(FileDialogTest, AFileToWriteIsTheTypedNameInTheFolderShown) {
    registerStandardDialogs();
    std::vector<std::wstring> boxes;
    inNextDialog<marlFileDialog>([&](marlFileDialog& d) {
        marlString title;
        d.getTitle(title);
        EXPECT_EQ(title.str(), L"Print to File");
        EXPECT_EQ(d.fileNameField.getText().str(), L"Sales.pdf");
        EXPECT_EQ(d.browser.getDirectory().str(), marlString::fromUtf8(root).str());
        for (const wchar_t* refused : {L"  ", L"nowhere/up"}) {
            d.fileNameField.setText(refused);
            boxes.push_back(pressAnswered(&d.getOkButton()));
            EXPECT_FALSE(d.isClosed());
        }
        d.browser.setDirectory(marlString::fromUtf8(root + "/Folder"));
        d.fileNameField.setText(L" april ");
        driver.click(&d.getOkButton());
    });
    std::vector<marlString> files;
    ASSERT_TRUE(marlFile::showOpenFileDialog(&frame, files, false, L"Print to File", L"Sales.pdf", L"pdf",
                                             marlString::fromUtf8(root).c_str()));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].str(), marlString::fromUtf8(root + "/Folder/april.pdf").str());
    EXPECT_EQ(boxes, (std::vector<std::wstring>{L"Please enter the name of the file. | No file name",
                                                L"The folder " + path("nowhere").str() +
                                                    L" does not exist. | No such folder"}));
    unregisterStandardDialogs();
    EXPECT_EQ(marlApplication::getInstance().getOpenFileDialogHook(), nullptr);
}

TEST_F(FileDialogTest, MarkedFilesWithoutTheFolderAndADoubleClickThatCloses) {
    marlFileDialog dialog;
    EXPECT_EQ(dialog.setMultiSelect(1), 1);
    dialog.browser.setDirectory(marlString::fromUtf8(root));
    run(dialog, [&] {
        clickEntry(dialog, L"a.txt");
        for (const wchar_t* name : {L"b.txt", L"c.txt", L"Folder"})
            clickEntry(dialog, name, true);
        driver.click(&dialog.getOkButton());
    });
    std::vector<marlString> files;
    dialog.getSelectedFiles(files);
    EXPECT_EQ(files.size(), 3u);

    marlFileDialog single;
    single.browser.setDirectory(marlString::fromUtf8(root));
    run(single, [&] {
        const marlRect r = single.browser.getEntries()[static_cast<size_t>(indexOf(single, L"c.txt"))].rect;
        driver.clickAt(&single, r.getX() + 4, r.getY() + 2);
        platform::headless::doubleClick(single.getHandle(), r.getX() + 4, r.getY() + 2);
        driver.pump();
    });
    EXPECT_EQ(single.result, 1);
    single.getSelectedFiles(files);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].str(), path("c.txt").str());
}

// ---- rearranger

struct RearrangerTest : DialogTest {
    marlRearrangerDialog dialog;
    void press(const marlRect& r, int dy = -1) {
        driver.clickAt(&dialog, r.getX() + r.getWidth() / 2, r.getY() + (dy < 0 ? r.getHeight() / 2 : dy));
    }
    void pressRow(int index, int dy = -1) {
        press(dialog.rearranger.items()[static_cast<size_t>(index)].rect, dy);
    }
    std::wstring order() const {
        std::vector<marlProperty> items;
        dialog.getItems(items);
        std::wstring out;
        for (const marlProperty& item : items)
            out += item.getName().str();
        return out;
    }
};

TEST_F(RearrangerTest, TheButtonsMoveTheSelectedRowOnePlace) {
    dialog.setHeading(L"Rearrange Categories");
    for (const wchar_t* key : {L"A", L"B", L"C", L"D"})
        dialog.addItem(marlString(L"Item ") + key, key);
    run(dialog, [&] {
        marlString title;
        dialog.getTitle(title);
        EXPECT_EQ(title.str(), L"Rearrange Categories");
        marlRearranger& list = dialog.rearranger;
        press(list.getUpButton()); // nothing selected: nothing moves
        EXPECT_EQ(order(), L"ABCD");
        press(list.getDownButton()); // selects the first and moves it
        EXPECT_EQ(order(), L"BACD");
        EXPECT_EQ(list.getSelectedIndex(), 1);
        pressRow(3);
        press(list.getDownButton()); // the last stays last
        EXPECT_EQ(order(), L"BACD");
        // A double click on a button is two presses.
        const marlRect up = list.getUpButton();
        platform::headless::doubleClick(dialog.getHandle(), up.getX() + 5, up.getY() + 5);
        driver.pump();
        EXPECT_EQ(order(), L"BDAC");
        // The pixel row two rows share belongs to the upper one.
        const marlRect first = list.items()[0].rect;
        pressRow(0);
        pressRow(1, 0);
        EXPECT_EQ(list.items()[1].rect.getY(), first.getBottom());
        EXPECT_EQ(list.getSelectedIndex(), 0);
        // Below the last row and off the buttons: nothing changes.
        driver.clickAt(&dialog, list.getX() + 20, list.getY() + list.getHeight() - 40);
        EXPECT_EQ(list.getSelectedIndex(), 0);
        savePng(dialog, "rearranger");
        driver.pressKey(platform::vk::Return);
    });
    EXPECT_EQ(dialog.result, 1);
    std::vector<marlProperty> items;
    dialog.getItems(items);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].getValue().str(), L"Item B");
}

TEST_F(RearrangerTest, MovesScrollTheViewAndTheArrowKeysScrollOnly) {
    for (int i = 0; i < 40; ++i)
        dialog.addItem(L"Row " + marlString::fromInt(i), marlString::fromInt(i));
    run(dialog, [&] {
        marlRearranger& list = dialog.rearranger;
        const int last = list.getLastVisible();
        ASSERT_GT(last, 3);
        ASSERT_LT(last, 39);
        pressRow(last);
        press(list.getDownButton());
        EXPECT_EQ(list.getFirstVisible(), 1);
        EXPECT_EQ(list.getSelectedIndex(), last + 1);
        for (int i = 0; i < 3; ++i)
            press(list.getUpButton());
        list.focusComponent(&list);
        driver.pressKey(platform::vk::Down);
        EXPECT_EQ(list.getFirstVisible(), 2);
        driver.pressKey(platform::vk::Up);
        driver.pressKey(platform::vk::Up);
        driver.pressKey(platform::vk::Up);
        EXPECT_EQ(list.getFirstVisible(), 0);
        pressRow(0);
        for (int i = 0; i < 3; ++i)
            press(list.getDownButton());
        EXPECT_EQ(list.getSelectedIndex(), 3);
        pressRow(3);
        driver.pressKey(platform::vk::Down);
        EXPECT_EQ(list.getSelectedIndex(), 3);
        driver.pressKey(platform::vk::Escape);
    });
    EXPECT_EQ(dialog.result, 0);
}

TEST_F(RearrangerTest, AnEmptyListMovesNothingAndTheCloseBoxIsNoOk) {
    run(dialog, [&] {
        press(dialog.rearranger.getUpButton());
        press(dialog.rearranger.getDownButton());
        driver.closeWindow(&dialog);
    });
    EXPECT_EQ(dialog.result, 0);
    EXPECT_EQ(order(), L"");
}

} // namespace
