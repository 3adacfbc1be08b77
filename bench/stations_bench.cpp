// Four stations of one shop each saving 1,000 sales of the same products through the order save,
// and eight each saving 500, every station a process with its own connection to one SQLite file
// (and, when a MariaDB server can be started, to one server database), against one station alone.
// SQLite lets one writer in at a time, so the stations together can at best keep the pace of one;
// a server lets them write side by side, each waiting only for the rows another holds.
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

// Stations and sales per station of each run, the same sales in all.
struct StationsRun {
    int stations;
    int sales;
    const char* name; // the figures' prefix after the database's
};
constexpr StationsRun kRuns[] = {{4, 1000, "stations_"}, {8, 500, "stations8_"}, {16, 250, "stations16_"}};
constexpr int kAllSales = 4000;
// The test run's small size: a fiftieth of the sales.
int sized(int sales) {
    return benchIsSmall() ? std::max(sales / 50, 2) : sales;
}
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
    // One station alone saves thousands of sales: far longer than a test's station may take.
    const std::vector<StationResult> results =
        runStations(stations, sales, folder, open, shop, std::chrono::hours(1));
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

// The runs of one station and of several, each list in the order run.
void report(const std::string& prefix, const StationsRun& run, const std::vector<RunFigures>& ones,
            const std::vector<RunFigures>& fours) {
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
    const std::string figure = prefix + run.name;
    const char* name = figure.c_str();
    std::printf("%s: sales saved by %d stations: %d of %d\n", name, run.stations, saved, attempted);
    if (!firstError.empty())
        std::printf("%s: first refusal: %s\n", name, firstError.c_str());
    std::printf("%s: one station sales per second: %.1f\n", name, rateOne);
    std::printf("%s: %d stations sales per second: %.1f\n", name, run.stations, rateFour);
    std::printf("%ssaved_ratio: %.4f\n", name, attempted > 0 ? static_cast<double>(saved) / attempted : 0.0);
    std::printf("%sthroughput_ratio: %.2f\n", name, rateOne > 0 ? rateFour / rateOne : 0.0);
    std::printf("%smean_save_ms: %.2f\n", name, mean);
    std::printf("%sp99_save_ms: %.2f\n", name, p99);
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

    // One station alone saves as many sales as the stations together, so that both paces are
    // taken over as long a stretch of a machine that is busy with other work; the runs take turns
    // and each keeps its best pace.
    std::vector<RunFigures> ones;
    std::vector<std::vector<RunFigures>> many(std::size(kRuns));
    for (int round = 0; round < kRounds; ++round) {
        const std::string name = folder.path + "/round" + std::to_string(round);
        ones.push_back(runShop(1, sized(kAllSales), folder.path, sqliteOpener(name + "-one.db")));
        for (size_t r = 0; r < std::size(kRuns); ++r)
            many[r].push_back(runShop(kRuns[r].stations, sized(kRuns[r].sales), folder.path,
                                      sqliteOpener(name + "-" + std::to_string(r) + ".db")));
    }
    for (size_t r = 0; r < std::size(kRuns); ++r)
        report("", kRuns[r], ones, many[r]);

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
    const RunFigures serverOne = runShop(1, sized(kAllSales), folder.path, toServer);
    for (const StationsRun& run : kRuns) {
        emptyDatabase();
        const RunFigures serverMany = runShop(run.stations, sized(run.sales), folder.path, toServer);
        report("mariadb_", run, {serverOne}, {serverMany});
    }
    return 0;
}
