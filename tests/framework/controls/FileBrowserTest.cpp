/*
 * Drives a file browser control with simulated mouse and keyboard input against a small directory
 * tree on disk, and checks its listing, navigation, marking, context menu and scrolling. The
 * fixture builds the tree before each of its tests. The click helpers take an entry's index, read
 * its rectangle from the browser and click inside it, so a test must show the browser before it
 * clicks. The indexes in the tests rest on the sorted order that the first test pins down. The
 * remembered directory is shared between browser objects, so the fixture clears it after each
 * test.
 */
#include "ChoiceFixtures.h"
#include "DrawingScreen.h"
#include "marlFileBrowser.h"
#include "marlStringInputHook.h"

#include <filesystem>
#include <fstream>

namespace {

namespace vk = platform::vk;
namespace fs = std::filesystem;

std::vector<std::wstring> names(const marlFileBrowser& browser) {
    std::vector<std::wstring> out;
    for (const marlFileBrowser::Entry& entry : browser.getEntries())
        out.push_back(entry.name.str());
    return out;
}

// Stands in for the text prompt: it answers with a preset string and reports success by returning
// 1. The test sets the answer before it triggers the prompt and reads the recorded prompts
// afterwards.
class ScriptedStringDialog : public IStringInputHook {
public:
    int askString(marlComponent*, const marlString& prompt, marlString& text, int&, const marlString& title,
                  int, int) override {
        // Recorded before the text is overwritten, so the third part is what the browser offered
        // as the initial text. A prompt without title and initial text gives "New Folder Name:||".
        prompts.push_back(prompt.toUtf8() + "|" + title.toUtf8() + "|" + text.toUtf8());
        text = answer;
        return 1;
    }
    marlString answer;
    std::vector<std::string> prompts;
};

// Members are destroyed in reverse order: the frame goes before the browser placed in it, and the
// scratch folder goes last.
struct FileBrowserTest : ::testing::Test {
    ScratchFolder scratch;
    std::string root;
    marlFileBrowser browser;
    ChoiceRecorder heard;
    ControlFrame frame;

    void SetUp() override {
        // One level below the scratch folder, so a name that climbs out with ".." would still land
        // inside the scratch area, where a test can look for it.
        root = scratch.path() + "/browse";
        // Creates the missing parent as well, so root itself needs no call of its own.
        fs::create_directories(root + "/Reports");
        fs::create_directories(root + "/v1.2");
        fs::create_directories(root + "/archive");
        // The mix is deliberate input for the sorting: upper and lower case, a file without a dot,
        // and above it a folder with one. Telling folders from files by a dot in the name would
        // misplace "notes" and "v1.2".
        for (const char* file : {"notes", "b.txt", "A.gif", "z.GIF"})
            std::ofstream(root + "/" + file) << "x";
        browser.setActionHandler(&heard);
    }
    // The remembered directory is static and outlives the browser. Left set, it would make the
    // next new browser start in a folder of this test instead of at the drive list.
    void TearDown() override { marlFileBrowser::setRememberedDirectory(marlString()); }
    marlString at(const std::string& name) const { return marlString::fromUtf8(root + "/" + name); }
    void showIn(const std::string& folder, int width = 700, int height = 400) {
        browser.setDirectory(marlString::fromUtf8(folder));
        frame.place(&browser, 0, 0, width, height);
        frame.show();
    }
    // Clicks one entry with the modifier keys held down around the click. The index is not
    // checked, so it must be below the number of entries. The rectangle is a reference into the
    // browser's entries and is read only for the click's coordinates, not after the click has been
    // handled.
    void clickEntry(int index, bool ctrl = false, bool shift = false) {
        const marlRect& rect = browser.getEntries()[static_cast<size_t>(index)].rect;
        if (ctrl)
            platform::headless::keyDown(vk::Control);
        if (shift)
            platform::headless::keyDown(vk::Shift);
        frame.clickAt(rect.getX() + 30, rect.getY() + rect.getHeight() / 2);
        if (ctrl)
            platform::headless::keyUp(vk::Control);
        if (shift)
            platform::headless::keyUp(vk::Shift);
        frame.driver().pump();
    }
    // Opening a folder replaces the entries, so the rectangle must not be used after this call,
    // and indexes then count in the new folder.
    void doubleClickEntry(int index) {
        const marlRect& rect = browser.getEntries()[static_cast<size_t>(index)].rect;
        frame.doubleClickAt(rect.getX() + 30, rect.getY() + rect.getHeight() / 2);
    }
};

TEST_F(FileBrowserTest, ListsTheParentThenFoldersThenFilesDottedOrNotInNameOrder) {
    showIn(root);
    // The order ignores case: by character code "Reports" would come before "archive". The other
    // tests click by these positions: 0 is the parent, 1 to 3 the folders, 4 A.gif, 5 b.txt, 6
    // notes and 7 z.GIF.
    EXPECT_EQ(names(browser), (std::vector<std::wstring>{L"[Parent Directory]", L"archive", L"Reports",
                                                         L"v1.2", L"A.gif", L"b.txt", L"notes", L"z.GIF"}));
    EXPECT_EQ(browser.getEntries()[1].path.str(), at("archive").str());
    EXPECT_EQ(browser.getEntries()[1].isFolder, 1);
    // at("") ends in a slash, and left() cuts it off again, which leaves root when its characters
    // take one byte each.
    EXPECT_EQ(marlFileBrowser::getRememberedDirectory().str(),
              at("").left(static_cast<int>(root.size())).str());
    marlFileBrowser next;
    EXPECT_EQ(next.getDirectory().str(), marlString::fromUtf8(root).str()); // a new browser starts there

    // The directory is set again after the switch so that it is read in folder mode. Four entries
    // remain: the parent and three folders.
    browser.setFolderMode(1);
    browser.setDirectory(marlString::fromUtf8(root));
    EXPECT_EQ(names(browser).size(), 4u);
    std::vector<marlString> paths;
    // With no entry clicked, folder mode answers the shown directory itself as the chosen path.
    browser.getSelectedPaths(paths);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].str(), marlString::fromUtf8(root).str());
}

