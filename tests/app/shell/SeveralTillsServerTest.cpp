// Tills sharing one MariaDB server, whole runs of the program in-process: the README's own steps
// for a shop with several tills, followed against a server of the test's own, and the start's
// rebuild on a database that is not there yet.
#include "App_LoginPanel.h"
#include "DataTestSupport.h"
#include "EmployeeRecord.h"
#include "ODBCConnection.h"
#include "ShellStartup.h"
#include "TempHome.h"
#include "ToviPOSMainFrame.h"
#include "WindowTestDriver.h"
#include "marlApplication.h"
#include "marlGlobals.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using platform::MessageBoxAnswer;

// Runs the whole program in-process against a MariaDB server that the suite starts, and compares
// prompts, settings files and tables with what is expected. The helpers first cut the README's
// code blocks out of one section and adapt their settings, so the documented commands themselves
// are executed. The fixture shares one server across its tests and gives each test its own root
// connection; a run is started with its window steps already queued and ends when they close the
// frame. Databases and users outlive a test on that server, which is why the tests use different
// names for them.
const char* const kSectionHeading = "## A shop with several tills";
// Compared with the recorded prompt character by character, so a change of the program's wording
// must be made here too.
const wchar_t* const kOutdatedPrompt = L"Your database is outdated. Click OK to rebuild the database.";

// The README's code blocks (lines indented by four spaces) of one section, without the indent.
std::vector<std::string> readmeBlocks(const std::string& heading) {
    // A file that can't be opened gives no lines and so an empty list, which the caller asserts
    // against.
    std::ifstream in(std::string(TOVI_SOURCE_DIR) + "/README.md");
    std::vector<std::string> blocks;
    std::string line;
    bool inSection = false;
    bool inBlock = false;
    // Blank lines are held back until another indented line follows. With "a", a blank and "b"
    // indented, the block is "a", an empty line and "b"; blanks after the last indented line are
    // dropped.
    std::string pendingBlank;
    while (std::getline(in, line)) {
        // A heading of the next level starts with three hash signs, doesn't match these three
        // characters, and so stays inside the section.
        if (line.rfind("## ", 0) == 0) {
            if (inSection)
                break;
            inSection = line == heading;
            continue;
        }
        if (!inSection)
            continue;
        if (line.rfind("    ", 0) == 0) {
            // A new block starts after ordinary text. Two indented parts with just blank lines
            // between them are one block.
            if (!inBlock)
                blocks.emplace_back();
            else
                blocks.back() += pendingBlank;
            blocks.back() += line.substr(4) + "\n";
            inBlock = true;
            pendingBlank.clear();
        } else if (line.empty() && inBlock) {
            // A blank line between indented lines stays inside the block, as Markdown reads it.
            pendingBlank += "\n";
        } else {
            inBlock = false;
            pendingBlank.clear();
        }
    }
    return blocks;
}

// The one block that holds the text.
std::string blockWith(const std::vector<std::string>& blocks, const std::string& text) {
    // With several matches the last one is returned, and with none an empty string. The EXPECT
    // records the failure but lets the caller go on.
    std::string found;
    int count = 0;
    for (const std::string& block : blocks)
        if (block.find(text) != std::string::npos) {
            found = block;
            ++count;
        }
    EXPECT_EQ(count, 1) << "README blocks holding \"" << text << "\"";
    return found;
}

// The settings text with the value of `key` replaced; the key must be there.
std::string withValue(const std::string& settings, const std::string& key, const std::string& value) {
    // Goes line by line and compares from the start of the line, so Port does not match a longer
    // key that merely ends in Port. Sections are not looked at: a key that occurs in two of them
    // is replaced in both. The output ends with a newline even if the input had none.
    std::istringstream lines(settings);
    std::string out;
    std::string line;
    bool found = false;
    while (std::getline(lines, line)) {
        if (line.rfind(key + "=", 0) == 0) {
            line = key + "=" + value;
            found = true;
        }
        out += line + "\n";
    }
    EXPECT_TRUE(found) << key << " is not among the README's settings:\n" << settings;
    return out;
}

// The settings text up to the section, which is left out with all that follows.
std::string withoutSection(const std::string& settings, const std::string& section) {
    // If the section is missing, the failure is recorded and the whole text is returned, since
    // substr with npos as its length takes everything.
    const size_t at = settings.find("[" + section + "]");
    EXPECT_NE(at, std::string::npos) << section;
    return settings.substr(0, at);
}

