// Mail and text messages to customers live in the set-up library above the shell; it hands the
// shell these at start-up. While they are not set, the commands that need them are not offered.
#pragma once
#include "marlString.h"

#include <functional>

class marlEmail;

struct CustomerMessaging {
    // Puts the stored mail account into the mailer; false when the account cannot be read.
    std::function<bool(marlEmail& mailer)> prepareMailer;
    // A text message to the customer's phone; false, with the reason, when it did not go out.
    std::function<bool(const marlString& customerId, const marlString& message, marlString& error)> sendSms;
    // 1 when the message went to the customer's stored address.
    std::function<int(marlEmail& mailer, const marlString& customerId, const marlString& subject,
                      const marlString& body)>
        emailCustomer;

    bool isSet() const { return prepareMailer && sendSms && emailCustomer; }
};

void setCustomerMessaging(CustomerMessaging messaging);
const CustomerMessaging& getCustomerMessaging();
