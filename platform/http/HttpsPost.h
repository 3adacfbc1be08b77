// One HTTPS POST of a form body through libcurl: https only, the peer's certificate and name
// verified, TLS 1.2 or newer, no redirects, bounded waits. Texts are UTF-8.
#pragma once

#include <string>

namespace platform {

struct HttpsPostRequest {
    std::string host; // a host name or IPv4 address, optionally ":port"
    std::string path; // begins with '/'
    std::string body; // sent as it is
    std::string contentType = "application/x-www-form-urlencoded";
    std::string caFile; // empty: the system's trusted certificates
    long connectTimeoutSeconds = 10;
    long totalTimeoutSeconds = 45;
};

struct HttpsPostResult {
    bool answered = false; // a reply came back, whatever its status
    long status = 0;       // the HTTP status of the reply
    std::string body;      // the reply body
    std::string error;     // why there was no reply; never holds the request body
};

// A host name (letters, digits, '-' in dot-separated labels) or an IPv4 address, then an
// optional ":port" of 1 to 65535; nothing else (no scheme, path, user or query).
bool isValidHostAndPort(const std::string& host);

HttpsPostResult httpsPost(const HttpsPostRequest& request);

} // namespace platform
