/*
 * Checks how settings files are read, looked up, changed and saved, down to the exact bytes
 * written. Files are planted and read back through TempHome, so that load and save are each tested
 * on their own and not only against one another. One test forks a second process to save over a
 * file that is locked. The last two exchange files with Python's configparser in both directions,
 * and so need python3 on the search path.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "TempHome.h"
#include "marlIniFile.h"

// POSIX leaves it to the program to declare this. runPython passes it on, so that the child gets
// the same environment.
extern char** environ;

namespace {

marlString M(const std::string& utf8) {
    return marlString::fromUtf8(utf8);
}

class IniFileTest : public TempHomeTest {
protected:
    std::string at(const std::string& name) const { return m_home.path(name); }
};

TEST_F(IniFileTest, LoadReadsTheLinesAsTheyCome) {
    const std::string longLine(300, 'k');
    // Each line plants one case. A key before the first header is dropped, text after a closing
    // bracket is ignored, and a line without a key is skipped. A header that is never closed takes
    // the rest of its line, line feed included, as its name.
    TempHome::writeFile(at("in.ini"), "orphan=dropped\r\n"
                                      "[ First ]trailing\r\n"
                                      "  Key One  =  value one  \r\n"
                                      "=no key\r\n"
                                      "\r\n"
                                      "a comment line\n"
                                      "url=http://x/?a=b\n"
                                      "[Unclosed\n"
                                      "hidden=1\n"
                                      "[first]\n"
                                      "key one=second copy\n"
                                      "only=here\n"
                                      "[Long]\n" +
                                          longLine + "\n");
    marlIniFile ini;
    ASSERT_TRUE(ini.load(M(at("in.ini"))));
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* value;
    };
    // Lookups trim both names and ignore letter case. When a section name occurs twice, its
    // sections are searched in order: "key one" is found in the first, "only" in the second.
    const Case cases[] = {
        {L"FIRST", L" key one ", L"value one"}, // the first section holding the key wins
        {L"first", L"only", L"here"},
        {L"first", L"url", L"http://x/?a=b"},
        {L"first", L"orphan", L""},
        {L"Unclosed", L"hidden", L""}, // the header kept its line feed
        {L"Unclosed\n", L"hidden", L"1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.getValue(c.section, c.key).str(), c.value) << c.section << "/" << c.key;

    const std::vector<marlIniSection>& sections = ini.getSections();
    // Sections of the same name are not merged: First, the unclosed one, first and Long make four.
    // The first holds three entries, since a line without an equals sign becomes a key with an
    // empty value.
    ASSERT_EQ(sections.size(), 4u);
    ASSERT_EQ(sections[0].entries.size(), 3u);
    EXPECT_EQ(sections[0].entries[1].key.str(), L"a comment line");
    EXPECT_TRUE(sections[0].entries[1].value.isEmpty());
    ASSERT_EQ(sections[3].entries.size(), 2u); // 254 bytes, then the rest
    EXPECT_EQ(sections[3].entries[0].key.length(), 254);
    EXPECT_EQ(sections[3].entries[1].key.length(), 46);
}

TEST_F(IniFileTest, SetValueAndSaveWriteTheExactFile) {
    TempHome::writeFile(at("s.ini"), "junk=before\n[Theme]\nDefaultColor=silver\n[theme]\nx=1\nbare\n");
    marlIniFile ini;
    ASSERT_TRUE(ini.load(M(at("s.ini"))));
    // setValue returns true when it changed an entry that was there and false when it had to add
    // one, so false is no error here.
    EXPECT_TRUE(ini.setValue(L" theme ", L"DefaultColor", L"taupe"));
    EXPECT_TRUE(ini.setValue(L"THEME", L"x", L"2")); // found in the second section of the name
    EXPECT_FALSE(ini.setValue(L"Theme", L" Added ", L"  padded  "));
    EXPECT_FALSE(ini.setValue(L"New", L"k", L"caf\u00e9"));
    ASSERT_TRUE(ini.save());
    // Saving writes what was loaded and not the old text: the junk before the first header is gone
    // and bare gains an equals sign. The new key goes into the first section of its name. Its own
    // blanks are trimmed, but those of the value are written out.
    EXPECT_EQ(TempHome::readFile(at("s.ini")), "[Theme]\r\nDefaultColor=taupe\r\nAdded=  padded  \r\n"
                                               "[theme]\r\nx=2\r\nbare=\r\n"
                                               "[New]\r\nk=caf\xc3\xa9\r\n");
    marlIniFile again;
    ASSERT_TRUE(again.load(M(at("s.ini"))));
    // Loading trims values, so the padding saved above does not survive the round trip.
    EXPECT_EQ(again.getValue(L"theme", L"added").str(), L"padded");
    EXPECT_EQ(again.getValue(L"new", L"K").str(), L"caf\u00e9");
}

TEST_F(IniFileTest, FailuresLeaveFilesAndObjectAlone) {
    marlIniFile ini;
    EXPECT_FALSE(ini.save()); // nothing loaded, no name to save under
    TempHome::writeFile(at("keep.ini"), "[Keep]\nk=v\n");
    EXPECT_FALSE(ini.saveAs(M(at("keep.ini")), true)); // no sections
    ini.setValue(L"A", L"k", L"v");
    EXPECT_FALSE(ini.saveAs(M(at("keep.ini")), false));
    EXPECT_FALSE(ini.saveAs(L"", true));
    EXPECT_FALSE(ini.saveAs(M(at("no/folder/x.ini")), true));
    EXPECT_EQ(TempHome::readFile(at("keep.ini")), "[Keep]\nk=v\n");
    // A failed load changes neither the values nor the file name, so the value set earlier is
    // still there.
    EXPECT_FALSE(ini.load(M(at("missing.ini"))));
    EXPECT_EQ(ini.getValue(L"A", L"k").str(), L"v");
    EXPECT_TRUE(ini.getFileName().isEmpty());
    EXPECT_TRUE(ini.saveAs(M(at("new.ini")), false));
    EXPECT_FALSE(ini.save()); // saveAs does not give the object a name
}

// Another station holds the settings file, emptied, while this one starts to save a shorter file
// over it; the other then writes a longer one. The shorter save, once it has the file, must
// empty it again rather than leave the longer one's tail behind.
TEST_F(IniFileTest, ASaveWaitingForTheFileLeavesNoTailOfTheFileWrittenMeanwhile) {
    const std::string path = at("shared.ini");
    marlIniFile shorter;
    shorter.setValue(L"Installation", L"AdminUserName", L"");
    ASSERT_TRUE(shorter.saveAs(M(path), true));
    const std::string shortText = TempHome::readFile(path);
    const std::string longText = "[Installation]\r\nAdminUserName=A-RATHER-LONG-NAME\r\n";

    // This descriptor plays the other station: it takes the lock and empties the file, as a save
    // that is halfway through would.
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(0, ::flock(fd, LOCK_EX));
    ASSERT_EQ(0, ::ftruncate(fd, 0));
    // fork copies whatever is still buffered, so it is flushed first to keep the child from
    // printing it a second time.
    std::fflush(nullptr);
    const pid_t saver = ::fork();
    // A flock belongs to the open file that both processes share after fork. If the child kept its
    // copy of the descriptor, the parent's close would not release the lock, and the child would
    // wait for itself.
    if (saver == 0) {
        ::close(fd); // the lock stays with the other station alone
        // _exit skips destructors and exit handlers, so the child does not tear down the fixture
        // that the parent is still using.
        _exit(shorter.saveAs(M(path), true) ? 0 : 1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the saver is now waiting
    ASSERT_EQ(static_cast<ssize_t>(longText.size()), ::write(fd, longText.data(), longText.size()));
    ::close(fd);
    int status = 0;
    ASSERT_EQ(saver, ::waitpid(saver, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The longer text was in the file when the lock came free. An exact match shows that it was
    // removed and not merely overwritten at the front.
    EXPECT_EQ(TempHome::readFile(path), shortText);
}

// Runs python3 on a script and returns its exit status.
int runPython(const std::string& script, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"python3", script};
    argv.insert(argv.end(), args.begin(), args.end());
    // These pointers lead into the strings of argv, so argv must not change or go away before the
    // spawn. The list has to end with a null pointer.
    std::vector<char*> raw;
    for (std::string& a : argv)
        raw.push_back(a.data());
    raw.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "python3", nullptr, nullptr, raw.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    // A script killed by a signal has no exit status and gives -1, the same as one that could not
    // be started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Sections and keys as both sides should see them: section, key, value, one per line.
const std::vector<std::vector<std::string>> kSettings = {
    {"CONNECTIONTYPE", "SqlDialect", "SQLITE"},
    {"CONNECTIONTYPE", "RebuildDatabase", "Y"},
    {"Connection", "DatabaseName", "/home/u/.local/share/ToviPointOfSale/ToviSalon.db"},
    {"Connection", "Provider", "{SQL Server}"},
    {"Connection", "Password", "a=b c"},
    {"Caf\xc3\xa9",
     "Stra\xc3\x9f"
     "e",
     "\xe2\x82\xac 5"},
};

// Has the same layout as the lines that the reader script writes, in the order of kSettings, so
// the comparison covers the order as well.
std::string expectedListing() {
    std::string out;
    for (const auto& s : kSettings)
        out += s[0] + "\t" + s[1] + "\t" + s[2] + "\n";
    return out;
}

// By default configparser lower-cases keys, splits at a colon too and expands percent signs. These
// settings turn all that off, so keys and values come out just as they stand in the file.
const char* const kReader = "import configparser, sys\n"
                            "p = configparser.ConfigParser(interpolation=None, delimiters=('=',))\n"
                            "p.optionxform = str\n"
                            "p.read(sys.argv[1], encoding='utf-8')\n"
                            "with open(sys.argv[2], 'w', encoding='utf-8', newline='\\n') as out:\n"
                            "    for s in p.sections():\n"
                            "        for k, v in p.items(s):\n"
                            "            out.write(s + '\\t' + k + '\\t' + v + '\\n')\n";

// configparser writes blanks around the equals sign and ends lines with a bare line feed, so
// reading its files relies on load trimming and on it taking both line endings.
const char* const kWriter = "import configparser, sys\n"
                            "p = configparser.ConfigParser(interpolation=None, delimiters=('=',))\n"
                            "p.optionxform = str\n"
                            "for line in open(sys.argv[1], encoding='utf-8').read().splitlines():\n"
                            "    s, k, v = line.split('\\t')\n"
                            "    if not p.has_section(s): p.add_section(s)\n"
                            "    p.set(s, k, v)\n"
                            "with open(sys.argv[2], 'w', encoding='utf-8') as f:\n"
                            "    p.write(f)\n";

TEST_F(IniFileTest, PythonConfigParserReadsWhatWeWrite) {
    marlIniFile ini;
    for (const auto& s : kSettings)
        ini.setValue(M(s[0]), M(s[1]), M(s[2]));
    ASSERT_TRUE(ini.saveAs(M(at("ours.ini")), true));
    TempHome::writeFile(at("reader.py"), kReader);
    ASSERT_EQ(runPython(at("reader.py"), {at("ours.ini"), at("listing.txt")}), 0);
    EXPECT_EQ(TempHome::readFile(at("listing.txt")), expectedListing());
}

TEST_F(IniFileTest, WeReadWhatPythonConfigParserWrites) {
    TempHome::writeFile(at("listing.txt"), expectedListing());
    TempHome::writeFile(at("writer.py"), kWriter);
    ASSERT_EQ(runPython(at("writer.py"), {at("listing.txt"), at("theirs.ini")}), 0);
    marlIniFile ini;
    ASSERT_TRUE(ini.load(M(at("theirs.ini"))));
    // The six settings fall into three sections, so each header must have been read once.
    ASSERT_EQ(ini.getSections().size(), 3u);
    for (const auto& s : kSettings)
        EXPECT_EQ(ini.getValue(M(s[0]), M(s[1])).toUtf8(), s[2]) << s[0] << "/" << s[1];
}

} // namespace
