// A test installation with the gas-station tables, its log and journal fixtures.
#pragma once

#include <string>

#include "RecordTestDatabase.h"

class GasDatabaseTest : public RecordDatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The bytes of a fixture journal of tests/app/gas/fixtures.
    static std::string fixture(const std::string& name);
    std::string logText() const;
    // The rows of a table, ordered by NativeID, these columns as text.
    std::vector<std::vector<std::string>> rows(const std::string& table, const std::string& columns) const;
    int countAll() const;
    // Adds an active fuel type; its marluid.
    std::string addFuelType(const wchar_t* name, const wchar_t* grade);
};

std::string replaceFirst(std::string text, const std::string& what, const std::string& with);
