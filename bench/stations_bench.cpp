// Four stations of one shop each saving 1,000 sales of the same products through the order save,
// every station a process with its own connection to one SQLite file (and, when a MariaDB server
// can be started, to one server database), against one station alone. SQLite lets one writer in
// at a time, so four stations together can at best keep the pace of one.
#include "DataTestSupport.h"
#include "DatabaseKinds.h"
#include "SchemaBuilder.h"
#include "StationSales.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlInstallation.h"

#include "BenchSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kStations = benchSize(4, 2);
const int kSales = benchSize(1000, 20);
// The machine may be busy with other work: one and four stations take turns, and each keeps its
// best pace.
const int kRounds = benchSize(3, 1);

using Opener = std::function<std::unique_ptr<marlDatabase>()>;

struct RunFigures {
    int attempted = 0;
    int saved = 0;
    double seconds = 0;
    std::vector<double> millis;
    std::string firstError;
};

// A fresh database through `open`, the schema and the shop, then the stations, each saving
// `sales` sales.
RunFigures runShop(int stations, int sales, const std::string& folder, const Opener& open) {
    RunFigures figures;
    std::unique_ptr<marlDatabase> db = open();
    if (db == nullptr)
        return figures;
    marlApplication::getInstance().setDatabase(db.get(), nullptr);
    createAllTables(db.get());
    const StationShop shop = plantStationShop();
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
    db.reset();

    const auto start = std::chrono::steady_clock::now();
    const std::vector<StationResult> results = runStations(stations, sales, folder, open, shop);
    figures.seconds = secondsSince(start);
    figures.attempted = stations * sales;
    for (const StationResult& result : results) {
        figures.saved += result.saved;
        figures.millis.insert(figures.millis.end(), result.saveMillis.begin(), result.saveMillis.end());
        if (figures.firstError.empty())
            figures.firstError = result.firstError;
    }
    return figures;
}

// The runs of one station and of four, each list in the order run.
void report(const char* prefix, const std::vector<RunFigures>& ones, const std::vector<RunFigures>& fours) {
    int attempted = 0;
    int saved = 0;
    std::string firstError;
    std::vector<double> millis;
    double rateOne = 0;
    double rateFour = 0;
    for (const RunFigures& one : ones)
        rateOne = std::max(rateOne, one.seconds > 0 ? one.saved / one.seconds : 0.0);
    for (const RunFigures& four : fours) {
        rateFour = std::max(rateFour, four.seconds > 0 ? four.saved / four.seconds : 0.0);
        attempted += four.attempted;
        saved += four.saved;
        millis.insert(millis.end(), four.millis.begin(), four.millis.end());
        if (firstError.empty())
            firstError = four.firstError;
    }
    std::sort(millis.begin(), millis.end());
    double mean = 0;
    for (double ms : millis)
        mean += ms;
    mean = millis.empty() ? 0 : mean / static_cast<double>(millis.size());
    const double p99 = millis.empty() ? 0 : millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
    std::printf("%ssales saved by %d stations: %d of %d\n", prefix, kStations, saved, attempted);
    if (!firstError.empty())
        std::printf("%sfirst refusal: %s\n", prefix, firstError.c_str());
    std::printf("%sone station sales per second: %.1f\n", prefix, rateOne);
    std::printf("%s%d stations sales per second: %.1f\n", prefix, kStations, rateFour);
    std::printf("%sstations_saved_ratio: %.4f\n", prefix,
                attempted > 0 ? static_cast<double>(saved) / attempted : 0.0);
    std::printf("%sstations_throughput_ratio: %.2f\n", prefix, rateOne > 0 ? rateFour / rateOne : 0.0);
    std::printf("%sstations_mean_save_ms: %.2f\n", prefix, mean);
    std::printf("%sstations_p99_save_ms: %.2f\n", prefix, p99);
}

Opener sqliteOpener(const std::string& path) {
    return [path] {
        auto db = std::make_unique<marlDatabase>();
        db->setDatabaseType(kDatabaseKindSqlite);
        return db->open(marlString::fromUtf8(path)) == 1 ? std::move(db) : nullptr;
    };
}

Opener serverOpener(const std::string& connectionText) {
    return [connectionText] {
        auto db = std::make_unique<marlDatabase>();
        db->setDatabaseType(kDatabaseKindOdbc);
        return db->open(marlString::fromUtf8(connectionText)) == 1 ? std::move(db) : nullptr;
    };
}

} // namespace

int main() {
    BenchTempFolder folder("tovi-stations-bench");
    if (folder.path.empty())
        return 1;
    marlInstallation::getInstance().setSettingsPath(marlString::fromUtf8(folder.path + "/ToviSalon.ini"));
    marlInstallation::getInstance().ensureDefaults();

    std::vector<RunFigures> ones;
    std::vector<RunFigures> fours;
    for (int round = 0; round < kRounds; ++round) {
        const std::string name = folder.path + "/round" + std::to_string(round);
        // The one station saves as many sales as the four together, so that both paces are
        // taken over as long a stretch of a machine that is busy with other work.
        ones.push_back(runShop(1, kStations * kSales, folder.path, sqliteOpener(name + "-one.db")));
        fours.push_back(runShop(kStations, kSales, folder.path, sqliteOpener(name + "-four.db")));
    }
    report("", ones, fours);

    MariaDbServer server;
    if (!server.start()) {
        std::printf("no MariaDB server at hand: %s\n", server.error().c_str());
        return 0;
    }
    // One round on the server, each run on an empty database.
    const Opener toServer = serverOpener(server.connectionText());
    const auto emptyDatabase = [&toServer] {
        if (auto db = toServer()) {
            db->executeDdl(L"DROP DATABASE tovitest");
            db->executeDdl(L"CREATE DATABASE tovitest");
        }
    };
    // A server lets the stations write side by side; one station's 1,000 sales give its pace.
    const RunFigures serverOne = runShop(1, kSales, folder.path, toServer);
    emptyDatabase();
    const RunFigures serverFour = runShop(kStations, kSales, folder.path, toServer);
    report("mariadb_", {serverOne}, {serverFour});
    return 0;
}
