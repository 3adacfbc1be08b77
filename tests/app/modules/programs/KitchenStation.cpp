// One kitchen station for the side-by-side station tests: the board over a SQLite file, headless,
// pressing lines by key once a start file appears so that two stations press at the same time.
// Usage: kitchen_station <database> <start file> <line key>:<presses>...
// Reloads the board every few presses, as the timer would. Ends with "presses failed: <n>" on
// stdout; what went wrong goes to stderr (exit 2 when a press failed, 1 when it could not start).
#include "App_KitchenMonitor.h"
#include "DatabaseKinds.h"
#include "HeadlessWindowing.h"
#include "StationProgram.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlDatabase.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

marlFulfillmentLine* findLine(App_KitchenMonitor& monitor, const marlString& key,
                              marlFulfillmentItem*& card) {
    for (int i = 0; i < monitor.queue.getItemCount(); ++i) {
        card = const_cast<marlFulfillmentItem*>(monitor.queue.cardAt(i));
        for (marlFulfillmentLine& line : card->lines)
            if (!line.isSubLine && line.id.equalsIgnoreCase(key))
                return &line;
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4)
        return cannotStart("usage: kitchen_station <database> <start file> <line key>:<presses>...");
    std::string error;
    if (!platform::startWindowing(platform::BackendKind::Headless, std::string(), error))
        return cannotStart(error.c_str());
    platform::headless::setFailureHandler([](const std::string& text) {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::exit(2);
    });
    marlDatabase database;
    database.setDatabaseType(kDatabaseKindSqlite);
    if (database.open(marlString::fromUtf8(argv[1])) != 1)
        return cannotStart("the database does not open");
    database.setLocationId(L"1");
    marlApplication::getInstance().setDatabase(&database, nullptr);
    int failed = 0;
    {
        App_KitchenMonitor monitor;
        if (!waitForFile(argv[2]))
            return cannotStart("no start file");
        int presses = 0;
        for (int a = 3; a < argc; ++a) {
            const std::string job = argv[a];
            const size_t colon = job.find(':');
            const marlString key = marlString::fromUtf8(job.substr(0, colon));
            const int count = std::atoi(job.c_str() + colon + 1);
            for (int i = 0; i < count; ++i) {
                if (++presses % 4 == 0)
                    monitor.reloadQueue();
                marlFulfillmentItem* card = nullptr;
                marlFulfillmentLine* line = findLine(monitor, key, card);
                if (!line) {
                    monitor.reloadQueue();
                    line = findLine(monitor, key, card);
                }
                if (!line)
                    break; // complete: nothing left to press
                // As the queue does: the shown count lowered, then the press offered.
                --line->remaining;
                platform::headless::answerNextMessageBox(platform::MessageBoxAnswer::Yes);
                if (monitor.queueItemActivated(0, *card, *line, line->text, line->remaining,
                                               line->remaining < 1) != 1) {
                    std::fprintf(stderr, "press %d on %s failed\n", i, job.c_str());
                    ++failed;
                }
            }
        }
        monitor.stopRefreshing();
    }
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
    std::printf("presses failed: %d\n", failed);
    std::fflush(stdout);
    return failed ? 2 : 0;
}
