// The older names of the shell's quoteDialog slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setQuoteDialogHook(QuoteDialogOpener value) {
    shellSlots().quoteDialog.set(std::move(value));
}
inline const QuoteDialogOpener& getQuoteDialogHook() {
    return shellSlots().quoteDialog.get();
}
