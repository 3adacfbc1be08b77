#include "marlEmail.h"

#include "MailComposer.h"
#include "SmtpSender.h"
#include "marlApplication.h"
#include "marlInstallation.h"

namespace {

const wchar_t* const kAttachmentFailed = L"Failed to add the attachment to the email:\n";
const wchar_t* const kSendFailed = L"Error sending email, please check your email configuration information "
                                   L"to make sure they are correct:\n";

const wchar_t* mailClientText(platform::ComposeOutcome outcome) {
    switch (outcome) {
    case platform::ComposeOutcome::AttachmentMissing:
        return L"The specified attachment was not found.";
    case platform::ComposeOutcome::AttachmentUnreadable:
        return L"The specified attachment could not be opened.";
    default:
        return L"One or more unspecified errors occurred. Make sure you have properly setup a mail profile "
               L"under "
               L"the Control Panel/Mail";
    }
}

} // namespace

marlEmail::marlEmail() = default;

marlEmail::~marlEmail() = default;

void marlEmail::setSmtpAccount(int useMailClient, int useTls, const marlString& fromAddress,
                               const marlString& smtpHost, const marlString& smtpPort,
                               const marlString& userName, const marlString& password,
                               const marlString& mapiProfile) {
    m_smtpMode = useMailClient == 0 ? 1 : 0;
    m_useTls = useTls;
    m_fromAddress = fromAddress;
    m_smtpHost = smtpHost;
    m_smtpPort = smtpPort;
    m_userName = userName;
    m_password = password;
    m_mapiProfile = mapiProfile;
}

bool marlEmail::addAttachment(const marlString& path) {
    m_attachments.push_back(path);
    return true;
}

bool marlEmail::send(const marlString& recipient, const marlString& subject, const marlString& body) {
    if (m_smtpMode != 1)
        return sendMapi(std::vector<marlString>{recipient}, subject, body);
    const marlString attachment = m_attachments.empty() ? marlString() : m_attachments.front();
    marlString error;
    if (sendSmtpMailTo(error, m_useTls, m_fromAddress, m_smtpHost, m_smtpPort, m_userName, m_password,
                       recipient, subject, body, attachment))
        return true;
    m_errorText = error;
    return false;
}

bool marlEmail::sendMapi(const std::vector<marlString>& recipients, const marlString& subject,
                         const marlString& body) {
    if (recipients.empty())
        return false;
    platform::ComposeRequest request;
    request.to = recipients.front().toUtf8();
    request.subject = subject.toUtf8();
    request.body = body.toUtf8();
    if (!m_attachments.empty())
        request.attachmentPath = m_attachments.front().toUtf8();

    const platform::ComposeResult result = platform::openMailComposer(request);
    if (result.outcome == platform::ComposeOutcome::Handed)
        return true;
    if (result.outcome == platform::ComposeOutcome::ProgramMissing) {
        showErrorMessageNoOwner(L"Unable to load MAPI dll", L"MAPI Library");
        return false;
    }
    showErrorMessageNoOwner(mailClientText(result.outcome), L"Profile Used: " + m_mapiProfile);
    return false;
}

bool sendSmtpMail(marlString& errorText, int useTls, const marlString& fromAddress,
                  const marlString& smtpHost, const marlString& smtpPort, const marlString& userName,
                  const marlString& password, const marlString& recipient, const marlString& copyRecipient,
                  const marlString& blindCopyRecipient, const marlString& subject, const marlString& body,
                  const marlString& attachmentPath) {
    platform::MailMessage message;
    message.from = fromAddress.toUtf8();
    message.to.push_back(recipient.toUtf8());
    if (!copyRecipient.isEmpty())
        message.cc.push_back(copyRecipient.toUtf8());
    if (!blindCopyRecipient.isEmpty())
        message.bcc.push_back(blindCopyRecipient.toUtf8());
    message.subject = subject.toUtf8();
    message.body = body.toUtf8();
    marlString attachment(attachmentPath);
    attachment.trim();
    message.attachmentPath = attachment.toUtf8();

    platform::SmtpAccount account;
    account.host = smtpHost.toUtf8();
    account.port = smtpPort.toInt();
    if (useTls != 0)
        account.security =
            account.port == 465 ? platform::MailSecurity::ImplicitTls : platform::MailSecurity::StartTls;
    account.userName = userName.toUtf8();
    account.password = password.toUtf8();
    account.caFile = marlInstallation::getInstance().getValue(L"SmtpCaFile").toUtf8();

    const platform::SmtpResult result = platform::sendSmtpMessage(account, message);
    if (result.outcome == platform::SmtpOutcome::Sent)
        return true;
    errorText = result.outcome == platform::SmtpOutcome::AttachmentFailed ? kAttachmentFailed : kSendFailed;
    errorText += marlString::fromUtf8(result.detail);
    return false;
}

bool sendSmtpMailTo(marlString& errorText, int useTls, const marlString& fromAddress,
                    const marlString& smtpHost, const marlString& smtpPort, const marlString& userName,
                    const marlString& password, const marlString& recipient, const marlString& subject,
                    const marlString& body, const marlString& attachmentPath) {
    return sendSmtpMail(errorText, useTls, fromAddress, smtpHost, smtpPort, userName, password, recipient,
                        marlString(), marlString(), subject, body, attachmentPath);
}
