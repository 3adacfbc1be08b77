// Opens the quote screen over a dashboard for a new quote; set by the library that owns quotes.
#pragma once
#include <functional>

#include "marlString.h"

class marlComponent;
using QuoteDialogOpener = std::function<void(marlComponent& parent)>;

inline QuoteDialogOpener& quoteDialogHookSlot() {
    static QuoteDialogOpener hook;
    return hook;
}
inline void setQuoteDialogHook(QuoteDialogOpener hook) {
    quoteDialogHookSlot() = std::move(hook);
}
// Empty while no library set it: the command is not offered.
inline const QuoteDialogOpener& getQuoteDialogHook() {
    return quoteDialogHookSlot();
}
