/*
 * Checks the host and path of a request, joins them to an https URL and sends the body in one
 * blocking libcurl transfer. The checks come first because both texts go into the URL unescaped.
 * Every problem, from a refused setting to a failed transfer, comes back as a result with answered
 * false and a reason, while any HTTP reply counts as answered.
 */
#include "HttpsPost.h"

#include <memory>

#include <curl/curl.h>

namespace platform {

namespace {

// These deleters let the unique_ptr handles free the libcurl objects on every return path.
struct EasyRelease {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListRelease {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyRelease>;
using ListHandle = std::unique_ptr<curl_slist, ListRelease>;

// The static's initialiser runs once even if several threads arrive together; later calls return
// at once.
void initialiseCurlOnce() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

// libcurl may call this many times for one reply, so it appends. Returning any other number than
// the bytes received would abort the transfer.
size_t collectBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Walks the name once, counting the length of the current label; a dot closes the label and starts
// the next at 0.
bool isValidHostName(const std::string& name) {
    if (name.empty() || name.size() > 253)
        return false;
    size_t labelLength = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '.') {
            // An empty label, as in "a..b" or ".a", is refused first, so name[i - 1] is only read
            // when a character precedes the dot.
            if (labelLength == 0 || name[i - 1] == '-')
                return false;
            labelLength = 0;
            continue;
        }
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && !(c == '-' && labelLength > 0))
            return false;
        if (++labelLength > 63)
            return false;
    }
    // The last label has no dot to close it, so its checks are repeated here: "a." and "a-" both
    // fail.
    return labelLength > 0 && name.back() != '-';
}

// Five digits at most keep the value below 100000, so the sum cannot overflow; 0 and 65536 fail at
// the range check.
bool isValidPort(const std::string& port) {
    if (port.empty() || port.size() > 5)
        return false;
    long value = 0;
    for (char c : port) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

// Prefers the error buffer when it already contains the general text, and otherwise joins the two,
// so nothing is said twice.
std::string curlFailure(CURLcode code, const char* errorBuffer) {
    std::string detail = curl_easy_strerror(code);
    const std::string specific = errorBuffer;
    if (specific.find(detail) != std::string::npos)
        detail = specific;
    else if (!specific.empty())
        detail += ": " + specific;
    while (!detail.empty() && (detail.back() == '\n' || detail.back() == '\r'))
        detail.pop_back();
    return detail;
}

HttpsPostResult failure(std::string reason) {
    HttpsPostResult result;
    result.error = std::move(reason);
    return result;
}

} // namespace

// Splits at the first colon, so in "a:80:81" the port part is "80:81" and fails, as does the empty
// port of "a:".
bool isValidHostAndPort(const std::string& host) {
    const auto colon = host.find(':');
    if (colon == std::string::npos)
        return isValidHostName(host);
    return isValidHostName(host.substr(0, colon)) && isValidPort(host.substr(colon + 1));
}

HttpsPostResult httpsPost(const HttpsPostRequest& request) {
    if (!isValidHostAndPort(request.host))
        return failure("the host setting is not a host name or address with an optional port");
    if (request.path.empty() || request.path.front() != '/' ||
        request.path.find_first_of("?#\r\n ") != std::string::npos)
        return failure("the request path is not valid");

    initialiseCurlOnce();
    EasyHandle curl(curl_easy_init());
    if (!curl)
        return failure("the HTTP library could not be started");
    CURL* c = curl.get();
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ListHandle headers(curl_slist_append(nullptr, ("Content-Type: " + request.contentType).c_str()));
    if (!headers)
        return failure("out of memory");
    // No "100-continue" round trip: the body is small and goes at once.
    curl_slist* grown = curl_slist_append(headers.get(), "Expect:");
    // On failure the old list is untouched and still owned by headers. On success the head stays
    // the same, so headers owns the longer list too.
    if (grown == nullptr)
        return failure("out of memory");

    const std::string url = "https://" + request.host + request.path;
    HttpsPostResult result;
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty())
        curl_easy_setopt(c, CURLOPT_CAINFO, request.caFile.c_str());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, request.totalTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl keeps only this pointer, so the request must outlive the transfer. The explicit size
    // sends a body with zero bytes in full.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &collectBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &result.body);

    const CURLcode code = curl_easy_perform(c);
    // Returns a fresh result, so a partly received body is dropped.
    if (code != CURLE_OK)
        return failure(curlFailure(code, errorBuffer));
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
    result.answered = true;
    return result;
}

} // namespace platform
