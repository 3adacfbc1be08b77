// Record tests on a MariaDB server of the suite's own, over unixODBC: the server started once a
// suite, a connection for planting and reading rows, and the records' database on that server.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "DataTestSupport.h"
#include "DatabaseKinds.h"
#include "HeadlessWindowing.h"
#include "ODBCConnection.h"
#include "RecordTestDatabase.h"
#include "TestProcess.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlInstallation.h"

class MariaDbRecordTest : public RecordDatabaseTest {
protected:
    static void SetUpTestSuite() {
        server = std::make_unique<MariaDbServer>();
        started = server->start();
    }
    static void TearDownTestSuite() { server.reset(); }

    // No server is a failure, never a skip: these are the checks of the records on a server.
    void connectToServer() {
        ASSERT_TRUE(started) << "MariaDB could not be started: " << server->error();
        ASSERT_TRUE(odbc.connect(connectionText()));
    }
    static marlString connectionText() { return marlString::fromUtf8(server->connectionText()); }

    // The records' database on the server; the tables are defined on it before it is installed.
    void openServerDatabase() {
        serverDb = std::make_unique<marlDatabase>();
        serverDb->setDatabaseType(kDatabaseKindOdbc);
        ASSERT_EQ(1, serverDb->open(connectionText()));
    }
    // Made the application's, with a clerk logged in.
    void installServerDatabase() {
        marlApplication::getInstance().setDatabase(serverDb.get(), nullptr);
        marlApplication::getInstance().setLoggedInUser(L"emp-1", L"clerk");
    }
    void closeServerDatabase() {
        marlApplication::getInstance().setLoggedInUser(L"", L"");
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
        serverDb.reset();
    }

    // Runs the stations, each in a process of its own with its own connection to the server as the
    // application's database; the codes the processes ended with, in station order. No connection
    // ends a station with 2, a box nobody expected with 3, after its text on stderr.
    static std::vector<int> runStationsOnServer(int count, const std::function<int(int station)>& station) {
        return testsupport::runInForkedProcesses(count, [&](int number) {
            marlDatabase db;
            db.setDatabaseType(kDatabaseKindOdbc);
            if (db.open(connectionText()) != 1)
                return 2;
            marlApplication::getInstance().setDatabase(&db, nullptr);
            platform::headless::setFailureHandler([](const std::string& text) {
                std::fprintf(stderr, "station: %s\n", text.c_str());
                _exit(3);
            });
            const int code = station(number);
            marlApplication::getInstance().setDatabase(nullptr, nullptr);
            return code;
        });
    }

    // In a station's process: it becomes the till of that name, with a settings file of its own
    // naming it; a later process given the same name is that till started again.
    bool nameStation(const std::string& name) const {
        marlInstallation& installation = marlInstallation::getInstance();
        installation.setSettingsPath(marlString::fromUtf8(m_home.path(name + ".ini")));
        return installation.setValue(L"StationName", marlString::fromUtf8(name)) &&
               installation.getStationName().toUtf8() == name;
    }

    inline static std::unique_ptr<MariaDbServer> server;
    inline static bool started = false;
    ODBCConnection odbc;
    std::unique_ptr<marlDatabase> serverDb;
};
