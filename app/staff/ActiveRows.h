// Reading the active rows of a table through the data layer's recordset, for the staff screens'
// lists: each row is handed to the visitor; a recordset that cannot be read gives no rows.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "marlString.h"

class IDatabase;

// Without an order column the most recently written row comes first.
void forEachActiveRow(const wchar_t* table, const std::vector<std::pair<const wchar_t*, marlString>>& equal,
                      const std::function<void(IDatabase& db, uint32_t id)>& visit,
                      const marlString& orderBy = marlString());
marlString columnText(IDatabase& db, uint32_t id, const wchar_t* column);
