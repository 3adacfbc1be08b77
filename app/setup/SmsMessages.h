// Text messages to customers, sent as e-mail to their carrier's e-mail-to-SMS gateway, and
// e-mail to a customer's stored address.
#pragma once

#include "marlString.h"

class marlEmail;

// Prefix, SMS number, "@" and the carrier's domain; empty, with the reason in error, when the
// customer or the carrier is missing.
marlString BuildSmsAddress(const marlString& customerId, marlString& error);
// True when the mail server took the message. Boxes over the main window tell the send's outcome;
// nothing is shown when it stops before sending (the reason is in error).
bool SendSms(const marlString& customerId, const marlString& message, marlString& error);
// 1 when sent to the customer's stored address, which must hold an "@"; nothing is shown.
int emailCustomer(marlEmail& mailer, const marlString& customerId, const marlString& subject,
                  const marlString& body, int unused = 0);
// The address with the blanks, '-', '.', '(' and ')' of a typed number left out before the "@".
marlString smsRecipient(const marlString& address);
// Only digits before the "@" and a host name after it: nothing else reaches the mail server's
// recipient line.
bool isAcceptedSmsAddress(const marlString& address);
