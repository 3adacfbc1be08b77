// Passes over a real input folder: files in name order, each in its own transaction, filed into
// Success or Error when moving is on, links and relative folders left alone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "GasTestFixture.h"
#include "JournalPollingPass.h"

namespace {

namespace fs = std::filesystem;

class JournalPollingPassTest : public GasDatabaseTest {
protected:
    void SetUp() override {
        GasDatabaseTest::SetUp();
        m_input = m_home.path("feed");
        ASSERT_TRUE(TempHome::makeFolders(m_input));
        m_settings.InputFolderPath = marlString::fromUtf8(m_input);
        m_settings.completeFolders();
    }
    void put(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(TempHome::writeFile(m_input + "/" + name, bytes));
    }
    JournalPassResult pass() { return JournalPollingPass(m_settings).run(); }
    static std::vector<std::string> names(const std::string& folder) {
        std::vector<std::string> found;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    // The second fixture as another sale of the day.
    static std::string otherSale() {
        return replaceFirst(replaceFirst(fixture("journal-v36-namespaced.xml"), ">90210<", ">90211<"),
                            "16:13:40-07:00", "17:00:00-07:00");
    }

    std::string m_input;
    GasStationPollingSettingsRecord m_settings;
};

TEST_F(JournalPollingPassTest, TwoFilesWithAndWithoutMoving) {
    put("b.xml", otherSale());
    put("a.xml", fixture("journal-v34-latin1.xml"));
    int refreshes = 0;
    JournalPollingPass first(m_settings);
    first.setRowsImportedHandler([&] { ++refreshes; });
    JournalPassResult result = first.run();
    EXPECT_EQ(2, result.filesProcessed);
    EXPECT_EQ(10, result.recordsImported);
    EXPECT_EQ(2, refreshes);
    // Name order: a.xml's sale was stored first.
    EXPECT_EQ("161340", queryValue("SELECT EventTime FROM FuelSale ORDER BY NativeID LIMIT 1"));
    // Moving off: both stay, and every pass reads them again without storing twice.
    EXPECT_EQ((std::vector<std::string>{"Error", "Success", "a.xml", "b.xml"}), names(m_input));
    result = pass();
    EXPECT_EQ(2, result.filesProcessed);
    EXPECT_EQ(0, result.recordsImported);
    EXPECT_EQ(10, countAll());

    m_settings.MoveFilesAfterProcessing = 1;
    result = pass();
    EXPECT_EQ(2, result.filesProcessed);
    EXPECT_EQ((std::vector<std::string>{"Error", "Success"}), names(m_input));
    EXPECT_EQ((std::vector<std::string>{"a.xml", "b.xml"}), names(m_input + "/Success"));
    EXPECT_TRUE(names(m_input + "/Error").empty());

    // The same file put back is filed beside its copy.
    put("a.xml", fixture("journal-v34-latin1.xml"));
    result = pass();
    EXPECT_EQ(1, result.filesProcessed);
    EXPECT_EQ(0, result.recordsImported);
    EXPECT_EQ((std::vector<std::string>{"a (2).xml", "a.xml", "b.xml"}), names(m_input + "/Success"));
}

// A name that is taken in Error or Success, by a file or anything else, is never replaced: the file
// filed there takes the next free name. In Error, a journal whose controller closed it between two
// halves for longer than the quiet period; in Success, a controller that reuses its file names.
TEST_F(JournalPollingPassTest, AFileIsFiledUnderAFreeNameInErrorAndSuccess) {
    m_settings.MoveFilesAfterProcessing = 1;
    const std::string whole = fixture("journal-v34-latin1.xml");
    const size_t cut = whole.find("<TransactionLine");
    ASSERT_NE(cut, std::string::npos);
    JournalQuietFiles quiet;
    const auto passAt = [&](uint64_t now) {
        JournalPollingPass pass(m_settings);
        pass.setQuietFiles(&quiet, now);
        return pass.run();
    };
    const std::string error = m_input + "/Error/";
    const std::string success = m_input + "/Success/";
    put("j2.xml", whole.substr(0, cut));
    passAt(0);
    EXPECT_EQ(1u, passAt(2000).sentToError.size());
    // The controller opens the name again for the second half, which then waits and goes too.
    put("j2.xml", whole.substr(cut));
    passAt(3000);
    const JournalPassResult second = passAt(5000);
    ASSERT_EQ(1u, second.sentToError.size());
    EXPECT_EQ(L"j2 (2).xml", second.sentToError[0].filedName.str());
    EXPECT_EQ((std::vector<std::string>{"j2 (2).xml", "j2.xml"}), names(m_input + "/Error"));
    EXPECT_EQ(whole.substr(0, cut), TempHome::readFile(error + "j2.xml"));
    EXPECT_EQ(whole.substr(cut), TempHome::readFile(error + "j2 (2).xml"));

    put("j2.xml", whole);
    EXPECT_EQ(5, pass().recordsImported);
    // Taken by a folder and by a link to a file outside: both passed over, neither touched.
    ASSERT_TRUE(TempHome::makeFolders(success + "j2 (2).xml"));
    const std::string outside = m_home.path("outside.txt");
    ASSERT_TRUE(TempHome::writeFile(outside, "keep"));
    ASSERT_EQ(0, ::symlink(outside.c_str(), (success + "j2 (3).xml").c_str()));
    put("j2.xml", otherSale());
    EXPECT_EQ(5, pass().recordsImported);
    put("j2.xml", otherSale());
    EXPECT_EQ(0, pass().recordsImported);
    EXPECT_EQ((std::vector<std::string>{"j2 (2).xml", "j2 (3).xml", "j2 (4).xml", "j2 (5).xml", "j2.xml"}),
              names(m_input + "/Success"));
    EXPECT_EQ(whole, TempHome::readFile(success + "j2.xml"));
    EXPECT_EQ(otherSale(), TempHome::readFile(success + "j2 (4).xml"));
    EXPECT_EQ(otherSale(), TempHome::readFile(success + "j2 (5).xml"));
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(success + "j2 (2).xml")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(success + "j2 (3).xml")));
    EXPECT_EQ("keep", TempHome::readFile(outside));
    EXPECT_EQ((std::vector<std::string>{"Error", "Success"}), names(m_input));
}