// Finds the key after a line break, so a key on the very first line is missed unless the caller
// puts a newline in front. A missing key and an empty value both give an empty string.
std::string settingValue(const std::string& settings, const std::string& key) {
    const size_t at = settings.find("\n" + key + "=");
    if (at == std::string::npos)
        return std::string();
    // Skips the newline, the key and the equals sign: for a match at 0 and the key Port, the value
    // starts at 0 + 4 + 2 = 6. It ends before a carriage return or newline, or at the end of the
    // text.
    const size_t start = at + key.size() + 2;
    return settings.substr(start, settings.find_first_of("\r\n", start) - start);
}

// Gives a loopback port on which nothing answers. The address is bound with port 0, so the system
// picks a free one; getsockname reads it back, and the socket is closed without ever listening.
int deadPort() {
    const int socketFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socketFd);
    // The socket functions use network byte order; the settings file needs the ordinary number.
    return ntohs(address.sin_port);
}

// Keeps the server, the root connection and the helpers that write settings and run the program.
// Root is used to prepare users and to look at results from outside, independently of the
// program's own connection.
class SeveralTillsServerTest : public TempHomeTest {
protected:
    // Runs once for the suite. The result is kept rather than asserted here, so that SetUp can
    // report it with the server's error text for the test at hand.
    static void SetUpTestSuite() {
        server = std::make_unique<MariaDbServer>();
        started = server->start();
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        // No server is a failure, never a skip.
        ASSERT_TRUE(started) << "MariaDB could not be started: " << server->error();
        // Connects anew for each test, since every test has its own fixture object.
        ASSERT_TRUE(root.connect(marlString::fromUtf8(server->connectionText())));
        // The test server starts without its grant tables; the users a shop makes need them.
        ASSERT_TRUE(root.execute(marlString(L"FLUSH PRIVILEGES"))) << rootError();
    }
    // The program runs inside the test process and leaves its database and settings path in shared
    // state. Both are cleared so that the next run finds its own.
    void TearDown() override {
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
        settingsFilePath() = marlString();
    }

    std::string rootError() const {
        marlString error;
        root.getLastError(error);
        return error.toUtf8();
    }
    // Returns void because ASSERT needs it. A failure leaves this function alone; the caller
    // continues with the failure recorded.
    void asRoot(const std::string& sql) {
        ASSERT_TRUE(root.execute(marlString::fromUtf8(sql))) << sql << rootError();
    }
    // Each statement of a console block in turn; how many there were.
    int asRootInConsole(const std::string& block) {
        std::istringstream statements(block);
        std::string statement;
        int count = 0;
        // Splits at each semicolon without regard to quotes, so a block must not contain one
        // inside a value.
        while (std::getline(statements, statement, ';')) {
            // Skips what is left after the last semicolon, usually a single newline, so that it is
            // neither run nor counted.
            if (statement.find_first_not_of(" \n") == std::string::npos)
                continue;
            asRoot(statement);
            ++count;
        }
        return count;
    }
    // One string for each row; the queries here select a single column, so a result can be
    // compared with a plain list.
    std::vector<std::string> rows(const std::string& sql) {
        return fetchAllRows(root, marlString::fromUtf8(sql));
    }
    std::string port() const { return std::to_string(server->port()); }

    static std::string settingsOf(const std::string& dataFolder) { return dataFolder + "/ToviSalon.ini"; }
    // The folder is made first, and the file is not attempted if that fails.
    static bool writeSettings(const std::string& dataFolder, const std::string& text) {
        return TempHome::makeFolders(dataFolder) && TempHome::writeFile(settingsOf(dataFolder), text);
    }
    // The flag is set to Y, so a run with this text asks for a rebuild. The port is passed in
    // separately to let a test name one where no server answers.
    std::string serverSettings(const std::string& database, const std::string& user,
                               const std::string& password, const std::string& serverPort) const {
        return "[CONNECTIONTYPE]\nSqlDialect=MARIADB\nRebuildDatabase=Y\n[Connection]\nServer=127.0.0."
               "1\nPort=" +
               serverPort + "\nDatabaseName=" + database + "\nUserName=" + user + "\nPassword=" + password +
               "\n";
    }

