/*
 * Runs a small Python payment gateway on the local machine so that tests can send real HTTPS
 * requests to it and see what arrived. The two sides share a folder: the script writes its port
 * numbers and one file per request there, and this class reads them and may leave a ready reply.
 * Files are written under a temporary name and then renamed, so neither side reads a half-written
 * one. start() must succeed before the host names or replies are of use.
 */
#include "GatewayTestPeer.h"

#include "PythonTestServer.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {

namespace {

// Requests are handled one at a time under a lock, and each is written to the folder before its
// reply is sent, so a client that has its reply can already find the record. Card requests are
// checked in order: login, expiry, amount, card. An expiry of "1399" gives reason 7 for its month
// 13, whatever the amount. For the card 4222222222222, amount 2 is declined, 253 is held with code
// 4, and other positive amounts are approved. Transactions live in memory, numbered from 60001; an
// authorisation can be captured once, and a second try gives reason 16.
const char* const kPeerScript = R"PY(
import datetime
import http.server
import os
import socket
import ssl
import sys
import threading
import urllib.parse

folder, cert, key, live_login, test_login = sys.argv[1:6]
lock = threading.Lock()
counter = [0]
next_id = [60000]
transactions = {}
logins = {"live": live_login, "test": test_login, "stranger": live_login}

REASONS = {
    1: "This transaction has been approved.",
    2: "This transaction has been declined.",
    6: "The credit card number is invalid.",
    7: "Credit card expiration date is invalid.",
    8: "The credit card has expired.",
    13: "The merchant login ID or password is invalid or the account is inactive.",
    16: "The transaction cannot be found.",
    33: "A valid amount is required.",
    54: "The referenced transaction does not meet the criteria for issuing a credit.",
    253: "Your order has been received. Thank you for your business!",
}


def put(out, name, value):
    if isinstance(value, str):
        value = value.encode("utf-8")
    out.append("%s %s\n" % (name, value.hex()))


def publish(name, lines):
    tmp = os.path.join(folder, name + ".tmp")
    with open(tmp, "w") as f:
        f.writelines(lines)
    os.rename(tmp, os.path.join(folder, name))


def reply(code, reason, auth="", trans="", amount="", kind=""):
    fields = [""] * 68
    fields[0] = str(code)
    fields[1] = "1"
    fields[2] = str(reason)
    fields[3] = REASONS.get(reason, "")
    fields[4] = auth
    fields[5] = "Y" if code == 1 else "P"
    fields[6] = trans
    fields[9] = amount
    fields[10] = "CC"
    fields[11] = kind
    return "|".join(fields)


def amount_of(text):
    try:
        return float(text)
    except ValueError:
        return None


def new_transaction(kind, amount):
    next_id[0] += 1
    trans = str(next_id[0])
    transactions[trans] = kind
    return trans


def card_request(fields, kind):
    expiry = fields.get("x_exp_date", "")
    if len(expiry) != 4 or not expiry.isdigit() or not 1 <= int(expiry[:2]) <= 12:
        return reply(3, 7, kind=kind)
    month, year = int(expiry[:2]), 2000 + int(expiry[2:])
    today = datetime.date.today()
    if (year, month) < (today.year, today.month):
        return reply(3, 8, kind=kind)
    amount = amount_of(fields.get("x_amount", ""))
    if amount is None or amount <= 0:
        return reply(3, 33, kind=kind)
    card = fields.get("x_card_num", "")
    if card == "4111111111111111":
        return reply(1, 1, "A1B2C3", new_transaction(kind, amount), fields["x_amount"], kind)
    if card == "4222222222222":
        if amount == 2:
            return reply(2, 2, "", new_transaction(kind, amount), fields["x_amount"], kind)
        if amount == 253:
            return reply(4, 253, "H4D5E6", new_transaction(kind, amount), fields["x_amount"], kind)
        return reply(1, 1, "B7C8D9", new_transaction(kind, amount), fields["x_amount"], kind)
    return reply(3, 6, kind=kind)


def answer(endpoint, fields):
    if fields.get("x_login", "") != logins[endpoint]:
        return reply(3, 13)
    kind = fields.get("x_type", "").upper()
    if kind in ("AUTH_ONLY", "AUTH_CAPTURE"):
        return card_request(fields, kind)
    trans = fields.get("x_trans_id", "")
    if kind == "PRIOR_AUTH_CAPTURE":
        if transactions.get(trans) != "AUTH_ONLY":
            return reply(3, 16, kind=kind)
        transactions[trans] = "CAPTURED"
        return reply(1, 1, "A1B2C3", trans, fields.get("x_amount", ""), kind)
    if kind == "VOID":
        if trans not in transactions:
            return reply(3, 16, kind=kind)
        transactions[trans] = "VOID"
        return reply(1, 1, "", trans, "", kind)
    if kind == "CREDIT":
        if trans not in transactions:
            return reply(3, 16, kind=kind)
        # Nothing here ever settles.
        return reply(3, 54, kind=kind)
    return reply(3, 3)


def make_handler(endpoint):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def handle_any(self):
            length = int(self.headers.get("Content-Length", "0") or "0")
            body = self.rfile.read(length) if length > 0 else b""
            split = urllib.parse.urlsplit(self.path)
            content_type = self.headers.get("Content-Type", "")
            pairs = []
            if self.command == "POST" and content_type.split(";")[0].strip().lower() == \
                    "application/x-www-form-urlencoded":
                pairs = urllib.parse.parse_qsl(body.decode("utf-8", "replace"), keep_blank_values=True)
            with lock:
                counter[0] += 1
                out = []
                put(out, "endpoint", endpoint)
                put(out, "method", self.command)
                put(out, "path", split.path)
                put(out, "query", split.query)
                put(out, "content_type", content_type)
                put(out, "body", body)
                put(out, "pairs", "\n".join(n + "\t" + v for n, v in pairs))
                publish("req-%04d.txt" % counter[0], out)
                canned = os.path.join(folder, "next-reply")
                if os.path.exists(canned):
                    with open(canned, "rb") as f:
                        text = f.read()
                    os.unlink(canned)
                    status = 200
                elif self.command != "POST" or split.path.lower() != "/gateway/transact.dll":
                    text, status = b"<html><body>Not Found</body></html>", 404
                else:
                    fields = {}
                    for name, value in pairs:
                        fields.setdefault(name.lower(), value)
                    text, status = answer(endpoint, fields).encode("ascii"), 200
            self.send_response(status)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(text)))
            self.end_headers()
            self.wfile.write(text)

        do_GET = handle_any
        do_POST = handle_any

    return Handler


