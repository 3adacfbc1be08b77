// The restaurant's floor of tables, hosted by its dashboard; made by the library that owns the
// seating. Without it the floor's place stays empty.
#pragma once
#include <functional>
#include <memory>

class marlTablePanel;

class TableSelector {
public:
    virtual ~TableSelector() = default;
    virtual marlTablePanel& component() = 0;
    virtual void reloadTables() = 0;
};

using TableSelectorFactory = std::function<std::unique_ptr<TableSelector>()>;

inline TableSelectorFactory& tableSelectorHookSlot() {
    static TableSelectorFactory hook;
    return hook;
}
inline void setTableSelectorHook(TableSelectorFactory hook) {
    tableSelectorHookSlot() = std::move(hook);
}
inline const TableSelectorFactory& getTableSelectorHook() {
    return tableSelectorHookSlot();
}
