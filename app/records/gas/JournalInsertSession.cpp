/*
 * Answers from memory whether an event is already stored, for the journal saves made while a
 * session lives. The constructor makes the session current and the destructor puts the previous
 * one back, so sessions must end in reverse order of their start. The first look-up for a table,
 * key columns and day reads that day's keys into a set; later look-ups use the set, and
 * rememberKey adds each new insert to it.
 */
#include "JournalInsertSession.h"

#include <utility>

#include "IDatabase.h"
#include "ReadOnlyCursor.h"
#include "SqlParameters.h"
#include "marlDatabase.h"
#include "marlSqlText.h"

namespace {

// One pointer for the whole process, not one per thread.
JournalInsertSession*& currentSession() {
    static JournalInsertSession* session = nullptr;
    return session;
}

// As marlString::toUpper folds: the ASCII letters only.
wchar_t foldUpper(wchar_t c) {
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

// The length in front keeps value borders apart: "AB","C" becomes 2AB1C, while "A","BC" becomes
// 1A2BC.
void appendKeyValue(std::wstring& tuple, const wchar_t* text, size_t length) {
    tuple += static_cast<wchar_t>(length);
    for (size_t i = 0; i < length; ++i)
        tuple += foldUpper(text[i]);
}

// A value counts up to its first NUL, as its copies do.
void makeTuple(std::wstring& tuple, const std::vector<ColumnValuePair>& keys) {
    tuple.clear();
    for (const ColumnValuePair& key : keys) {
        const std::wstring& value = key.value.str();
        const size_t nul = value.find(L'\0');
        appendKeyValue(tuple, value.data(), nul == std::wstring::npos ? value.size() : nul);
    }
}

} // namespace

JournalInsertSession::JournalInsertSession(IDatabase* database)
    : m_database(database), m_outer(currentSession()) {
    currentSession() = this;
}

JournalInsertSession::~JournalInsertSession() {
    currentSession() = m_outer;
}

JournalInsertSession* JournalInsertSession::of(IDatabase* database) {
    JournalInsertSession* session = currentSession();
    // Only the innermost session is compared; an outer one for the same database is not found
    // while another database's session is current.
    return session != nullptr && session->m_database == database ? session : nullptr;
}

JournalInsertSession::KeySet* JournalInsertSession::knownKeys(const marlString& table,
                                                              const std::vector<ColumnValuePair>& keys) {
    // Builds a map key such as "TenderInfo|EventDate|EventTime|20240131", with every key column
    // named before the day. It stays in m_probe after the return, and findKey stores a newly read
    // set under it.
    m_probe.assign(table.str());
    for (const ColumnValuePair& key : keys) {
        m_probe += L'|';
        m_probe += key.name.str();
    }
    m_probe += L'|';
    m_probe += keys.front().value.str();
    const auto known = m_knownKeys.find(m_probe);
    return known == m_knownKeys.end() ? nullptr : &known->second;
}

int JournalInsertSession::findKey(marlDatabase& database, const marlString& table,
                                  const std::vector<ColumnValuePair>& keys) {
    if (keys.empty() || !keys.front().name.equalsIgnoreCaseChars(L"EventDate"))
        return -1;
    KeySet* known = knownKeys(table, keys);
    if (known == nullptr) {
        KeySet stored;
        // A failed read is not kept, so the caller falls back to its own query and the next
        // look-up tries the read again.
        if (!readStoredKeys(database, table, keys, stored))
            return -1;
        known = &m_knownKeys.emplace(m_probe, std::move(stored)).first->second;
    }
    makeTuple(m_tuple, keys);
    return known->count(m_tuple) != 0 ? 1 : 0;
}

void JournalInsertSession::rememberKey(const marlString& table, const std::vector<ColumnValuePair>& keys) {
    if (keys.empty())
        return;
    // For a day not read yet there is nothing to add to: its later read finds the row in the
    // table.
    if (KeySet* known = knownKeys(table, keys)) {
        makeTuple(m_tuple, keys);
        known->insert(m_tuple);
    }
}

// Each value comes back between two dots, so the reader's trimming cannot change it and a NULL
// (which no look-up matches) is told from an empty text.
bool JournalInsertSession::readStoredKeys(marlDatabase& database, const marlString& table,
                                          const std::vector<ColumnValuePair>& keys, KeySet& out) {
    marlString sql = L"SELECT ";
    for (size_t i = 0; i < keys.size(); ++i)
        sql += marlString(i == 0 ? L"" : L", ") + L"'.' || UPPER(" + keys[i].name + L") || '.'";
    sql += L" FROM " + table + L" WHERE EventDate=? AND " +
           sqlCaseFreeEquals(marlString(L"locationid"), marlString(L"?"), database.getSqlDialect()) +
           L" AND " + sqlActiveRow();
    SqlParameters parameters;
    parameters.addText(keys.front().value);
    parameters.addText(database.getLocationId());
    ReadOnlyCursor cursor;
    if (!database.runQuery(cursor, sql, parameters))
        return false;
    std::vector<marlString> values;
    std::wstring tuple;
    while (cursor.moveNext()) {
        cursor.readRowInto(values);
        tuple.clear();
        bool complete = values.size() == keys.size();
        for (size_t i = 0; i < values.size() && complete; ++i) {
            const std::wstring& text = values[i].str();
            // An empty text arrives as ".." and passes with length 0; a NULL has no dots, so its
            // whole row is left out. ".AB." yields the two characters from position 1.
            complete = text.size() >= 2;
            if (complete)
                appendKeyValue(tuple, text.data() + 1, text.size() - 2);
        }
        if (complete)
            out.insert(tuple);
    }
    // A read that broke off would leave a partial set, and events missing from it would be
    // inserted a second time.
    return !cursor.hasFailed();
}