context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
ports = []
for endpoint, address in (("live", "127.0.0.1"), ("test", "127.0.0.1"), ("stranger", "127.0.0.2")):
    server = http.server.ThreadingHTTPServer((address, 0), make_handler(endpoint))
    server.daemon_threads = True
    server.socket = context.wrap_socket(server.socket, server_side=True)
    ports.append(server.server_address[1])
    threading.Thread(target=server.serve_forever, daemon=True).start()

silent = socket.socket()
silent.bind(("127.0.0.1", 0))
silent.listen(16)
ports.append(silent.getsockname()[1])
closed = socket.socket()
closed.bind(("127.0.0.1", 0))
ports.append(closed.getsockname()[1])
closed.close()

with open(os.path.join(folder, "ports.tmp"), "w") as f:
    f.write(" ".join(str(p) for p in ports))
os.rename(os.path.join(folder, "ports.tmp"), os.path.join(folder, "ports"))
threading.Event().wait()
)PY";

} // namespace

// Returns false if the server could not be started, with the reason left in m_failure. The
// certificate and key are used by the live, test and stranger endpoints alike; the stranger
// accepts the live login, so a request that went astray there is told apart by its recorded
// endpoint and not by a refusal.
bool GatewayTestPeer::start(const std::string& folder, const std::string& certFile,
                            const std::string& keyFile, const std::string& liveLogin,
                            const std::string& testLogin) {
    // A peer may be started again: the earlier process ends first and its ports are set to 0, so
    // they cannot be taken for the new ones.
    stop();
    m_folder = folder;
    m_failure.clear();
    // The server counts as ready when five numbers can be read. The script opens its sockets
    // before it publishes the file, so the ports can be used from then on. The order is live,
    // test, stranger, silent, closed, and the host methods below rely on it.
    const auto ready = [&] {
        std::ifstream portFile(folder + "/ports");
        return static_cast<bool>(portFile >> m_ports[0] >> m_ports[1] >> m_ports[2] >> m_ports[3] >>
                                 m_ports[4]);
    };
    // The script takes its arguments by position, the folder first and then these four, so their
    // order must match the line in the script that unpacks them.
    return startPythonServer(m_process, "gateway peer", folder, "gateway_peer.py", kPeerScript,
                             {certFile, keyFile, liveLogin, testLogin}, "gateway_peer.log", ready, m_failure);
}