    // Runs the program; the steps run once the login card is up, then the frame is closed.
    static int start(WindowTestDriver& driver, std::function<void(ToviPOSMainFrame&)> steps,
                     const std::vector<std::string>& arguments = {}) {
        // Must be queued before runToviPos, which does not return until the program ends. The
        // steps are held by reference, which works because the parameter lives until then.
        driver.whenIdle([&] {
            auto* frame = dynamic_cast<ToviPOSMainFrame*>(marlApplication::getInstance().getMainFrame());
            ASSERT_NE(frame, nullptr);
            steps(*frame);
            // Closing the frame ends the program, and its exit code becomes the result of this
            // function.
            driver.closeWindow(frame);
        });
        return runToviPos(arguments);
    }
    // Fills in the login card and clicks. With refused set, an answer is queued first for the box
    // that a failed login shows. The result is the frame's state after the click, not the
    // expectation passed in.
    static bool logIn(WindowTestDriver& driver, ToviPOSMainFrame& frame, const wchar_t* user,
                      const wchar_t* password, bool refused) {
        frame.loginPanel().userNameField().setText(user);
        frame.loginPanel().passwordField().setText(password);
        if (refused)
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&frame.loginPanel().loginButton());
        return frame.isLoggedIn() != 0;
    }

    // Shared by the tests of the suite: created in SetUpTestSuite and destroyed in
    // TearDownTestSuite, after the last fixture object and its connection are gone.
    inline static std::unique_ptr<MariaDbServer> server;
    inline static bool started = false;
    ODBCConnection root;
};

