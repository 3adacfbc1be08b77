#include "RecordTransaction.h"

#include <algorithm>
#include <map>
#include <random>
#include <thread>

#include "DatabaseKinds.h"
#include "IDatabase.h"
#include "marlDatabase.h"

namespace {

// The outermost live transaction of each database object. Everything runs on the user-interface
// thread, so a plain map serves.
std::map<IDatabase*, RecordTransaction*>& outermostTransactions() {
    static std::map<IDatabase*, RecordTransaction*> open;
    return open;
}

} // namespace

RecordTransaction::RecordTransaction(IDatabase* database) : m_database(database) {
    if (m_database == nullptr)
        return;
    auto& open = outermostTransactions();
    const auto found = open.find(m_database);
    if (found != open.end()) {
        m_outer = found->second;
        m_active = !m_outer->m_failed;
        return;
    }
    m_active = m_database->beginTransaction() != 0;
    if (m_active)
        open[m_database] = this;
}

RecordTransaction::~RecordTransaction() {
    if (!m_active)
        return;
    if (m_outer != nullptr) {
        m_outer->m_failed = true;
        return;
    }
    outermostTransactions().erase(m_database);
    m_database->rollbackTransaction();
}

int RecordTransaction::commit() {
    if (!m_active)
        return 0;
    m_active = false;
    if (m_outer != nullptr)
        return m_outer->m_failed ? 0 : 1;
    outermostTransactions().erase(m_database);
    if (m_failed) {
        m_database->rollbackTransaction();
        return 0;
    }
    if (m_database->commitTransaction())
        return 1;
    // The SQLite object rolls a failed commit back itself; a server connection may not.
    if (m_database->getDatabaseType() != kDatabaseKindSqlite)
        m_database->rollbackTransaction();
    return 0;
}

bool RecordTransaction::mayRunAgain(IDatabase* database) {
    auto* db = dynamic_cast<marlDatabase*>(database);
    // A SQLite station has waited out the busy timeout already.
    return db != nullptr && db->getDatabaseType() != kDatabaseKindSqlite &&
           db->lastFailureWasLockConflict() && outermostTransactions().count(database) == 0;
}

bool LockConflictRetry::pauseBeforeAttempt(int n) const {
    if (n > kAttempts)
        return false;
    // Up to 20 ms before the second attempt, doubling to at most 320 ms.
    const int ceiling = 20 << std::min(n - 2, 4);
    // Drawn afresh each time: stations forked from one process share any kept generator's state.
    const unsigned drawn = std::random_device{}();
    const auto pause =
        std::chrono::milliseconds(1 + static_cast<int>(drawn % static_cast<unsigned>(ceiling)));
    if (std::chrono::steady_clock::now() + pause - m_start >= kBudget)
        return false;
    std::this_thread::sleep_for(pause);
    return true;
}
