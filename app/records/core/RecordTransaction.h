// One transaction around a save that writes more than one statement: begun when made, rolled back
// when it goes uncommitted, so a save that fails half-way leaves the database as it was.
//
// Transactions join: the first one made on a database object begins; one made while it lives
// joins it (no BEGIN of its own, and its commit only marks its part done). A joined one that ends
// uncommitted marks the whole failed, so the outermost commit rolls everything back and returns 0.
// A screen can therefore hold several saves, each with its own transaction, in one.
#pragma once

#include <chrono>

class IDatabase;

class RecordTransaction {
public:
    explicit RecordTransaction(IDatabase* database);
    ~RecordTransaction();

    RecordTransaction(const RecordTransaction&) = delete;
    RecordTransaction& operator=(const RecordTransaction&) = delete;

    // False when the database would not begin one, or when the outer one has already failed;
    // nothing may be written then.
    bool isActive() const { return m_active; }
    // True when this one joined an outer transaction on the same database object.
    bool isJoined() const { return m_outer != nullptr; }
    // 1 when the work is stored (joined: when the whole has not failed so far); after a failed
    // outermost commit the work is rolled back.
    int commit();

    // After a failed outermost attempt: true when a server undid it because another station
    // held its rows (a deadlock or a lock wait timeout), so that it may run again from the start.
    // Never inside an outer transaction, which the server has undone with it.
    static bool mayRunAgain(IDatabase* database);

private:
    IDatabase* m_database = nullptr;
    RecordTransaction* m_outer = nullptr;
    bool m_active = false;
    bool m_failed = false; // outermost only: a joined part ended uncommitted
};

// The attempts of a save that the server undid for another station's lock, and the pauses between.
class LockConflictRetry {
public:
    static constexpr int kAttempts = 8;
    static constexpr std::chrono::milliseconds kBudget{5000};

    // False when attempt n would be one too many or past the budget; else waits a random pause
    // that grows with n and returns true.
    bool pauseBeforeAttempt(int n) const;

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// Runs `attempt(n)` (a whole save with its own transaction, 1 when stored; n counts from 1) again
// while the server undoes it for a lock conflict: after a short random pause, so that stations
// that collided do not collide again at once, up to eight attempts within five seconds. The last
// result stands.
template <class Attempt> int runAgainOnLockConflict(IDatabase* database, Attempt attempt) {
    const LockConflictRetry retry;
    int result = 0;
    for (int n = 1;; ++n) {
        result = attempt(n);
        if (result || !RecordTransaction::mayRunAgain(database) || !retry.pauseBeforeAttempt(n + 1))
            break;
    }
    return result;
}