TEST(FileBrowserStartTest, AFirstBrowserShowsTheDriveListWithoutAParentEntry) {
    // Must come before the constructor, which takes its starting directory from this value.
    marlFileBrowser::setRememberedDirectory(marlString());
    marlFileBrowser browser;
    // An empty directory stands for the drive list, whose one entry here is "/". It yields no
    // chosen path.
    EXPECT_TRUE(browser.getDirectory().isEmpty());
    EXPECT_EQ(names(browser), (std::vector<std::wstring>{L"/"}));
    std::vector<marlString> paths;
    browser.getSelectedPaths(paths);
    EXPECT_TRUE(paths.empty());
}

TEST_F(FileBrowserTest, GoingUpEndsAtTheRootAndThenTheDriveList) {
    showIn(root + "/Reports");
    browser.goUp();
    EXPECT_EQ(browser.getDirectory().str(), marlString::fromUtf8(root).str());
    // A fixed path one level below the root, so that one step up reaches "/" and the next one the
    // drive list.
    browser.setDirectory(L"/tmp");
    browser.goUp();
    EXPECT_EQ(browser.getDirectory().str(), L"/");
    // The root still offers a parent entry, since the drive list lies above it.
    EXPECT_EQ(browser.getEntries()[0].name.str(), L"[Parent Directory]");
    browser.goUp();
    EXPECT_TRUE(browser.getDirectory().isEmpty());
    EXPECT_EQ(names(browser), (std::vector<std::wstring>{L"/"}));
    EXPECT_EQ(browser.getEntries()[0].isFolder, 1);
    browser.goUp(); // nothing above the drive list
    EXPECT_EQ(names(browser), (std::vector<std::wstring>{L"/"}));
}

TEST_F(FileBrowserTest, DoubleClicksOpenFoldersGoUpAndRaiseOneEventForAFile) {
    showIn(root);
    doubleClickEntry(2); // Reports
    EXPECT_EQ(browser.getDirectory().str(), at("Reports").str());
    // Index 0 is now the parent entry of Reports, so this leads back to root.
    doubleClickEntry(0);
    EXPECT_EQ(browser.getDirectory().str(), marlString::fromUtf8(root).str());
    doubleClickEntry(5); // b.txt
    // One action after three double clicks: opening a folder and going up raised none.
    ASSERT_EQ(heard.actions.size(), 1u);
    EXPECT_EQ(heard.actions[0].getText1().str(), at("b.txt").str());
    EXPECT_EQ(heard.actions[0].getCode(), browser.getId());
    EXPECT_EQ(heard.actions[0].getSourceId(), browser.getId());
    std::vector<marlString> paths;
    browser.getSelectedPaths(paths);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].str(), at("b.txt").str());
    clickEntry(1); // a folder is no chosen path
    // The vector still holds b.txt from the call above, so an empty result also shows that the
    // call replaces the contents instead of adding to them.
    browser.getSelectedPaths(paths);
    EXPECT_TRUE(paths.empty());
}

