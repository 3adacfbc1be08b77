#include "ExpensesHistoryHook.h"

namespace {

ExpensesHistoryFunction& hook() {
    static ExpensesHistoryFunction open;
    return open;
}

} // namespace

void setExpensesHistoryHook(ExpensesHistoryFunction open) {
    hook() = std::move(open);
}

const ExpensesHistoryFunction& getExpensesHistoryHook() {
    return hook();
}
