// One transaction around a save that writes more than one statement: begun when made, rolled back
// when it goes uncommitted, so a save that fails half-way leaves the database as it was.
//
// Transactions join: the first one made on a database object begins; one made while it lives
// joins it (no BEGIN of its own, and its commit only marks its part done). A joined one that ends
// uncommitted marks the whole failed, so the outermost commit rolls everything back and returns 0.
// A screen can therefore hold several saves, each with its own transaction, in one.
#pragma once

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

private:
    IDatabase* m_database = nullptr;
    RecordTransaction* m_outer = nullptr;
    bool m_active = false;
    bool m_failed = false; // outermost only: a joined part ended uncommitted
};
