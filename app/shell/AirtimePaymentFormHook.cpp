/*
 * Holds one AirtimePaymentForm in a function-local static, made at first use, which the setter
 * replaces.
 */
#include "AirtimePaymentFormHook.h"

namespace {
AirtimePaymentForm& form() {
    static AirtimePaymentForm value;
    return value;
}
} // namespace

void setAirtimePaymentForm(AirtimePaymentForm value) {
    form() = std::move(value);
}

const AirtimePaymentForm& getAirtimePaymentForm() {
    return form();
}
