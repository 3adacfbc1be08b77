/*
 * Exercises the file layer against real files: splitting paths, opening and locking handles,
 * reading, writing, replacing and copying whole files, making and listing folders, and the
 * open-file dialog hook. Before each FileTest test the application singleton is pointed at a data
 * folder under m_home, and afterwards its paths are blanked again. Tests name their files with
 * at(), pass them through M() to the code under test, and then check bytes, modes and links with
 * TempHome or plain system calls, so that the layer does not vouch for itself. Several tests plant
 * a link or a folder first and check that its target is left untouched.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "App_Software.h"
#include "PosixFile.h"
#include "TempHome.h"
#include "marlApplication.h"
#include "marlApplicationHooks.h"
#include "marlFile.h"
#include "marlIniFile.h"

namespace {

// Paths are put together as UTF-8 std::string because TempHome and the system calls take those.
// This converts them at the border to the code under test.
marlString M(const std::string& utf8) {
    return marlString::fromUtf8(utf8);
}

class FileTest : public TempHomeTest {
protected:
    // The data folder is made before the application is told of it, because the log that log()
    // reads back lies in that folder.
    void SetUp() override {
        App_Software::getInstance().setSalonEdition();
        TempHome::makeFolders(m_home.dataFolder());
        const marlString data = M(m_home.dataFolder());
        marlApplication::getInstance().initFoldersAndLog(data, data + L"/images", data + L"/ToviSalon.ini");
    }
    // The application object outlives the fixture, so its paths are emptied here. Otherwise it
    // would go on pointing at the folders of a test that has ended.
    void TearDown() override { marlApplication::getInstance().initFoldersAndLog(L"", L"", L""); }
    std::string log() const { return TempHome::readFile(m_home.dataFolder() + "/ToviSalonLog.txt"); }
    std::string at(const std::string& name) const { return m_home.path(name); }
};

TEST(FilePathTest, NameExtensionAndFolder) {
    struct Case {
        const wchar_t* path;
        const wchar_t* name;
        const wchar_t* extension;
        const wchar_t* folder;
    };
    // Both kinds of slash end a folder, and the folder keeps its last separator, so folder plus
    // name gives back the path. The extension is what follows the last dot of the whole path, not
    // of the name: /my.folder/readme yields folder/readme. No dot, or a dot at the very end,
    // yields an empty one.
    const Case cases[] = {
        {L"", L"", L"", L""},
        {L"report.xls", L"report.xls", L"xls", L""},
        {L"/data/", L"", L"", L"/data/"},
        {L"/data/archive.tar.gz", L"archive.tar.gz", L"gz", L"/data/"},
        {L"/data/name.", L"name.", L"", L"/data/"},
        {L"/my.folder/readme", L"readme", L"folder/readme", L"/my.folder/"},
        {L"C:\\Tovi\\logo.gif", L"logo.gif", L"gif", L"C:\\Tovi\\"},
        {L"a\\b/c", L"c", L"", L"a\\b/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(marlFile::getFileName(c.path).str(), c.name) << c.path;
        EXPECT_EQ(marlFile::getExtension(c.path).str(), c.extension) << c.path;
        EXPECT_EQ(marlFile::getFolder(c.path).str(), c.folder) << c.path;
    }
}

TEST_F(FileTest, ReadWriteSeekAndSize) {
    marlFile file;
    ASSERT_TRUE(file.create(M(at("bytes.bin")), true));
    ASSERT_TRUE(file.write("0123456789", 10));
    EXPECT_EQ(file.getSize(), 10);
    // Offset 4 counted from the start leaves "456789" of the ten bytes to be read.
    ASSERT_TRUE(file.seek(4, 0));
    // Left uninitialised on purpose of the check below: the two zeros after "456789" can only come
    // from read, which hands over what it got, clears the rest of the buffer and still returns
    // false for the short count.
    char buffer[8];
    EXPECT_FALSE(file.read(buffer, 8)); // six bytes remain
    EXPECT_EQ(std::string(buffer, 8), std::string("456789\0\0", 8));
    ASSERT_TRUE(file.rewind());
    EXPECT_TRUE(file.read(buffer, 3));
    EXPECT_EQ(std::string(buffer, 3), "012");
    EXPECT_TRUE(file.close());
    // The first close gave the handle up, so a second one has nothing to close and says so.
    EXPECT_FALSE(file.close());
}

TEST_F(FileTest, FailedOpensAreLoggedAndLeaveAnInvalidHandle) {
    const std::string existing = at("existing.txt");
    TempHome::writeFile(existing, "keep");
    marlFile file;
    // With true, create refuses a path that already exists. The log gets the path followed by a
    // colon, and the old bytes stay.
    EXPECT_FALSE(file.create(M(existing), true));
    EXPECT_NE(log().find(existing + ": "), std::string::npos) << log();
    EXPECT_EQ(TempHome::readFile(existing), "keep");

    // With false, a missing file is not made. The object is then left without a handle, and each
    // call on it below reports failure, with -1 standing for the size, until another open
    // succeeds.
    EXPECT_FALSE(file.openReadWriteShared(M(at("missing.txt")), false));
    EXPECT_EQ(file.getSize(), -1);
    char byte = 'x';
    EXPECT_FALSE(file.write(&byte, 1));
    EXPECT_FALSE(file.read(&byte, 1));
    EXPECT_FALSE(file.seek(0, 0));
    EXPECT_FALSE(file.close());
    EXPECT_FALSE(file.openReadWriteShared(M(at("")), false)); // a folder is not a file
    EXPECT_FALSE(marlFile::readFileBytes(M(at("missing.txt")), &byte, 1));
    EXPECT_NE(log().find(at("missing.txt") + ": "), std::string::npos);
}

TEST_F(FileTest, ExclusiveOpenKeepsOtherHandlesOut) {
    const marlString path = M(at("locked.dat"));
    marlFile holder;
    // With true, the missing file is made. The handle keeps it exclusively until holder.close()
    // further down, and the checks in between rely on that.
    ASSERT_TRUE(holder.openReadWrite(path, true));
    // Both objects live in one process, so the lock has to belong to the open handle and not to
    // the process. flock works that way, while classic fcntl record locks would let the second
    // open through.
    marlFile other;
    EXPECT_FALSE(other.openReadWriteShared(path, false));
    EXPECT_FALSE(other.create(path, false));
    EXPECT_FALSE(marlFile::exists(path)); // held exclusively counts as absent
    ASSERT_TRUE(holder.write("abc", 3));
    // Closing releases the lock. From here on the path exists again for others, and the three
    // bytes written under the lock are what the shared handle measures.
    holder.close();
    EXPECT_TRUE(marlFile::exists(path));
    EXPECT_TRUE(other.openReadWriteShared(path, false));
    marlFile shared;
    EXPECT_TRUE(shared.openReadWriteShared(path, false)); // shared opens share
    EXPECT_EQ(shared.getSize(), 3);
}

TEST_F(FileTest, WholeFileBytes) {
    const marlString path = M(at("whole.bin"));
    // A zero byte and 255 are among the data to show that nothing is treated as text or as an end
    // mark.
    const unsigned char data[] = {0, 1, 2, 255};
    ASSERT_TRUE(marlFile::writeFileBytes(path, data, 4));
    unsigned char back[4] = {};
    EXPECT_TRUE(marlFile::readFileBytes(path, back, 4));
    EXPECT_EQ(std::vector<unsigned char>(back, back + 4), std::vector<unsigned char>(data, data + 4));
    unsigned char more[6];
    // Asking for more than the file holds is a failure, not a short success: six bytes are wanted
    // and four are there.
    EXPECT_FALSE(marlFile::readFileBytes(path, more, 6));
    ASSERT_TRUE(marlFile::writeFileBytes(path, data, 1)); // replaces the file whole
    EXPECT_EQ(TempHome::readFile(at("whole.bin")).size(), 1u);
}

TEST_F(FileTest, AReplacedFileIsANewPrivateFileRenamedOverWhatThePathHeld) {
    struct Case {
        const char* name;
        const char* planted; // "", "file", "link" or "folder"
        bool written;
    };
    const Case cases[] = {
        {"nothing there", "", true},
        {"an older page", "file", true},
        {"a planted link", "link", true},
        {"a folder in the way", "folder", false},
    };
    // The file that the planted link leads to. It is written afresh in each round and must read
    // the same after the replacement.
    const std::string victim = at("victim.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(TempHome::writeFile(victim, "keep me"));
        // The kind of obstacle is part of the name, as in page-link.html, so no round meets what
        // another one left behind.
        const std::string path = at(std::string("page-") + c.planted + ".html");
        const std::string planted = c.planted;
        if (planted == "file") {
            ASSERT_TRUE(TempHome::writeFile(path, "old page"));
            ::chmod(path.c_str(), 0644);
        } else if (planted == "link") {
            ASSERT_EQ(::symlink(victim.c_str(), path.c_str()), 0);
        } else if (planted == "folder") {
            ASSERT_TRUE(TempHome::makeFolders(path));
        }
        marlString reason;
        // The new bytes take the place of the path itself, so a link there is replaced rather than
        // followed. A folder cannot be replaced by a regular file, so that case fails and fills in
        // reason.
        EXPECT_EQ(marlFile::replaceFileBytes(M(path), "new page", reason), c.written);
        EXPECT_EQ(TempHome::readFile(victim), "keep me");
        struct stat st {};
        // lstat looks at the path itself. stat would follow a link that had been left in place and
        // report its target as a regular file.
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        if (c.written) {
            EXPECT_TRUE(S_ISREG(st.st_mode));
            // The older page was set to 0644, yet the result is 0600: the mode belongs to the new
            // file and is not taken over from the replaced one.
            EXPECT_EQ(st.st_mode & 0777, 0600u);
            EXPECT_EQ(TempHome::readFile(path), "new page");
        } else {
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_FALSE(reason.isEmpty());
        }
        // No temporary file is left beside it.
        std::vector<marlFolderEntry> entries;
        marlFile::listFolder(entries, M(m_home.root()), L"*.tmp");
        EXPECT_TRUE(entries.empty());
    }
}

// Whatever writes a file in the data folder, a link at its path is refused: the file it leads to
// keeps its bytes and its mode, and a dangling one makes nothing.
TEST_F(FileTest, AFileOfTheDataFolderIsNeverWrittenOrMadePrivateThroughALink) {
    // One way of writing to a path. The lambdas capture nothing, which is what lets them convert
    // to this plain function pointer.
    struct Writer {
        const char* name;
        bool (*write)(const marlString& path);
    };
    const Writer writers[] = {
        {"settings",
         [](const marlString& path) {
             // The object needs at least one section, because saveAs refuses an empty one. Without
             // the value set here, the refusal would say nothing about links.
             marlIniFile ini;
             ini.setValue(L"Theme", L"DefaultColor", L"taupe");
             return ini.saveAs(path, true);
         }},
        {"private file", [](const marlString& path) { return PosixFile::ensurePrivateFile(path); }},
        {"record file", [](const marlString& path) { return marlFile::writeFileBytes(path, "abcd", 4); }},
    };
    enum class Link { Symbolic, Hard, Dangling };
    int round = 0;
    for (const Writer& writer : writers) {
        // Three writers times three kinds of link make nine rounds. Each takes its own number for
        // the names of victim and path, so the leftovers of one round cannot sway the next.
        for (const Link link : {Link::Symbolic, Link::Hard, Link::Dangling}) {
            SCOPED_TRACE(std::string(writer.name) + " " + std::to_string(static_cast<int>(link)));
            const std::string tag = std::to_string(++round);
            const std::string victim = m_home.dataFolder() + "/victim-" + tag + ".txt";
            const std::string path = m_home.dataFolder() + "/file-" + tag + ".ini";
            // Here the victim is never made. An open that creates through the link would bring it
            // into being, which is what the check after the write looks for.
            if (link == Link::Dangling) {
                ASSERT_EQ(0, ::symlink(victim.c_str(), path.c_str()));
            } else {
                ASSERT_TRUE(TempHome::writeFile(victim, "mine"));
                // Set explicitly so that the mode does not hang on the umask. A writer that made
                // the file private through the link would turn it into 0600.
                ASSERT_EQ(0, ::chmod(victim.c_str(), 0644));
                // A hard link looks like any regular file, so an open with O_NOFOLLOW does not
                // stop at it. It has to be refused in some other way than the symbolic one.
                ASSERT_EQ(0, link == Link::Hard ? ::link(victim.c_str(), path.c_str())
                                                : ::symlink(victim.c_str(), path.c_str()));
            }
            EXPECT_FALSE(writer.write(M(path)));
            if (link == Link::Dangling) {
                EXPECT_FALSE(TempHome::fileExists(victim));
            } else {
                EXPECT_EQ(TempHome::readFile(victim), "mine");
                EXPECT_EQ(TempHome::fileMode(victim), 0644);
            }
        }
    }
}

TEST_F(FileTest, TextFilesAreUtf8WithCrLf) {
    const marlString path = M(at("note.txt"));
    ASSERT_TRUE(marlFile::writeTextFile(path, L"Caf\u00e9\nline 2\n"));
    EXPECT_EQ(TempHome::readFile(at("note.txt")), "Caf\xc3\xa9\r\nline 2\r\n");
    marlString text;
    EXPECT_EQ(marlFile::readTextFile(path, text, 1000), 12);
    EXPECT_EQ(text.str(), L"Caf\u00e9\nline 2\n");
    EXPECT_EQ(marlFile::readTextFile(path, text, 5), 5);
    EXPECT_EQ(text.str(), L"Caf\u00e9\n");
    // 0xEF would begin a longer UTF-8 sequence, but the "v" after it cannot continue one. The byte
    // is therefore read as U+00EF, and the lone carriage return is kept as it is.
    TempHome::writeFile(at("latin.txt"), "na\xefve\r");
    EXPECT_EQ(marlFile::readTextFile(M(at("latin.txt")), text, 100), 6); // a stray byte stands for itself
    EXPECT_EQ(text.str(), L"na\u00efve\r");
    // A missing file gives 0 and also empties the text left from the call before.
    EXPECT_EQ(marlFile::readTextFile(M(at("missing.txt")), text, 100), 0);
    EXPECT_TRUE(text.isEmpty());
    ASSERT_TRUE(marlFile::writeTextFile(path, L""));
    EXPECT_EQ(TempHome::readFile(at("note.txt")), "");
    // Writing a text does not make the folders leading to it.
    EXPECT_FALSE(marlFile::writeTextFile(M(at("no/such/folder/x.txt")), L"x"));
}

TEST_F(FileTest, CopyFile) {
    const marlString source = M(at("source.txt")), target = M(at("target.txt"));
    TempHome::writeFile(at("source.txt"), "new");
    TempHome::writeFile(at("target.txt"), "old");
    EXPECT_FALSE(copyFileNoOverwrite(source, target));
    EXPECT_EQ(TempHome::readFile(at("target.txt")), "old");
    // With false, a target that exists is replaced, which is just what the call above refused to
    // do.
    EXPECT_TRUE(marlFile::copyFile(source, target, false));
    EXPECT_EQ(TempHome::readFile(at("target.txt")), "new");
    EXPECT_FALSE(marlFile::copyFile(source, source, false)); // never empties its own source
    EXPECT_EQ(TempHome::readFile(at("source.txt")), "new");
    EXPECT_FALSE(marlFile::copyFile(M(at("missing")), target, false));
    EXPECT_TRUE(marlFile::deleteFile(target));
    EXPECT_FALSE(marlFile::deleteFile(target));
}

TEST_F(FileTest, CreateFoldersStopsAtADottedPart) {
    // This one has to exist beforehand. The case below that passes through .local depends on it,
    // since a missing part with a dot ends the walk.
    TempHome::makeFolders(at(".local"));
    struct Case {
        std::string path;
        std::vector<std::string> made;
        std::vector<std::string> notMade;
    };
    // The path is walked part by part, and the first missing part that has a dot is taken for a
    // file name and ends the walk. For h/i.j/k, h is made, i.j is not, and k is never reached. A
    // backslash separates parts too.
    const std::vector<Case> cases = {
        {"a/b/c", {"a/b/c"}, {}},
        {"d/e/file.txt", {"d/e"}, {"d/e/file.txt"}},
        {"f.x/g", {}, {"f.x", "f.x/g"}},
        {"h/i.j/k", {"h"}, {"h/i.j"}},
        {".local/share/Tovi", {".local/share/Tovi"}, {}}, // a dotted folder that exists is a folder
        {"m\\n", {"m/n"}, {}},
    };
    for (const Case& c : cases) {
        // The answer is true even when the walk stopped early, as for f.x/g where nothing is made.
        // It does not promise that the whole path exists.
        EXPECT_TRUE(marlFile::createFolders(M(at(c.path))));
        for (const std::string& made : c.made)
            EXPECT_TRUE(TempHome::fileExists(at(made))) << made;
        for (const std::string& notMade : c.notMade)
            EXPECT_FALSE(TempHome::fileExists(at(notMade))) << notMade;
    }
}

TEST_F(FileTest, CreateFolderMakesExactlyTheOneFolderDottedOrNot) {
    // Unlike createFolders, this takes the last part as a folder whatever its name, makes no
    // parents, and returns false when the folder is there already.
    EXPECT_TRUE(marlFile::createFolder(M(at("v1.2"))));
    EXPECT_TRUE(TempHome::fileExists(at("v1.2")));
    EXPECT_FALSE(marlFile::createFolder(M(at("v1.2")))); // there already
    EXPECT_FALSE(marlFile::createFolder(M(at("no/such/parent"))));
    EXPECT_FALSE(TempHome::fileExists(at("no")));
}

TEST_F(FileTest, ListFolder) {
    const std::string folder = at("list.d");
    TempHome::makeFolders(folder + "/sub");
    TempHome::writeFile(folder + "/a.gif", "12345");
    TempHome::writeFile(folder + "/B.GIF", "");
    TempHome::writeFile(folder + "/c.txt", "");
    TempHome::writeFile(folder + "/gif", "");
    struct timespec times[2] = {{1577934245, 678000000},
                                {1577934245, 678000000}}; // 2020-01-02 03:04:05.678 UTC
    // The time is set to the nanosecond, so that the 678 milliseconds have to show up at the end
    // of the listed time.
    ASSERT_EQ(utimensat(AT_FDCWD, (folder + "/a.gif").c_str(), times, 0), 0);

    struct Case {
        std::string folder;
        const wchar_t* pattern;
        std::vector<std::wstring> names;
    };
    // A plain word is an extension, compared without regard to case: gif finds a.gif and B.GIF but
    // not the file named just gif. An empty pattern gives everything, the subfolder included. A
    // pattern that matches nothing still counts as a successful listing.
    const std::vector<Case> cases = {
        {folder, L"gif", {L"B.GIF", L"a.gif"}},
        {folder + "/", L"", {L"B.GIF", L"a.gif", L"c.txt", L"gif", L"sub"}},
        {folder, L"xls", {}},
        // "*" is every name, undotted ones too.
        {folder, L"*", {L"B.GIF", L"a.gif", L"c.txt", L"gif", L"sub"}},
    };
    // The value is copied before setenv runs, because changing the variable may invalidate the
    // pointer from getenv. Later the pointer is only compared with null.
    const char* oldTz = std::getenv("TZ");
    const std::string savedTz = oldTz ? oldTz : "";
    // The expected time further down is written in UTC, so the zone is pinned for the loop. tzset
    // makes the C library take the change over.
    setenv("TZ", "UTC", 1);
    tzset();
    for (const Case& c : cases) {
        // Starts with one blank entry to show that listFolder replaces the list instead of adding
        // to it.
        std::vector<marlFolderEntry> entries(1);
        ASSERT_TRUE(marlFile::listFolder(entries, M(c.folder), c.pattern));
        std::vector<std::wstring> names;
        for (const marlFolderEntry& e : entries) {
            names.push_back(e.name.str());
            // There is exactly one slash between folder and name, whether or not the folder was
            // passed with one at its end.
            EXPECT_EQ(e.path.str(), M(folder + "/").str() + e.name.str());
            EXPECT_EQ(e.isFolder, e.name.str() == L"sub" ? 1 : 0);
            if (e.name.str() == L"a.gif") {
                EXPECT_EQ(e.size, 5u);
                EXPECT_EQ(e.modified.str(), L"01/02/2020  03:04:05:678");
            }
        }
        // This sort goes by character code, which puts B.GIF before a.gif. The order that
        // listFolder itself returns is checked separately below.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.names) << c.folder;
    }
    oldTz ? setenv("TZ", savedTz.c_str(), 1) : unsetenv("TZ");
    tzset();
    std::vector<marlFolderEntry> entries(1);
    // The directory's own order is none: names come back sorted, letter case aside.
    ASSERT_TRUE(marlFile::listFolder(entries, M(folder), L"*"));
    std::vector<std::wstring> listed;
    for (const marlFolderEntry& e : entries)
        listed.push_back(e.name.str());
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"a.gif", L"B.GIF", L"c.txt", L"gif", L"sub"}));
    EXPECT_FALSE(marlFile::listFolder(entries, M(at("missing")), L""));
    // A listing that fails empties the list as well, so the names from the previous call do not
    // linger.
    EXPECT_TRUE(entries.empty());
}

TEST_F(FileTest, DriveRootIsTheDataHome) {
    EXPECT_EQ(marlFile::getDriveRoot().str(), M(m_home.dataHome() + "/").str());
    // A relative XDG_DATA_HOME is treated as if it were not set, and the root falls back to
    // .local/share under the home folder.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(marlFile::getDriveRoot().str(), M(m_home.home() + "/.local/share/").str());
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(marlFile::getDriveRoot().str(), M(m_home.home() + "/.local/share/").str());
    std::vector<marlFolderEntry> drives;
    EXPECT_TRUE(marlFile::listDrives(drives));
    ASSERT_EQ(drives.size(), 1u);
    EXPECT_EQ(drives[0].path.str(), L"/");
}

TEST_F(FileTest, TempFolderIsPrivate) {
    // The effective user id is part of the name, so that users who share one temporary folder do
    // not meet in the same place.
    const std::string expected = m_home.tmpDir() + "/ToviPointOfSale-" + std::to_string(geteuid()) + "/";
    EXPECT_EQ(marlFile::getTempFolder().str(), M(expected).str());
    EXPECT_EQ(TempHome::fileMode(expected), 0700);
    // The mode is loosened behind the back of the code. The next getTempFolder call has to put
    // 0700 back, so the mode is not only set when the folder is first made.
    chmod(expected.c_str(), 0755);
    marlFile::getTempFolder();
    EXPECT_EQ(TempHome::fileMode(expected), 0700);

    // A file in it is never reached through a planted link.
    const std::string victim = at("victim.txt");
    TempHome::writeFile(victim, "precious");
    ASSERT_EQ(symlink(victim.c_str(), (expected + "spool").c_str()), 0);
    marlFile file;
    EXPECT_FALSE(file.create(M(expected + "spool"), false));
    EXPECT_FALSE(marlFile::writeTextFile(M(expected + "spool"), L"x"));
    EXPECT_FALSE(marlFile::copyFile(M(victim), M(expected + "spool"), false));
    EXPECT_EQ(TempHome::readFile(victim), "precious");
    EXPECT_TRUE(file.create(M(expected + "fresh"), false));
    EXPECT_EQ(TempHome::fileMode(expected + "fresh"), 0600);
}

TEST_F(FileTest, TempFolderSkipsALinkUnderItsName) {
    // No slash at the end here, because the link is to be planted under this very name.
    const std::string base = m_home.tmpDir() + "/ToviPointOfSale-" + std::to_string(geteuid());
    TempHome::makeFolders(at("elsewhere"));
    chmod(at("elsewhere").c_str(), 0755);
    ASSERT_EQ(symlink(at("elsewhere").c_str(), base.c_str()), 0);
    // The name is taken by a link, so the next one with -1 at its end is used instead.
    EXPECT_EQ(marlFile::getTempFolder().str(), M(base + "-1/").str());
    EXPECT_EQ(TempHome::fileMode(at("elsewhere")), 0755); // the link's target is left alone
}

// Stands in for the real dialog: it keeps the title it was given and builds its answer from the
// extension, so the test can see that both arguments arrived.
class ChosenFile : public IOpenFileDialogHook {
public:
    bool showOpenFileDialog(marlComponent*, std::vector<marlString>& files, bool, const marlString& title,
                            const marlString&, const marlString& extension, const marlString&) override {
        seenTitle = title;
        files.push_back(L"/chosen." + extension);
        return true;
    }
    marlString seenTitle;
};

TEST_F(FileTest, OpenFileDialogGoesThroughTheRegisteredDialog) {
    std::vector<marlString> files = {L"stale"};
    // With no dialog registered the call fails, yet it still clears the stale name from the list.
    EXPECT_FALSE(marlFile::showOpenFileDialog(nullptr, files, true, nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(files.empty());
    ChosenFile dialog;
    marlApplication::getInstance().setOpenFileDialogHook(&dialog);
    EXPECT_TRUE(marlFile::showOpenFileDialog(nullptr, files, true, nullptr, nullptr, L"csv", nullptr));
    // The dialog is a local object, so it is unregistered before it goes out of scope. The
    // application would otherwise be left with a dangling pointer.
    marlApplication::getInstance().setOpenFileDialogHook(nullptr);
    // No title was passed in, so this is the default text that the hook receives.
    EXPECT_EQ(dialog.seenTitle.str(), L"Please select or enter a file name");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].str(), L"/chosen.csv");
}

} // namespace
