// A card gateway for tests, answering as the real one does: Python's http.server behind TLS on
// the loopback, with a live and a test endpoint (each knowing only its own login), a third
// listener on 127.0.0.2 that the certificate does not name, and a port that never answers.
// Every request it gets is recorded.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "TestProcess.h"

namespace testsupport {

struct GatewayRequest {
    std::string endpoint; // "live", "test" or "stranger"
    std::string method;
    std::string path;
    std::string query;
    std::string contentType;
    std::string body; // raw
    // The body's pairs as the peer decoded them, in order.
    std::vector<std::pair<std::string, std::string>> pairs;
};

class GatewayTestPeer {
public:
    GatewayTestPeer() = default;
    ~GatewayTestPeer() { stop(); }
    GatewayTestPeer(const GatewayTestPeer&) = delete;
    GatewayTestPeer& operator=(const GatewayTestPeer&) = delete;

    // folder: an empty folder of the test's own; the certificate names 127.0.0.1 and localhost.
    bool start(const std::string& folder, const std::string& certFile, const std::string& keyFile,
               const std::string& liveLogin = "live-login", const std::string& testLogin = "test-login");
    void stop();
    const std::string& failure() const { return m_failure; }

    // "127.0.0.1:port" and the like.
    std::string liveHost() const;
    std::string testHost() const;
    std::string strangerHost() const; // 127.0.0.2, not in the certificate
    std::string silentHost() const;   // accepts connections, never answers
    std::string closedHost() const;   // nothing listens

    // The raw body of the next reply, whatever the request (once).
    void setNextReply(const std::string& body);
    std::vector<GatewayRequest> requests() const;
    void clearRequests();

private:
    BackgroundProcess m_process;
    std::string m_folder;
    std::string m_failure;
    int m_ports[5] = {};
};

} // namespace testsupport