TEST_F(SeveralTillsServerTest, TheReadmesStepsGiveEveryOtherTillTheFirstTillsDatabase) {
    const std::vector<std::string> blocks = readmeBlocks(kSectionHeading);
    ASSERT_FALSE(blocks.empty()) << "the README has no section \"" << kSectionHeading << "\"";

    // The packages it installs are those the tests run on.
    const std::string deps = readTextFile(std::string(TOVI_SOURCE_DIR) + "/scripts/install-deps");
    for (const char* package : {"mariadb-server", "odbc-mariadb"}) {
        EXPECT_NE(blockWith(blocks, std::string("apt-get install ") + package).find(package),
                  std::string::npos);
        // The spaces on both sides make it a whole word, so a longer package name that contains
        // this one does not count.
        EXPECT_NE(deps.find(std::string(" ") + package + " "), std::string::npos) << package;
    }
    // Its change of the server's listening address, on a copy of Debian's own file.
    {
        const std::string edit = blockWith(blocks, "bind-address");
        const std::string file = "/etc/mysql/mariadb.conf.d/50-server.cnf";
        // The marker is 8 characters long, so the sed script starts at open + 8 and its length is
        // close - open - 8. The script is taken without its quotes because no shell will strip
        // them.
        const size_t open = edit.find("sed -i '");
        ASSERT_NE(open, std::string::npos) << edit;
        const size_t close = edit.find("' " + file, open + 8);
        ASSERT_NE(close, std::string::npos) << edit;
        const std::string copy = m_home.path("50-server.cnf");
        // The edit is tried on a copy, and the installed file stays as it is.
        ASSERT_TRUE(TempHome::writeFile(copy, readTextFile(file)));
        // Checks that the file still has the line the edit is written for; otherwise a sed that
        // changes nothing would be hard to tell from a wrong one.
        ASSERT_NE(readTextFile(copy).find("\nbind-address            = 127.0.0.1\n"), std::string::npos);
        ASSERT_EQ(0, runProgram({"sed", "-i", edit.substr(open + 8, close - open - 8), copy},
                                m_home.path("sed.log")))
            << readTextFile(m_home.path("sed.log"));
        const std::string edited = readTextFile(copy);
        EXPECT_NE(edited.find("\nbind-address = 0.0.0.0\n"), std::string::npos) << edited;
        EXPECT_EQ(edited.find("127.0.0.1"), std::string::npos) << edited;
    }
    // The database and the tills' user, in the server's console.
    EXPECT_EQ(asRootInConsole(blockWith(blocks, "CREATE USER")), 3);
    // The README has two settings blocks, one for the first till and one for the others; the value
    // of the rebuild flag tells them apart.
    const std::string firstSettings = blockWith(blocks, "RebuildDatabase=Y");
    const std::string otherSettings = blockWith(blocks, "RebuildDatabase=N");
    // The newline in front lets settingValue find the key even on the first line of the block.
    const std::string database = settingValue("\n" + firstSettings, "DatabaseName");
    ASSERT_FALSE(database.empty());
    EXPECT_EQ(rows("SELECT DEFAULT_CHARACTER_SET_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME='" +
                   database + "'"),
              std::vector<std::string>{"utf8mb4"});
    // Each till's data folder is made as the README makes it, at the data home of its own.
    const std::string makeFolder = blockWith(blocks, "mkdir");
    // Runs the README's mkdir command word by word, without a shell. The tilde is therefore
    // replaced by hand: the first 14 characters, up to "share", give way to the data home, and
    // substr(14) keeps the slash after them.
    auto makeDataFolder = [&](const TempHome& home) {
        std::istringstream words(makeFolder);
        std::vector<std::string> argv;
        for (std::string word; words >> word;)
            argv.push_back(word.rfind("~/.local/share/", 0) == 0 ? home.dataHome() + word.substr(14) : word);
        // The documented path must be the very folder that the program uses, or the settings
        // written there would not be found.
        ASSERT_EQ(argv.back(), home.dataFolder());
        ASSERT_EQ(0, runProgram(argv, home.path("mkdir.log"))) << readTextFile(home.path("mkdir.log"));
        EXPECT_EQ(TempHome::fileMode(home.dataFolder()), 0700);
    };
    // The documented server address and port are swapped for the test server's; everything else
    // stays as the README has it.
    auto onTestServer = [&](std::string settings) {
        return withValue(withValue(settings, "Server", "127.0.0.1"), "Port", port());
    };

    // The first till builds the tables, and an employee is saved there.
    makeDataFolder(m_home);
    ASSERT_TRUE(TempHome::writeFile(settingsOf(m_home.dataFolder()), onTestServer(firstSettings)));
    {
        WindowTestDriver driver;
        // Agrees to the rebuild. The box appears during the start, so the answer has to be waiting
        // already.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        EXPECT_EQ(0, start(driver, [&](ToviPOSMainFrame& frame) {
                      EXPECT_EQ(frame.loginPanel().statusLabel().getText().str(),
                                L"Rebuilding the database completed successfully");
                      // Saved from inside the running program, not through root, so that the
                      // password is stored in the way this till stores it.
                      EmployeeRecord employee;
                      employee.FirstName = L"Grace";
                      employee.LastName = L"Hopper";
                      employee.UserName = L"grace";
                      employee.Password = L"pw-grace";
                      employee.LocationNumber = L"1";
                      marlString error;
                      EXPECT_EQ(employee.save(error), 1) << error.toUtf8();
                  }));
        ASSERT_EQ(driver.shownPrompts().size(), 1u);
        EXPECT_EQ(driver.shownPrompts()[0].text, kOutdatedPrompt);
    }
    const std::string firstIni = TempHome::readFile(settingsOf(m_home.dataFolder()));
    // The file is read again after the run: the first start turned the flag from Y to N, so a
    // second start would not rebuild.
    EXPECT_NE(firstIni.find("RebuildDatabase=N"), std::string::npos) << firstIni;
    EXPECT_EQ(TempHome::fileMode(settingsOf(m_home.dataFolder())), 0600);
    // The key that the other till needs to accept passwords saved by this one. The two runs below
    // differ in whether they have it.
    const std::string key = settingValue(firstIni, "StoredValueKey");
    ASSERT_EQ(key.size(), 32u) << firstIni;
    EXPECT_EQ(rows("SELECT VersionNo FROM " + database + ".DatabaseVersion"),
              std::vector<std::string>{"2.46"});
    EXPECT_EQ(rows("SELECT UserName FROM " + database + ".Employee"), std::vector<std::string>{"grace"});
    // No local database file appeared, so the tables went to the server alone.
    EXPECT_FALSE(TempHome::fileExists(m_home.dataFolder() + "/ToviSalon.db"));

    // Every other till, with the first till's key, finds them and lets the employee in.
    {
        TempHome other;
        makeDataFolder(other);
        // Starts from the block with the flag at N and puts in the first till's key; withValue
        // also fails the test if the README's block does not list that key.
        ASSERT_TRUE(TempHome::writeFile(settingsOf(other.dataFolder()),
                                        withValue(onTestServer(otherSettings), "StoredValueKey", key)));
        WindowTestDriver driver;
        EXPECT_EQ(0, start(driver, [&](ToviPOSMainFrame& frame) {
                      // An empty status line and, below, no prompts: this till found the tables
                      // and built nothing.
                      EXPECT_EQ(frame.loginPanel().statusLabel().getText().str(), L"");
                      EXPECT_TRUE(logIn(driver, frame, L"grace", L"pw-grace", false));
                  }));
        EXPECT_TRUE(driver.shownPrompts().empty());
        const std::string ini = TempHome::readFile(settingsOf(other.dataFolder()));
        EXPECT_NE(ini.find("RebuildDatabase=N"), std::string::npos) << ini;
        // The start must leave a key it was given unchanged, or this till would stop matching the
        // others.
        EXPECT_EQ(settingValue(ini, "StoredValueKey"), key);
        // Its own remembered user and log, beside the first till's.
        EXPECT_EQ(TempHome::readFile(other.dataFolder() + "/defaultuser.dat"),
                  std::string("g\0r\0a\0c\0e\0", 10));
        EXPECT_TRUE(TempHome::fileExists(other.dataFolder() + "/ToviSalonLog.txt"));
        // Nobody logged in at the first till; its steps just saved an employee, so no user was
        // remembered there.
        EXPECT_FALSE(TempHome::fileExists(m_home.dataFolder() + "/defaultuser.dat"));
    }
    // Without the key the till starts, but no employee's password fits.
    {
        TempHome keyless;
        makeDataFolder(keyless);
        // Cuts the text at the Installation section, which takes the key with it. The connection
        // settings come before that section and remain.
        ASSERT_TRUE(TempHome::writeFile(settingsOf(keyless.dataFolder()),
                                        withoutSection(onTestServer(otherSettings), "Installation")));
        WindowTestDriver driver;
        EXPECT_EQ(0, start(driver, [&](ToviPOSMainFrame& frame) {
                      // The same name and password that worked with the key are refused here.
                      EXPECT_FALSE(logIn(driver, frame, L"grace", L"pw-grace", true));
                  }));
    }
    // Still one version row after three starts, so the later tills did not build the database
    // again.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM " + database + ".DatabaseVersion"), std::vector<std::string>{"1"});

    // Another edition on the same server: a database of its own, which the same user may use alone.
    {
        // Two statements: one makes the database, and the other lets the existing user work in it.
        EXPECT_EQ(asRootInConsole(blockWith(blocks, "CREATE DATABASE restaurant")), 2);
        TempHome restaurant;
        makeDataFolder(restaurant);
        // This edition reads a settings file of its own name. It uses the first till's block, with
        // the flag at Y, since its database has no tables yet.
        ASSERT_TRUE(
            TempHome::writeFile(restaurant.dataFolder() + "/ToviRestaurant.ini",
                                withValue(onTestServer(firstSettings), "DatabaseName", "restaurant")));
        WindowTestDriver driver;
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        EXPECT_EQ(0, start(driver,
                           [&](ToviPOSMainFrame& frame) {
                               EXPECT_EQ(frame.loginPanel().statusLabel().getText().str(),
                                         L"Rebuilding the database completed successfully");
                           },
                           {"--edition", "restaurant"}));
        EXPECT_EQ(rows("SELECT VersionNo FROM restaurant.DatabaseVersion"), std::vector<std::string>{"2.46"});
        // The rebuild of the second database left the first one's version row alone.
        EXPECT_EQ(rows("SELECT COUNT(*) FROM " + database + ".DatabaseVersion"),
                  std::vector<std::string>{"1"});
    }
}