TEST_F(FileBrowserTest, MarkingWithControlAndShiftTakesFilesOnly) {
    EXPECT_EQ(browser.setMultiSelect(1), 1);
    showIn(root);
    // The Shift range starts at the last clicked entry, 5, and runs up to 2. It adds A.gif (4) and
    // b.txt (5) and skips the folders 3 and 2. z.GIF (7) keeps its earlier mark, and notes (6)
    // stays out because the range does not start at 7.
    clickEntry(7);              // z.GIF
    clickEntry(5, true);        // + b.txt
    clickEntry(2, false, true); // Shift up to Reports: every file between, no folder
    std::vector<marlString> paths;
    browser.getSelectedPaths(paths);
    std::vector<std::wstring> chosen;
    for (const marlString& path : paths)
        chosen.push_back(path.str());
    // The paths come in list order, not in the order of the clicks.
    EXPECT_EQ(chosen, (std::vector<std::wstring>{at("A.gif").str(), at("b.txt").str(), at("z.GIF").str()}));
    clickEntry(6); // a plain click marks only itself
    browser.getSelectedPaths(paths);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].str(), at("notes").str());
    clickEntry(6, true); // Ctrl toggles it off again
    browser.getSelectedPaths(paths);
    EXPECT_TRUE(paths.empty());
}

TEST_F(FileBrowserTest, NewFolderTakesOneSafeNameAndRefreshReadsTheDirectoryAgain) {
    showIn(root);
    ScriptedStringDialog dialog;
    setStringInputHook(&dialog);
    struct Case {
        const wchar_t* typed;
        const char* created; // "" when nothing may be made
    };
    // Blanks around a name are trimmed. Dot names, names with a slash or backslash, the empty name
    // and a name with a control character must create nothing.
    const Case cases[] = {
        {L"v2.0", "v2.0"}, {L"  Spaced  ", "Spaced"}, {L"..", ""}, {L".", ""},
        {L"a/b", ""},      {L"..\\up", ""},           {L"", ""},   {L"bad\tname", ""},
    };
    for (const Case& c : cases) {
        dialog.answer = c.typed;
        // The menu choice is set before the right click that opens the menu, so it is ready when
        // the menu asks for it.
        frame.driver().chooseNextPopupItem(marlFileBrowser::kNewFolderCommand);
        frame.driver().rightClick(&browser);
        if (*c.created) {
            EXPECT_TRUE(fs::is_directory(root + "/" + c.created)) << c.created;
        }
    }
    // The hook points at a local object, so it is taken out before that object goes out of scope.
    setStringInputHook(nullptr);
    EXPECT_EQ(dialog.prompts.front(), "New Folder Name:||");
    ASSERT_NE(frame.driver().lastPrompt(), nullptr);
    const auto& items = frame.driver().lastPrompt()->items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, L"New Folder");
    EXPECT_TRUE(items[1].separator);
    EXPECT_EQ(items[2].text, L"Refresh");
    EXPECT_FALSE(fs::exists(scratch.path() + "/up"));
    EXPECT_FALSE(fs::exists(root + "/a"));
    std::vector<std::wstring> folders;
    for (const auto& entry : browser.getEntries())
        if (entry.isFolder)
            folders.push_back(entry.name.str());
    // The full list also catches a refused name that was created under some other spelling, which
    // the two checks for single paths would miss.
    EXPECT_EQ(folders, (std::vector<std::wstring>{L"[Parent Directory]", L"archive", L"Reports", L"Spaced",
                                                  L"v1.2", L"v2.0"}));

    std::ofstream(root + "/late.txt") << "x";
    frame.driver().chooseNextPopupItem(marlFileBrowser::kRefreshCommand);
    frame.driver().rightClick(&browser);
    EXPECT_EQ(names(browser).back(), L"z.GIF");
    EXPECT_NE(std::find(names(browser).begin(), names(browser).end(), L"late.txt"), names(browser).end());
}

