/*
 * Drives the application singleton through its log, folders, user, database ownership and the
 * hooks for windows and printers. The fixture points the singleton at a temporary home before each
 * test and clears the paths afterwards. Since the singleton outlives every test, a test that hands
 * it a local object takes that object back out before returning. Log checks read the file back and
 * strip the time stamps, so that the rest can be compared exactly.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "App_Software.h"
#include "TempHome.h"
#include "marlApplication.h"
#include "marlApplicationHooks.h"
#include "marlLog.h"

namespace {

class ApplicationTest : public TempHomeTest {
protected:
    // The edition gives the log its name, ToviSalonLog.txt, and the data folder has to exist
    // before the log is started in it.
    void SetUp() override {
        App_Software::getInstance().setSalonEdition();
        TempHome::makeFolders(m_home.dataFolder());
        app().initFoldersAndLog(data(), data() + L"/images", data() + L"/ToviSalon.ini");
    }
    // Empty paths switch the log off, so nothing is written to this test's home once the test is
    // over.
    void TearDown() override { app().initFoldersAndLog(L"", L"", L""); }

    static marlApplication& app() { return marlApplication::getInstance(); }
    marlString data() const { return marlString::fromUtf8(m_home.dataFolder()); }
    std::string logText() const { return TempHome::readFile(m_home.dataFolder() + "/ToviSalonLog.txt"); }
};

// The log without its stamps: each entry's "YYYYMMDDhhmmss: " becomes "<>".
std::string unstamped(const std::string& log) {
    // A stamp counts only at the start of a line and only as exactly 14 digits followed by a colon
    // and a space, 16 characters in all. So "20260102030405: abc" becomes "<>abc", while the
    // second line of a message stays as it is. The length check precedes compare, which throws
    // when its position lies past the end.
    std::string out;
    size_t at = 0;
    while (at < log.size()) {
        const bool lineStart = at == 0 || log[at - 1] == '\n';
        const bool stamp = lineStart && at + 16 <= log.size() && log.compare(at + 14, 2, ": ") == 0 &&
                           log.find_first_not_of("0123456789", at) == at + 14;
        if (stamp) {
            out += "<>";
            at += 16;
        } else {
            out += log[at++];
        }
    }
    return out;
}

TEST_F(ApplicationTest, LogWritesTrimmedStampedLines) {
    // The first three leave no entry, as nothing remains after trimming. Spaces are trimmed while
    // the line breaks still end the text, so "  a b  " loses its leading spaces and keeps the
    // trailing ones. Breaks inside a message stay.
    const std::vector<std::wstring> messages = {
        L"",
        L"    ",
        L"\r\n",
        L"abc\n",
        L"  a b  \r\n\r\n" /* spaces go before the line breaks */,
        L"line1\nline2\n",
        L"caf\u00e9",
    };
    for (const std::wstring& message : messages)
        writeLog(marlString(message.c_str()));
    EXPECT_EQ(unstamped(logText()), "<>abc\n<>a b  \n<>line1\nline2\n<>caf\xc3\xa9\n");
    EXPECT_EQ(getLogFilePath(), data() + L"/ToviSalonLog.txt");
}

TEST_F(ApplicationTest, EachRunStartsWithAnEmptyLog) {
    writeLog(L"first run");
    // A second call stands for a new run of the program: it empties the log that the first one
    // wrote.
    app().initFoldersAndLog(data(), data() + L"/images", data() + L"/ToviSalon.ini");
    writeLog(L"second run");
    EXPECT_EQ(unstamped(logText()), "<>second run\n");
}

TEST_F(ApplicationTest, NoLogWithoutDataFolder) {
    app().initFoldersAndLog(L"", L"", L"");
    EXPECT_TRUE(getLogFilePath().isEmpty());
    // There is nothing to compare: the call just has to return without a log path.
    writeLog(L"nowhere to go");
}

TEST_F(ApplicationTest, FoldersAndUserAreKept) {
    marlString dataFolder, images, settings;
    app().getFolders(dataFolder, images, settings);
    EXPECT_EQ(dataFolder.str(), data().str());
    EXPECT_EQ(images.str(), (data() + L"/images").str());
    EXPECT_EQ(settings.str(), (data() + L"/ToviSalon.ini").str());
    app().setLoggedInUser(L"0", L"TOVIADMIN");
    EXPECT_EQ(app().getLoggedInUserId().str(), L"0");
    EXPECT_EQ(app().getLoggedInUserName().str(), L"TOVIADMIN");
    // The counter lives in the singleton and earlier calls may have advanced it, so only the step
    // of one is checked, not a fixed number.
    const int first = app().nextComponentId();
    EXPECT_GE(first, 1);
    EXPECT_EQ(app().nextComponentId(), first + 1);
}

int g_releases = 0;
void countRelease(IDatabase*) {
    ++g_releases;
}

TEST_F(ApplicationTest, OwnedDatabaseIsReleasedOnceWhenReplaced) {
    // Three local bytes lend distinct addresses to stand in for databases. They must never be
    // dereferenced, which is why countRelease ignores its argument.
    char first = 0, second = 0, third = 0;
    auto* a = reinterpret_cast<IDatabase*>(&first);
    auto* b = reinterpret_cast<IDatabase*>(&second);
    auto* c = reinterpret_cast<IDatabase*>(&third);
    g_releases = 0;
    app().setDatabase(a, countRelease);
    EXPECT_TRUE(app().ownsDatabase());
    app().setDatabase(b, nullptr); // a released; b only borrowed
    EXPECT_EQ(g_releases, 1);
    EXPECT_FALSE(app().ownsDatabase());
    app().setDatabase(c, countRelease); // b not ours
    EXPECT_EQ(g_releases, 1);
    EXPECT_EQ(app().getDatabase(), c);
    // Releases c, the second owned one, bringing the count to 2, and leaves the singleton without
    // a pointer into this stack frame.
    app().setDatabase(nullptr, nullptr);
    EXPECT_EQ(g_releases, 2);
}

