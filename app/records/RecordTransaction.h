// One transaction around a save that writes more than one statement: begun when made, rolled back
// when it goes uncommitted, so a save that fails half-way leaves the database as it was.
#pragma once

class IDatabase;

class RecordTransaction {
public:
    explicit RecordTransaction(IDatabase* database);
    ~RecordTransaction();

    RecordTransaction(const RecordTransaction&) = delete;
    RecordTransaction& operator=(const RecordTransaction&) = delete;

    // False when the database would not begin one; nothing may be written then.
    bool isActive() const { return m_active; }
    // 1 when the work is stored; after a failed commit the work is rolled back.
    int commit();

private:
    IDatabase* m_database = nullptr;
    bool m_active = false;
};
