// The card step of taking a payment: authorise the amount through the application's gateway
// helper, and void an authorisation that is not kept, so no hold stays on the card.
#pragma once

class marlComponent;
class OrderPaymentEntry;

// Authorises the payment's amount on its card (the reference number) and expiration date. On
// approval fills the gateway fields and answers 1. Otherwise answers 0 with the payment as it
// was: the reply's reason, when there is one, is shown over the owner titled "Payment
// Processing Error", and an authorisation held for review is voided first.
int authorizeCardPayment(marlComponent* owner, OrderPaymentEntry& payment);

// Voids the authorisation of a payment that its opener drops; 1 when there was nothing to void
// or the gateway answered.
int releaseCardAuthorization(const OrderPaymentEntry& payment);

// The same, for the screens that take payments: a void the gateway refuses shows its reason over
// the owner. 1 when nothing was to void or the void was approved.
int voidCardAuthorization(marlComponent* owner, const OrderPaymentEntry& payment);
// The payment holds an authorisation that a void would release.
bool holdsCardAuthorization(const OrderPaymentEntry& payment);
