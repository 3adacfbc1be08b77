// The older names of the shell's airtimePaymentForm slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setAirtimePaymentForm(AirtimePaymentForm value) {
    shellSlots().airtimePaymentForm.set(std::move(value));
}
inline const AirtimePaymentForm& getAirtimePaymentForm() {
    return shellSlots().airtimePaymentForm.get();
}