// Returns the frame's own address as its window, so a test can tell that the main window came
// through the hook.
class RecordingWindowing : public IWindowingHook {
public:
    marlWindow* getFrameWindow(marlFrame* frame) override { return reinterpret_cast<marlWindow*>(frame); }
    void closeAllWindows(marlFrame*) override { ++closes; }
    int closes = 0;
};

TEST_F(ApplicationTest, MainWindowComesFromTheWindowLayer) {
    RecordingWindowing windowing;
    char frameToken = 0;
    auto* frame = reinterpret_cast<marlFrame*>(&frameToken);
    app().setWindowingHook(&windowing);
    // Without a main frame the hook is not asked: the window is null and the close count stays 0.
    app().setMainFrame(nullptr);
    EXPECT_EQ(app().getMainWindow(), nullptr);
    app().closeAllWindows();
    EXPECT_EQ(windowing.closes, 0);
    app().setMainFrame(frame);
    EXPECT_EQ(app().getMainWindow(), reinterpret_cast<marlWindow*>(frame));
    app().closeAllWindows();
    EXPECT_EQ(windowing.closes, 1);
    // Both the frame and the hook are locals, so the singleton must let go of them before they are
    // destroyed.
    app().setMainFrame(nullptr);
    app().setWindowingHook(nullptr);
}

// A link planted at the log's path: the start-up reset and the lines never reach its target, and
// standard error says why, once.
TEST_F(ApplicationTest, TheLogIsNeverWrittenOrEmptiedThroughALink) {
    const std::string logPath = m_home.dataFolder() + "/ToviSalonLog.txt";
    const std::string target = m_home.path("precious.txt");
    struct Case {
        const char* name;
        bool symbolic;
        const char* says;
    };
    for (const Case& c :
         {Case{"symbolic", true, "symbolic link"}, Case{"hard", false, "hard link to another file"}}) {
        SCOPED_TRACE(c.name);
        ::unlink(logPath.c_str());
        // The path was unlinked first because symlink and link fail on an existing name, and the
        // second round finds the first round's link there. The target is written anew each round.
        ASSERT_TRUE(TempHome::writeFile(target, "keep me\n"));
        ASSERT_EQ(0, c.symbolic ? ::symlink(target.c_str(), logPath.c_str())
                                : ::link(target.c_str(), logPath.c_str()));
        testing::internal::CaptureStderr();
        app().initFoldersAndLog(data(), data() + L"/images", data() + L"/ToviSalon.ini");
        writeLog(L"first");
        writeLog(L"second");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(TempHome::readFile(target), "keep me\n");
        // The start-up and two log lines run under the capture, yet the whole of standard error
        // must be this single sentence.
        EXPECT_EQ(said, "The log " + logPath + " is not written: it is a " + c.says + "\n");
    }
    // A log of its own again is written.
    ::unlink(logPath.c_str());
    app().initFoldersAndLog(data(), data() + L"/images", data() + L"/ToviSalon.ini");
    writeLog(L"mine");
    EXPECT_EQ(unstamped(logText()), "<>mine\n");
    EXPECT_EQ(TempHome::fileMode(logPath), 0600);
}

TEST_F(ApplicationTest, AnOpenDataFolderIsMadePrivateAtStartAndTheLogSaysSo) {
    ASSERT_EQ(0, ::chmod(m_home.dataFolder().c_str(), 0777));
    app().initFoldersAndLog(data(), data() + L"/images", data() + L"/ToviSalon.ini");
    EXPECT_EQ(TempHome::fileMode(m_home.dataFolder()), 0700);
    // The notice is in the log after the start-up, so it is written after the log has been
    // emptied; otherwise it would be lost.
    EXPECT_EQ(unstamped(logText()),
              "<>The data folder " + m_home.dataFolder() +
                  " was open to other users (mode 0777); it is now private to its owner "
                  "(mode 0700).\n");
    // One that others can only read, or a private one, is left as it is, and nothing is said.
    ASSERT_EQ(0, ::chmod(m_home.dataFolder().c_str(), 0755));
    app().initFoldersAndLog(data(), data() + L"/images", data() + L"/ToviSalon.ini");
    EXPECT_EQ(TempHome::fileMode(m_home.dataFolder()), 0755);
    // Each start empties the log, so an empty text here means this start added no notice for mode
    // 0755.
    app().initFoldersAndLog(data(), data() + L"/images", data() + L"/ToviSalon.ini");
    EXPECT_EQ(logText(), "");
}

class TwoPrinters : public IPrinterListHook {
public:
    void listInstalledPrinters(std::vector<marlString>& names) override {
        names.push_back(L"Receipt");
        names.push_back(L"Office");
    }
};

TEST_F(ApplicationTest, InstalledPrinterNamesReplaceTheList) {
    std::vector<marlString> names = {L"stale"};
    EXPECT_TRUE(getInstalledPrinterNames(names));
    // With no hook set the call still succeeds, and the old entry is gone. The hook itself only
    // appends, so the clearing is done by the caller.
    EXPECT_TRUE(names.empty());
    TwoPrinters printers;
    app().setPrinterListHook(&printers);
    EXPECT_TRUE(getInstalledPrinterNames(names));
    // Taken out before the fatal assert, which would return early and leave the singleton pointing
    // at a destroyed local.
    app().setPrinterListHook(nullptr);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1].str(), L"Office");
}

} // namespace
