// Sends one e-mail at a time: over SMTP, or through the desktop's mail program.
#pragma once

#include <vector>

#include "marlString.h"

class marlEmail {
public:
    marlEmail();
    virtual ~marlEmail();

    void setSmtpAccount(int useMailClient, int useTls, const marlString& fromAddress,
                        const marlString& smtpHost, const marlString& smtpPort, const marlString& userName,
                        const marlString& password, const marlString& mapiProfile);
    // Only the first attachment is sent, by either road.
    bool addAttachment(const marlString& path);

    // SMTP failures leave their text in getErrorText(); mail-program failures are shown in a box.
    bool send(const marlString& recipient, const marlString& subject, const marlString& body);
    // The mail program shows its compose window; true when it took the message.
    bool sendMapi(const std::vector<marlString>& recipients, const marlString& subject,
                  const marlString& body);

    const marlString& getErrorText() const { return m_errorText; }
    int getSmtpMode() const { return m_smtpMode; }
    int getUseTls() const { return m_useTls; }
    const marlString& getSmtpPort() const { return m_smtpPort; }

private:
    marlString m_errorText;
    int m_smtpMode = 1;
    int m_useTls = 0;
    marlString m_mapiProfile;
    marlString m_fromAddress;
    marlString m_smtpHost;
    marlString m_smtpPort{L"25"};
    marlString m_userName;
    marlString m_password;
    std::vector<marlString> m_attachments;
};

// True when the server took the message; otherwise errorText says why. With TLS the login
// goes over STARTTLS, or over SMTPS on port 465; without TLS no login is ever sent. The
// installation setting "SmtpCaFile" names extra trusted certificates.
bool sendSmtpMail(marlString& errorText, int useTls, const marlString& fromAddress,
                  const marlString& smtpHost, const marlString& smtpPort, const marlString& userName,
                  const marlString& password, const marlString& recipient, const marlString& copyRecipient,
                  const marlString& blindCopyRecipient, const marlString& subject, const marlString& body,
                  const marlString& attachmentPath);
bool sendSmtpMailTo(marlString& errorText, int useTls, const marlString& fromAddress,
                    const marlString& smtpHost, const marlString& smtpPort, const marlString& userName,
                    const marlString& password, const marlString& recipient, const marlString& subject,
                    const marlString& body, const marlString& attachmentPath);
