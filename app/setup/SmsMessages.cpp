/*
 * Turns a customer's key into a mail address and sends to it. SendSms builds the gateway address
 * from the customer and carrier records, strips the number's punctuation, checks the result and
 * only then loads the mail profile and sends. emailCustomer reads the stored e-mail address
 * instead and uses a mailer that the caller has already prepared. SendSms reports failures through
 * its error argument, while emailCustomer returns 0 for each kind of failure.
 */
#include "SmsMessages.h"

#include "CustomerRecord.h"
#include "EmailSettings.h"
#include "IDatabase.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "SMSCarrierRecord.h"
#include "marlApplication.h"
#include "marlEmail.h"
#include "marlFrame.h"
#include "marlMessageBox.h"

#include <cwctype>

namespace {

// Checks the labels between dots: 1 to 63 ASCII letters, digits or hyphens, with no hyphen at
// either end, and at most 253 characters in all, as DNS has it. A single label without a dot
// passes.
bool isHostName(const std::wstring& host) {
    if (host.empty() || host.size() > 253)
        return false;
    size_t start = 0;
    // The test is <= so that an empty last label is seen: for "ab." start becomes 3, equal to the
    // size, the label length is 0 and the name is refused.
    while (start <= host.size()) {
        size_t end = host.find(L'.', start);
        if (end == std::wstring::npos)
            end = host.size();
        const size_t length = end - start;
        if (length == 0 || length > 63 || host[start] == L'-' || host[end - 1] == L'-')
            return false;
        for (size_t i = start; i < end; ++i) {
            const wchar_t c = host[i];
            // The limit of 128 comes first because iswalnum may accept letters beyond ASCII,
            // depending on the locale.
            if (!(c < 128 && (std::iswalnum(c) || c == L'-')))
                return false;
        }
        start = end + 1;
    }
    return true;
}

marlComponent* mainWindow() {
    return marlApplication::getInstance().getMainFrame();
}

} // namespace

bool isAcceptedSmsAddress(const marlString& address) {
    const std::wstring& text = address.str();
    const size_t at = text.find(L'@');
    // Refuses a missing "@", a second one, and an "@" in first place, which is what a customer
    // without a number and a carrier without a prefix give.
    if (at == std::wstring::npos || at == 0 || text.find(L'@', at + 1) != std::wstring::npos)
        return false;
    for (size_t i = 0; i < at; ++i)
        if (text[i] < L'0' || text[i] > L'9')
            return false;
    return isHostName(text.substr(at + 1));
}

marlString BuildSmsAddress(const marlString& customerId, marlString& error) {
    CustomerRecord customer;
    if (!customer.loadByUid(customerId)) {
        error = L"Error retrieving the record of the customer with id = " + customerId;
        return marlString();
    }
    if (customer.SMSCarrierID.isEmpty()) {
        error = L"There is no carrier setup for the selected customer";
        return marlString();
    }
    SMSCarrierRecord carrier;
    if (!carrier.loadByUid(customer.SMSCarrierID)) {
        error = L"Error loading the record of the SMS carrier with ID = " + customer.SMSCarrierID;
        return marlString();
    }
    if (carrier.EmailDomain.isEmpty()) {
        error = L"The domain name for the SMS Carrier [" + carrier.CarrierName +
                L"] is not specified in the setup";
        return marlString();
    }
    // The prefix goes before the "@" too, so SendSms accepts it only when it is made of digits
    // once blanks and punctuation are removed.
    return carrier.Prefix + customer.SMSNumber + L"@" + carrier.EmailDomain;
}

// For example "1 (23) 4-5@host" becomes "12345@host". Other characters are kept, so that
// isAcceptedSmsAddress can refuse them rather than have the number silently changed. Text without
// an "@" comes back as it is.
marlString smsRecipient(const marlString& address) {
    const std::wstring& text = address.str();
    const size_t at = text.find(L'@');
    if (at == std::wstring::npos)
        return address;
    std::wstring number;
    for (size_t i = 0; i < at; ++i) {
        const wchar_t c = text[i];
        if (c != L' ' && c != L'\t' && c != L'-' && c != L'.' && c != L'(' && c != L')')
            number += c;
    }
    return marlString(number + text.substr(at));
}

bool SendSms(const marlString& customerId, const marlString& message, marlString& error) {
    const marlString built = BuildSmsAddress(customerId, error);
    // BuildSmsAddress has already put the reason in error.
    if (built.isEmpty())
        return false;
    // Anything else typed with the number would reach the server's recipient line.
    const marlString address = smsRecipient(built);
    if (!isAcceptedSmsAddress(address)) {
        error = L"The SMS address " + built + L" holds characters other than the digits of the number";
        return false;
    }
    EmailProfile profile;
    if (!LoadEmailSettings(profile)) {
        error = L"Error retrieving the email profile";
        return false;
    }
    marlEmail mailer;
    applyEmailProfile(profile, mailer);
    if (!mailer.send(address, marlString(), message)) {
        error = mailer.getErrorText();
        showErrorMessage(mainWindow(), error, L"Error sending the sms message");
        return false;
    }
    // The server took it; nothing tells whether the carrier's gateway delivered it.
    showInformationMessage(mainWindow(), L"Message Sent", L"Message Sent");
    return true;
}

int emailCustomer(marlEmail& mailer, const marlString& customerId, const marlString& subject,
                  const marlString& body, int) {
    marlString address;
    {
        // The inner block ends the handle's life before the mail goes out, so the recordset is not
        // held for the length of the send.
        RecordsetHandle recordset(RecordStore::database());
        if (!recordset.isValid())
            return 0;
        IDatabase* db = recordset.database();
        // The filter has to be in place before RecordsetOpen, which then finds the row of this one
        // customer.
        db->RecordsetAddFilterColumn(recordset.id(), marlString(L"marluid"), marlString(L"="), customerId, 0,
                                     0);
        if (!db->RecordsetOpen(recordset.id(), CustomerRecord::tableName(), marlString(), 1) ||
            !db->RecordsetMoveFirst(recordset.id()))
            return 0;
        db->RecordsetGetColumnValue(recordset.id(), marlString(L"Email"), address);
    }
    if (address.isEmpty() || !address.contains(L"@", true))
        return 0;
    return mailer.send(address, subject, body) ? 1 : 0;
}