// The folder name is kept, so requests() still looks in the same place afterwards. The host
// methods give port 0 until the next start.
void GatewayTestPeer::stop() {
    m_process.stop();
    for (int& port : m_ports)
        port = 0;
}

std::string GatewayTestPeer::liveHost() const {
    return "127.0.0.1:" + std::to_string(m_ports[0]);
}
std::string GatewayTestPeer::testHost() const {
    return "127.0.0.1:" + std::to_string(m_ports[1]);
}
// Another loopback address than the live and test hosts, so a client sees a different host and not
// just a different port.
std::string GatewayTestPeer::strangerHost() const {
    return "127.0.0.2:" + std::to_string(m_ports[2]);
}
// The script listens on this port but does not accept. The system completes the connection by
// itself, and the TLS handshake then gets no answer, so a client waits until its own time limit.
std::string GatewayTestPeer::silentHost() const {
    return "127.0.0.1:" + std::to_string(m_ports[3]);
}
// The script bound this port to get a free number and closed it again without listening, so a
// connection is refused instead of left waiting.
std::string GatewayTestPeer::closedHost() const {
    return "127.0.0.1:" + std::to_string(m_ports[4]);
}

// The body is sent as it stands, with status 200, to the next request at any of the three
// endpoints, whatever its path or login. That request is still recorded. The reply is used once; a
// second call before then replaces the first.
void GatewayTestPeer::setNextReply(const std::string& body) {
    const std::string tmp = m_folder + "/next-reply.tmp";
    // The temporary stream is closed at the end of this statement, so the whole body is written
    // before the rename. With the file already in its final place, the script could pick up part
    // of it.
    std::ofstream(tmp, std::ios::binary) << body;
    std::filesystem::rename(tmp, m_folder + "/next-reply");
}

std::vector<GatewayRequest> GatewayTestPeer::requests() const {
    std::vector<GatewayRequest> requests;
    // The script writes each value in hex, so tabs, line breaks and raw bytes in a body do not
    // disturb its one-line-per-value files.
    for (const HexRecord& record : readHexRecords(m_folder, "req-")) {
        GatewayRequest request;
        for (const auto& [name, value] : record) {
            if (name == "endpoint")
                request.endpoint = value;
            else if (name == "method")
                request.method = value;
            else if (name == "path")
                request.path = value;
            else if (name == "query")
                request.query = value;
            else if (name == "content_type")
                request.contentType = value;
            else if (name == "body")
                request.body = value;
            else if (name == "pairs" && !value.empty()) {
                // Each line is a name, a tab and a value, already URL-decoded by the script:
                // "x_type\tVOID\nx_amount\t" gives x_type with VOID and x_amount with an empty
                // value. Order and repeated names are kept here, whereas the script itself answers
                // by the first of a repeated name and ignores case.
                std::istringstream pairs(value);
                std::string line;
                while (std::getline(pairs, line)) {
                    // The first tab ends the name, so later tabs belong to the value. Without a
                    // tab, substr takes the whole line as the name.
                    const auto tab = line.find('\t');
                    request.pairs.emplace_back(
                        line.substr(0, tab), tab == std::string::npos ? std::string() : line.substr(tab + 1));
                }
            }
        }
        requests.push_back(request);
    }
    return requests;
}

// The script's counter goes on: after three requests have been cleared, the next file is
// req-0004.txt. Its transactions are kept too, so a later void or capture can still refer to them.
void GatewayTestPeer::clearRequests() {
    // Passing an error code keeps remove from throwing; a file that cannot be removed is left and
    // the others are still tried.
    std::error_code error;
    for (const std::string& file : prefixedTextFiles(m_folder, "req-"))
        std::filesystem::remove(file, error);
}

} // namespace testsupport
