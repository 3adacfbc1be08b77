/*
 * Sends one mail message over SMTP through libcurl. sendSmtpMessage first checks the texts,
 * recipients, server name, login and attachment, and returns before any connection is opened if
 * one of them fails. It then builds the recipient list, the header list and the MIME parts and
 * hands them to a single blocking transfer. Addresses are parsed twice for different ends: bare
 * for the envelope, and formatted with their names for the headers. The lists and parts belong to
 * unique_ptr handles, which must live until the transfer has ended.
 */
#include "SmtpSender.h"

#include "MailHeaders.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// These deleters free the libcurl objects on every return path, of which sendSmtpMessage has many.
struct EasyRelease {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct MimeRelease {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
struct ListRelease {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyRelease>;
using MimeHandle = std::unique_ptr<curl_mime, MimeRelease>;
using ListHandle = std::unique_ptr<curl_slist, ListRelease>;

// The static's initialiser runs once even if several threads arrive together.
void initialiseCurlOnce() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

// Adds a copy of the line and returns false when memory runs out, with the old list still owned.
bool append(ListHandle& list, const std::string& line) {
    curl_slist* grown = curl_slist_append(list.get(), line.c_str());
    if (grown == nullptr)
        return false;
    // Appending to a filled list returns the same head. A reset without the release would free the
    // very list it is about to keep.
    list.release();
    list.reset(grown);
    return true;
}

SmtpResult result(SmtpOutcome outcome, std::string detail) {
    return SmtpResult{outcome, std::move(detail)};
}

// Letters, digits, dots, hyphens and underscores, or a bracketed IPv6 literal: nothing that
// could turn the server name into another URL.
bool isValidHost(const std::string& host) {
    if (host.empty())
        return false;
    // The first character outside the set must be the closing bracket: in "[::1]" it is found at
    // index 4, which is size - 1. The size check refuses "[]".
    if (host.front() == '[')
        return host.size() > 2 && host.back() == ']' &&
               host.find_first_not_of("0123456789abcdefABCDEF:.", 1) == host.size() - 1;
    for (unsigned char c : host) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
              c == '-' || c == '_'))
            return false;
    }
    return true;
}

// Keeps what follows the last slash. Bytes above 0x7F stay as they are, since the caller encodes
// the name for the header.
std::string fileName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The name goes into a header: no control characters.
    for (char& c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '_';
    }
    return name;
}

// Returns an empty string when the file can be used and otherwise the message for the user.
std::string checkReadableFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "Cannot open " + path + ": " + std::strerror(errno);
    struct stat info {};
    // A directory can be opened read-only too, so a successful open is not enough.
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    if (!regular)
        return "Not a regular file: " + path;
    return std::string();
}

// Builds the ID from time, process number and a counter; the counter keeps two messages of one
// process in the same second apart.
std::string messageId(const std::string& fromAddress) {
    static std::atomic<unsigned> counter{0};
    const auto at = fromAddress.rfind('@');
    std::string domain = at == std::string::npos ? std::string() : fromAddress.substr(at + 1);
    // An address without '@' gives an empty domain, which isValidHost refuses, so front() is never
    // called on an empty string. Bracketed literals are replaced as well.
    if (!isValidHost(domain) || domain.front() == '[')
        domain = "localhost";
    return "<" + std::to_string(static_cast<long long>(std::time(nullptr))) + "." +
           std::to_string(::getpid()) + "." + std::to_string(++counter) + ".tovi@" + domain + ">";
}

// Puts each mailbox after the first on its own continuation line, so a long list does not make one
// long header line.
std::string joinMailboxes(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts) {
        if (!out.empty())
            out += ",\r\n ";
        out += formatMailbox(parseMailbox(text));
    }
    return out;
}

// Prefers the error buffer when it already contains the general text, and otherwise joins the two.
std::string curlFailure(CURL* curl, CURLcode code, const char* errorBuffer) {
    std::string detail = curl_easy_strerror(code);
    const std::string specific = errorBuffer;
    if (specific.find(detail) != std::string::npos)
        detail = specific;
    else if (!specific.empty())
        detail += ": " + specific;
    while (!detail.empty() && (detail.back() == '\n' || detail.back() == '\r'))
        detail.pop_back();
    long reply = 0;
    // Adds the server's own code when it is a refusal, such as 535 for a rejected login.
    if (curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply) == CURLE_OK && reply >= 400)
        detail += " (server reply " + std::to_string(reply) + ")";
    return detail;
}

} // namespace

