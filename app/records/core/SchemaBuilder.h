// Builds the whole schema, or brings an older database up to date, and gives a new store
// location its first restaurant floor.
#pragma once

class IDatabase;

// Runs every table definition on the given database (one transaction on a SQLite file; a
// failing definition does not stop the next), then seeds the floor of the current location
// through the application's database when it has no active item. 0 when the transaction could
// not begin or commit, or a table is missing afterwards (the reason is logged); else 1.
int createAllTables(IDatabase* database);
