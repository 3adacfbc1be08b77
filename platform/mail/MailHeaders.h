// Building blocks of Internet mail headers (RFC 5322, RFC 2047); UTF-8 in, ASCII out.
#pragma once

#include <ctime>
#include <string>

namespace platform {

struct Mailbox {
    std::string displayName;
    std::string address;
};

// "Name <addr>", "\"Name\" <addr>" or a bare "addr"; blanks around the parts are dropped.
Mailbox parseMailbox(const std::string& text);

// Unstructured header text: printable ASCII stays as it is, anything else becomes
// UTF-8 Q-encoded words of at most 75 characters, folded onto continuation lines.
std::string encodeHeaderText(const std::string& utf8);

// The mailbox as a header value: an encoded or quoted display name before "<addr>".
std::string formatMailbox(const Mailbox& mailbox);

// "Tue, 03 Mar 2026 14:05:09 +0000": English names whatever the locale.
std::string formatMailDate(std::time_t moment);

bool containsLineBreak(const std::string& text);

} // namespace platform