// A database that is not there yet: the start makes it in UTF-8 when the user may, builds its
// tables and only then clears the flag.
TEST_F(SeveralTillsServerTest, ARebuildMakesAMissingDatabaseAndOnlyThenClearsTheFlag) {
    asRoot("CREATE USER 'maker'@'%' IDENTIFIED BY 'pw-maker'");
    // A grant may name a database that does not exist yet. It is what allows this user to create
    // newshop during the start.
    asRoot("GRANT ALL PRIVILEGES ON newshop.* TO 'maker'@'%'");
    // Makes sure the database is really absent, so that finding it later proves the program
    // created it.
    ASSERT_TRUE(
        rows("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME='newshop'").empty());
    ASSERT_TRUE(writeSettings(m_home.dataFolder(), serverSettings("newshop", "maker", "pw-maker", port())));
    WindowTestDriver driver;
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    EXPECT_EQ(0, start(driver, [](ToviPOSMainFrame& frame) {
                  EXPECT_EQ(frame.loginPanel().statusLabel().getText().str(),
                            L"Rebuilding the database completed successfully");
              }));
    ASSERT_EQ(driver.shownPrompts().size(), 1u);
    EXPECT_EQ(driver.shownPrompts()[0].text, kOutdatedPrompt);
    EXPECT_NE(TempHome::readFile(settingsOf(m_home.dataFolder())).find("RebuildDatabase=N"),
              std::string::npos);
    // Read from the server's own catalogue, so it shows the character set the program chose when
    // creating the database.
    EXPECT_EQ(rows("SELECT DEFAULT_CHARACTER_SET_NAME FROM information_schema.SCHEMATA WHERE "
                   "SCHEMA_NAME='newshop'"),
              std::vector<std::string>{"utf8mb4"});
    EXPECT_EQ(rows("SELECT VersionNo FROM newshop.DatabaseVersion"), std::vector<std::string>{"2.46"});
    // Three tables are taken as a sample of the build; the count is 3 when all of them exist.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='newshop' AND "
                   "TABLE_NAME IN ('OrderHeader','Employee','Product')"),
              std::vector<std::string>{"3"});
}