TEST_F(JournalPollingPassTest, RefusedFilesGoToErrorWithALogLine) {
    m_settings.MoveFilesAfterProcessing = 1;
    put("1-noise.xml", "not xml at all");
    put("2-rolled-back.xml", replaceFirst(fixture("journal-v34-latin1.xml"), "<TenderCode>cash</TenderCode>",
                                          "<TenderCode></TenderCode>"));
    put("3-empty.xml", "<NAXML-POSJournal/>");
    put("4-other.xml", "<Inventory><Item/></Inventory>");
    put("5-huge.xml", "<NAXML-POSJournal>" + std::string(33u * 1024u * 1024u, ' ') + "</NAXML-POSJournal>");
    put("notes.txt", "not a journal name");
    const JournalPassResult result = pass();
    EXPECT_EQ(1, result.filesProcessed); // only the rolled-back one parsed
    EXPECT_EQ(0, result.recordsImported);
    EXPECT_EQ(0, countAll());
    EXPECT_EQ((std::vector<std::string>{"1-noise.xml", "2-rolled-back.xml", "3-empty.xml", "4-other.xml",
                                        "5-huge.xml"}),
              names(m_input + "/Error"));
    EXPECT_TRUE(names(m_input + "/Success").empty());
    EXPECT_EQ((std::vector<std::string>{"Error", "Success", "notes.txt"}), names(m_input));
    const std::string log = logText();
    EXPECT_NE(std::string::npos, log.find("1-noise.xml went to Error: not a readable XML journal"));
    EXPECT_NE(std::string::npos,
              log.find("2-rolled-back.xml went to Error: TenderInfo: Tender Name is not set"));
    EXPECT_NE(std::string::npos, log.find("3-empty.xml went to Error: the journal holds no transaction"));
    EXPECT_NE(std::string::npos,
              log.find("4-other.xml went to Error: not a journal (its root element is Inventory)"));
    EXPECT_NE(std::string::npos,
              log.find("5-huge.xml went to Error: too large (34603045 bytes, more than 33554432)"));
}

