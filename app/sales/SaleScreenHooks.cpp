/*
 * Holds the two callbacks in function-local statics, created on first use, so a setter works even
 * during start-up. Setting replaces the earlier callback, and the getters return references to the
 * stored ones.
 */
#include "SaleScreenHooks.h"

namespace {

GiftCertificateSaleHook& giftCertificateHook() {
    static GiftCertificateSaleHook hook;
    return hook;
}

ModifierSelectionHook& modifierHook() {
    static ModifierSelectionHook hook;
    return hook;
}

} // namespace

void setGiftCertificateSaleHook(GiftCertificateSaleHook hook) {
    giftCertificateHook() = std::move(hook);
}

const GiftCertificateSaleHook& getGiftCertificateSaleHook() {
    return giftCertificateHook();
}

void setModifierSelectionHook(ModifierSelectionHook hook) {
    modifierHook() = std::move(hook);
}

const ModifierSelectionHook& getModifierSelectionHook() {
    return modifierHook();
}