// A rebuild that could not happen says why, names the server and the database, keeps the flag,
// and goes no further; the next start, once the cause is mended, builds it.
TEST_F(SeveralTillsServerTest, ARebuildThatCannotBuildKeepsTheFlagAndSaysWhy) {
    asRoot("CREATE USER 'clerk'@'%' IDENTIFIED BY 'pw-clerk'");
    // The right covers othershop and not clerkshop, so this user can connect but is denied when
    // the start tries to create clerkshop.
    asRoot("GRANT ALL PRIVILEGES ON othershop.* TO 'clerk'@'%'");
    // The order matters: the settings written for the last case, with the real port and the flag
    // at Y, are the ones the successful start after the loop uses.
    const struct {
        const char* name;
        std::string port;
        const wchar_t* reason;
    } cases[] = {
        {"a server that does not answer", std::to_string(deadPort()), L"127.0.0.1"},
        {"a user who may not make it", port(), L"Access denied for user 'clerk'@'%' to database 'clerkshop'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(
            writeSettings(m_home.dataFolder(), serverSettings("clerkshop", "clerk", "pw-clerk", c.port)));
        WindowTestDriver driver;
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        // Called directly and not through start, because no main frame comes up to run steps on;
        // the exit code is 1.
        EXPECT_EQ(1, runToviPos());
        ASSERT_EQ(driver.shownPrompts().size(), 1u);
        const auto& box = driver.shownPrompts()[0];
        EXPECT_EQ(box.caption, L"Rebuild Database");
        // rfind with position 0 looks at the beginning of the text alone, so the message must
        // start with these words.
        EXPECT_EQ(box.text.rfind(L"The database clerkshop on the server 127.0.0.1 could not be built: ", 0),
                  0u)
            << marlString(box.text).toUtf8();
        EXPECT_NE(box.text.find(c.reason), std::wstring::npos) << marlString(box.text).toUtf8();
        EXPECT_NE(box.text.find(L"\nRebuildDatabase stays Y in the settings file " +
                                marlString::fromUtf8(settingsOf(m_home.dataFolder())).str() +
                                L", so the next start tries again."),
                  std::wstring::npos)
            << marlString(box.text).toUtf8();
        // The message names the server and the database but must not show the password from the
        // settings.
        EXPECT_EQ(box.text.find(L"pw-clerk"), std::wstring::npos);
        // That the database is missing is expected here; the message should give the cause that
        // kept it from being made.
        EXPECT_EQ(box.text.find(L"Unknown database"), std::wstring::npos);
        EXPECT_TRUE(driver.windows().empty());
        EXPECT_NE(TempHome::readFile(settingsOf(m_home.dataFolder())).find("RebuildDatabase=Y"),
                  std::string::npos);
        // The failed start left no half-made database behind.
        EXPECT_TRUE(rows("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME='clerkshop'")
                        .empty());
    }
    // The user given the right, the flag left on makes the next start build it.
    asRoot("GRANT ALL PRIVILEGES ON clerkshop.* TO 'clerk'@'%'");
    // The settings file is not written again. The flag that the failed start kept is what triggers
    // this rebuild.
    WindowTestDriver driver;
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    // No steps are needed: reaching the main frame and closing it is enough for an exit code of 0.
    EXPECT_EQ(0, start(driver, [](ToviPOSMainFrame&) {}));
    EXPECT_NE(TempHome::readFile(settingsOf(m_home.dataFolder())).find("RebuildDatabase=N"),
              std::string::npos);
    EXPECT_EQ(rows("SELECT VersionNo FROM clerkshop.DatabaseVersion"), std::vector<std::string>{"2.46"});
}

} // namespace