TEST_F(FileBrowserTest, ColumnsScrollByTheRowsOfTheFirstColumn) {
    // Numbers of equal length, so name order is number order. With the parent entry there are 1001
    // entries, and the last index is 1000.
    for (int i = 0; i < 1000; ++i)
        std::ofstream(root + "/Reports/" + std::to_string(10000 + i)) << "";
    showIn(root + "/Reports", 700, 400);
    const int rows = browser.getRowsPerColumn();
    ASSERT_GT(rows, 3);
    // Indexes count from 0: with 20 rows, three columns show entries 0 to 59.
    EXPECT_EQ(browser.getLastVisible(), 3 * rows - 1); // three columns of 150 or more
    EXPECT_EQ(browser.getBackButton().getWidth(), 0);
    EXPECT_EQ(browser.getForwardButton().getWidth(), 20);
    frame.frame().setFocusTo(&browser);
    frame.driver().pressKey(vk::Right);
    EXPECT_EQ(browser.getFirstVisible(), rows);
    EXPECT_EQ(browser.getSelected(), 0); // scrolling keeps the selection
    frame.driver().pressKey(vk::Left);
    EXPECT_EQ(browser.getFirstVisible(), 0);
    // The last step goes one past the visible entries. With 20 rows the selection reaches 60, and
    // the page moves by one column, so entry 20 comes first.
    for (int i = 0; i < 3 * rows; ++i)
        frame.driver().pressKey(vk::Down);
    EXPECT_EQ(browser.getSelected(), 3 * rows);
    EXPECT_EQ(browser.getFirstVisible(), rows);
    // A copy, not a reference: the button's width drops to 0 once the end is reached, which ends
    // the loop, while the clicks keep aiming at the first position.
    const marlRect forward = browser.getForwardButton();
    while (browser.getForwardButton().getWidth() > 0)
        frame.clickAt(forward.getX() + 5, forward.getY() + 5);
    EXPECT_EQ(browser.getLastVisible(), 1000);
    EXPECT_GT(browser.getBackButton().getWidth(), 0);
}

// Page Down and Page Up move the selection by the entries shown, the page with it; Return opens.
TEST_F(FileBrowserTest, PageKeysMoveThroughALargeFolderAndReturnOpens) {
    for (int i = 0; i < 1000; ++i)
        std::ofstream(root + "/Reports/" + std::to_string(10000 + i)) << "";
    showIn(root + "/Reports", 700, 400);
    // Both ends are visible, hence the 1: entries 0 to 59 make a page of 60.
    const int page = browser.getLastVisible() - browser.getFirstVisible() + 1;
    ASSERT_GT(page, 3);
    frame.frame().setFocusTo(&browser);
    frame.driver().pressKey(vk::Next);
    EXPECT_EQ(browser.getSelected(), page);
    EXPECT_EQ(browser.getFirstVisible(), page);
    frame.driver().pressKey(vk::Next);
    EXPECT_EQ(browser.getSelected(), 2 * page);
    frame.driver().pressKey(vk::Prior);
    EXPECT_EQ(browser.getSelected(), page);
    EXPECT_EQ(browser.getFirstVisible(), page);
    // Enough presses to run past the end from any page size. With a page of 60 that is 16 + 2 = 18
    // presses, 1080 entries from entry 60, so the selection has to stop at the last one. The same
    // number of Page Up presses then has to stop at 0.
    for (int i = 0; i < 1000 / page + 2; ++i)
        frame.driver().pressKey(vk::Next);
    const int count = static_cast<int>(browser.getEntries().size());
    EXPECT_EQ(browser.getSelected(), count - 1);
    EXPECT_GE(browser.getLastVisible(), count - 1);
    for (int i = 0; i < 1000 / page + 2; ++i)
        frame.driver().pressKey(vk::Prior);
    EXPECT_EQ(browser.getSelected(), 0);
    EXPECT_EQ(browser.getFirstVisible(), 0);
    // The first entry is the way up: Return takes it.
    frame.driver().pressKey(vk::Return);
    EXPECT_EQ(browser.getDirectory().str(), marlString::fromUtf8(root).str());
}

TEST_F(FileBrowserTest, AListThreeHundredWideHasOneColumnOfHundredFifty) {
    // With the parent entry there are 101 entries, enough to fill the column, so its rows and not
    // the end of the list set the last visible entry.
    for (int i = 0; i < 100; ++i)
        std::ofstream(root + "/Reports/" + std::to_string(10000 + i)) << "";
    browser.setDirectory(at("Reports"));
    DrawingScreen screen(320, 300);
    // The list is the component less 4 on the left and 6 for the bar: 300 wide.
    browser.paint(&screen.drawable(), marlRect(0, 0, 310, 300));
    EXPECT_EQ(browser.getEntries()[0].rect.getWidth(), 150);
    EXPECT_EQ(browser.getLastVisible(), browser.getRowsPerColumn() - 1);
}

} // namespace