// With a list of quiet files, one that does not parse waits where it is until it has stood
// unchanged for two seconds of the caller's clock; a change starts its wait again.
TEST_F(JournalPollingPassTest, AFileThatDoesNotParseWaitsForItsQuietPeriod) {
    m_settings.MoveFilesAfterProcessing = 1;
    const std::string whole = fixture("journal-v34-latin1.xml");
    put("half.xml", whole.substr(0, whole.size() / 2));
    JournalQuietFiles quiet;
    const auto passAt = [&](uint64_t now) {
        JournalPollingPass pass(m_settings);
        pass.setQuietFiles(&quiet, now);
        return pass.run();
    };
    EXPECT_EQ(1, passAt(1000).filesWaiting);
    EXPECT_EQ(1, passAt(2999).filesWaiting);
    EXPECT_TRUE(quiet.dueFiles(2999).empty());
    EXPECT_EQ(1u, quiet.dueFiles(3000).size());
    EXPECT_EQ((std::vector<std::string>{"Error", "Success", "half.xml"}), names(m_input));

    // Another piece written: its wait starts again.
    ASSERT_TRUE(TempHome::writeFile(m_input + "/half.xml", whole.substr(0, whole.size() / 2 + 10)));
    EXPECT_EQ(1, passAt(3000).filesWaiting);
    EXPECT_EQ(1, passAt(4999).filesWaiting);
    const JournalPassResult settled = passAt(5000);
    EXPECT_EQ(0, settled.filesWaiting);
    EXPECT_EQ(0, settled.filesProcessed);
    EXPECT_EQ((std::vector<std::string>{"half.xml"}), names(m_input + "/Error"));
    EXPECT_TRUE(quiet.isEmpty());

    // Written whole before its wait is over: imported.
    put("b.xml", whole.substr(0, 100));
    EXPECT_EQ(1, passAt(6000).filesWaiting);
    put("b.xml", whole);
    const JournalPassResult read = passAt(6100);
    EXPECT_EQ(1, read.filesProcessed);
    EXPECT_EQ(5, read.recordsImported);
    EXPECT_TRUE(quiet.isEmpty());
}

TEST_F(JournalPollingPassTest, LinksAreNeitherReadNorFollowed) {
    m_settings.MoveFilesAfterProcessing = 1;
    const std::string outside = m_home.path("outside.xml");
    ASSERT_TRUE(TempHome::writeFile(outside, fixture("journal-v34-latin1.xml")));
    ASSERT_EQ(0, ::symlink(outside.c_str(), (m_input + "/a.xml").c_str()));
    ASSERT_TRUE(TempHome::makeFolders(m_input + "/folder.xml"));
    // A link in the Success folder under the name of the next file is neither replaced nor written
    // through.
    const std::string victim = m_home.path("victim.txt");
    ASSERT_TRUE(TempHome::writeFile(victim, "keep"));
    ASSERT_TRUE(TempHome::makeFolders(m_input + "/Success"));
    ASSERT_EQ(0, ::symlink(victim.c_str(), (m_input + "/Success/b.xml").c_str()));
    put("b.xml", otherSale());

    const JournalPassResult result = pass();
    EXPECT_EQ(1, result.filesProcessed);
    EXPECT_EQ(5, result.recordsImported);
    EXPECT_EQ("keep", TempHome::readFile(victim));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(m_input + "/Success/b.xml")));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m_input + "/Success/b (2).xml")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(m_input + "/a.xml")));
    EXPECT_TRUE(TempHome::fileExists(outside));
}

TEST_F(JournalPollingPassTest, FolderSettingsResolveToAbsolutePaths) {
    // The default drive-letter folder lies under the drive root.
    GasStationPollingSettingsRecord defaults;
    defaults.MoveFilesAfterProcessing = 1;
    defaults.completeFolders();
    const std::string gateway = m_home.dataHome() + "/Passport/XMLGateway";
    ASSERT_TRUE(TempHome::makeFolders(gateway));
    ASSERT_TRUE(TempHome::writeFile(gateway + "/a.xml", fixture("journal-v34-latin1.xml")));
    JournalPassResult result = JournalPollingPass(defaults).run();
    EXPECT_EQ(1, result.filesProcessed);
    EXPECT_EQ(5, result.recordsImported);
    EXPECT_TRUE(TempHome::fileExists(gateway + "/Success/a.xml"));

    // A relative folder lists nothing and creates nothing in the working folder.
    const fs::path before = fs::current_path();
    fs::current_path(m_home.root());
    GasStationPollingSettingsRecord relative;
    relative.InputFolderPath = L"journals";
    relative.completeFolders();
    relative.MoveFilesAfterProcessing = 1;
    ASSERT_TRUE(TempHome::makeFolders(m_home.path("journals")));
    ASSERT_TRUE(TempHome::writeFile(m_home.path("journals/a.xml"), otherSale()));
    result = JournalPollingPass(relative).run();
    fs::current_path(before);
    EXPECT_EQ(0, result.filesProcessed);
    EXPECT_EQ((std::vector<std::string>{"a.xml"}), names(m_home.path("journals")));
}

} // namespace