SmtpResult sendSmtpMessage(const SmtpAccount& account, const MailMessage& message) {
    // Header fields must stay one field each: a line break would let the text add its own.
    if (containsLineBreak(message.from))
        return result(SmtpOutcome::Refused, "The sender address must not contain a line break.");
    if (containsLineBreak(message.subject))
        return result(SmtpOutcome::Refused, "The subject must not contain a line break.");
    // The envelope decides who receives the message. Bcc addresses go in here but into no header,
    // so the other recipients do not see them.
    std::vector<std::string> envelope;
    for (const auto* list : {&message.to, &message.cc, &message.bcc}) {
        for (const std::string& text : *list) {
            if (containsLineBreak(text))
                return result(SmtpOutcome::Refused, "A recipient address must not contain a line break.");
            // An entry without an address, such as a blank one, is left out rather than refused.
            const std::string address = parseMailbox(text).address;
            if (!address.empty())
                envelope.push_back(address);
        }
    }
    if (envelope.empty())
        return result(SmtpOutcome::Refused, "No recipient address is given.");
    if (account.host.empty())
        return result(SmtpOutcome::Refused, "No SMTP server is set.");
    if (!isValidHost(account.host))
        return result(SmtpOutcome::Refused, "The SMTP server name is not valid: " + account.host);
    // A relay that needs no login takes mail with the user name alone; no password, no login.
    const bool login = !account.userName.empty() && !account.password.empty();
    // Without TLS the password would cross the network readable, so this combination stops before
    // connecting.
    if (login && account.security == MailSecurity::None)
        return result(SmtpOutcome::Refused, "The SMTP login is only sent over an encrypted connection; "
                                            "turn on TLS for this mail account.");
    // Checked early so that a bad path gets its own outcome and message; libcurl reads the file
    // itself only during the transfer.
    if (!message.attachmentPath.empty()) {
        const std::string problem = checkReadableFile(message.attachmentPath);
        if (!problem.empty())
            return result(SmtpOutcome::AttachmentFailed, problem);
    }

    initialiseCurlOnce();
    EasyHandle curl(curl_easy_init());
    if (!curl)
        return result(SmtpOutcome::Failed, "The mail library could not be started.");
    CURL* c = curl.get();
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // smtps starts TLS with the first byte, while smtp begins in plain text and may switch later.
    // Without a port, libcurl uses the default of the scheme.
    const bool implicit = account.security == MailSecurity::ImplicitTls;
    std::string url = implicit ? "smtps://" : "smtp://";
    url += account.host;
    if (account.port > 0)
        url += ":" + std::to_string(account.port);

    const std::string from = parseMailbox(message.from).address;
    ListHandle recipients;
    for (const std::string& address : envelope) {
        if (!append(recipients, "<" + address + ">"))
            return result(SmtpOutcome::Failed, "Out of memory.");
    }

    ListHandle headers;
    // The chain stops at the first failed append, and ok carries that through to the single check
    // below.
    bool ok = append(headers, "Date: " + formatMailDate(std::time(nullptr))) &&
              append(headers, "From: " + formatMailbox(parseMailbox(message.from))) &&
              append(headers, "To: " + joinMailboxes(message.to));
    if (ok && !message.cc.empty())
        ok = append(headers, "Cc: " + joinMailboxes(message.cc));
    ok = ok && append(headers, "Subject: " + encodeHeaderText(message.subject)) &&
         append(headers, "Message-ID: " + messageId(from));
    if (!ok)
        return result(SmtpOutcome::Failed, "Out of memory.");

    // Declared after curl, so it is freed before the handle it was made from.
    MimeHandle mime(curl_mime_init(c));
    if (!mime)
        return result(SmtpOutcome::Failed, "Out of memory.");
    curl_mimepart* text = curl_mime_addpart(mime.get());
    // The explicit size keeps a body with zero bytes whole. Quoted-printable keeps its lines short
    // and in ASCII, whatever the text holds.
    if (text == nullptr || curl_mime_data(text, message.body.data(), message.body.size()) != CURLE_OK ||
        curl_mime_type(text, "text/plain; charset=UTF-8") != CURLE_OK ||
        curl_mime_encoder(text, "quoted-printable") != CURLE_OK)
        return result(SmtpOutcome::Failed, "The message body could not be prepared.");
    if (!message.attachmentPath.empty()) {
        curl_mimepart* file = curl_mime_addpart(mime.get());
        // curl_mime_filedata also sets the file name from the path, so the encoded name must be
        // set after it.
        if (file == nullptr || curl_mime_filedata(file, message.attachmentPath.c_str()) != CURLE_OK ||
            curl_mime_filename(file, encodeHeaderText(fileName(message.attachmentPath)).c_str()) !=
                CURLE_OK ||
            curl_mime_encoder(file, "base64") != CURLE_OK)
            return result(SmtpOutcome::AttachmentFailed, "Cannot attach " + message.attachmentPath);
    }

    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, account.connectTimeoutSeconds);
    // Limits the wait for each server reply, while the total timeout below limits the whole
    // transfer.
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, account.responseTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, account.totalTimeoutSeconds);
    // Demands TLS: if the server does not offer the upgrade, the transfer fails instead of going
    // on in plain text.
    if (account.security == MailSecurity::StartTls)
        curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!account.caFile.empty())
        curl_easy_setopt(c, CURLOPT_CAINFO, account.caFile.c_str());
    if (login) {
        curl_easy_setopt(c, CURLOPT_USERNAME, account.userName.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, account.password.c_str());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, ("<" + from + ">").c_str());
    // libcurl copies the strings set above but keeps only pointers to the two lists and the parts,
    // so these must not be freed before the transfer returns.
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    const CURLcode code = curl_easy_perform(c);
    if (code != CURLE_OK)
        return result(SmtpOutcome::Failed, curlFailure(c, code, errorBuffer));
    return result(SmtpOutcome::Sent, std::string());
}

} // namespace platform
