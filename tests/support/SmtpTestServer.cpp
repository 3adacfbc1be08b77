/*
 * Runs an aiosmtpd server from an embedded Python script and turns the files it writes into
 * records a test can query. Starting hands the script its mode, certificate and login, then waits
 * for the port number it publishes in the shared folder. From then on the script adds one file per
 * message or login attempt, and each query reads the folder afresh. The C++ side and the script
 * must therefore agree on the argument order, the mode words, the file prefixes and the port
 * file's name.
 */
#include "SmtpTestServer.h"

#include "PythonTestServer.h"

#include <fstream>

namespace testsupport {

namespace {

// Files are written under a .tmp name and renamed, so a reader sees them whole or not at all. A
// record is published before the server answers, so a client that has its 250 reply can count on
// finding the message. Numbers are padded to three digits to make name order arrival order:
// msg-002 sorts before msg-010, which holds up to 999. TLS is looked for in both the session and
// the transport, since a connection encrypted from the first byte shows only in the latter. The
// ascii field turns "0" on a single byte of 128 or more, as in an unencoded é (C3 A9).
const char* const kServerScript = R"PY(
import email
import email.policy
import os
import socket
import ssl
import sys
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

folder, mode, cert, key, user, password = sys.argv[1:7]
counter = [0]


def put(out, name, value):
    if isinstance(value, str):
        value = value.encode("utf-8")
    out.append("%s %s\n" % (name, value.hex()))


def publish(name, lines):
    tmp = os.path.join(folder, name + ".tmp")
    with open(tmp, "w") as f:
        f.writelines(lines)
    os.rename(tmp, os.path.join(folder, name))


def encrypted(server, session):
    transport = server.transport
    return session.ssl is not None or (
        transport is not None and transport.get_extra_info("ssl_object") is not None)


class Handler:
    async def handle_DATA(self, server, session, envelope):
        counter[0] += 1
        raw = envelope.original_content or envelope.content
        out = []
        put(out, "mail_from", envelope.mail_from)
        put(out, "rcpt", "\n".join(envelope.rcpt_tos))
        put(out, "raw", raw)
        put(out, "ascii", "1" if all(b < 128 for b in raw) else "0")
        put(out, "tls", "1" if encrypted(server, session) else "0")
        login = ""
        if session.authenticated and isinstance(session.auth_data, LoginPassword):
            login = session.auth_data.login.decode("utf-8", "replace")
        put(out, "login", login)
        plain = email.message_from_bytes(raw, policy=email.policy.compat32)
        put(out, "subject_raw", plain.get("Subject", ""))
        msg = email.message_from_bytes(raw, policy=email.policy.default)
        for header in ("Subject", "From", "To", "Cc", "Bcc", "Date", "Message-ID", "MIME-Version"):
            put(out, "h_" + header.lower(), str(msg.get(header, "")))
        body = msg.get_body(preferencelist=("plain",))
        put(out, "body", body.get_content() if body is not None else "")
        put(out, "body_type", body.get_content_type() if body is not None else "")
        attachments = list(msg.iter_attachments())
        put(out, "attachments", str(len(attachments)))
        for i, part in enumerate(attachments):
            put(out, "att%d_name" % i, part.get_filename() or "")
            put(out, "att%d_type" % i, part.get_content_type())
            put(out, "att%d_data" % i, part.get_payload(decode=True))
        publish("msg-%03d.txt" % counter[0], out)
        return "250 OK"


attempts = [0]


def authenticator(server, session, envelope, mechanism, auth_data):
    attempts[0] += 1
    ok = isinstance(auth_data, LoginPassword) and auth_data.login == user.encode() \
        and auth_data.password == password.encode()
    out = []
    put(out, "mechanism", mechanism)
    put(out, "tls", "1" if encrypted(server, session) else "0")
    put(out, "login", auth_data.login if isinstance(auth_data, LoginPassword) else b"")
    put(out, "password", auth_data.password if isinstance(auth_data, LoginPassword) else b"")
    put(out, "ok", "1" if ok else "0")
    publish("auth-%03d.txt" % attempts[0], out)
    return AuthResult(success=ok, handled=False, auth_data=auth_data)


def context():
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(cert, key)
    return ctx


kwargs = dict(hostname="127.0.0.1", authenticator=authenticator)
if mode == "plain":
    kwargs["auth_require_tls"] = False
elif mode == "starttls":
    kwargs.update(tls_context=context(), require_starttls=True)
elif mode == "smtps":
    # The whole connection is TLS, which aiosmtpd does not see when it decides to offer AUTH.
    kwargs.update(ssl_context=context(), auth_require_tls=False)
else:
    sys.exit("unknown mode " + mode)

# Another test can take the probed port before the server binds it: probe again then.
for attempt in range(20):
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    controller = Controller(Handler(), port=port, **kwargs)
    try:
        controller.start()
        break
    except OSError:
        continue
else:
    sys.exit("no free port for the SMTP server")
with open(os.path.join(folder, "port.tmp"), "w") as f:
    f.write(str(port))
os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
while True:
    time.sleep(3600)
)PY";

} // namespace

// A name that was not recorded gives an empty string, just like one recorded empty, and is not
// added to the map. With one attachment, att1_name reads as ""; look in values to tell the two
// cases apart.
std::string SmtpRecord::operator[](const std::string& name) const {
    const auto found = values.find(name);
    return found == values.end() ? std::string() : found->second;
}

bool SmtpTestServer::start(const std::string& folder, Mode mode, const std::string& user,
                           const std::string& password, const std::string& certFile,
                           const std::string& keyFile) {
    // Ends a server left from an earlier start and puts the port back to 0, which the ready check
    // below relies on.
    stop();
    m_folder = folder;
    m_failure.clear();
    // These words are the ones the script compares its mode with; it exits on any other, which
    // would show up here as a failed start.
    const char* modeName = mode == Mode::Plain ? "plain" : mode == Mode::StartTls ? "starttls" : "smtps";
    // The script writes the port file only after its controller has started, so a readable number
    // means the server is listening. While the file is missing the read fails and m_port stays 0.
    // A port file left by an earlier server would pass at once, which is why the folder has to
    // start out empty.
    const auto ready = [&] {
        std::ifstream portFile(folder + "/port");
        return portFile >> m_port && m_port > 0;
    };
    // The script unpacks exactly six values: the folder, put in front by startPythonServer, and
    // these five in this order. The certificate paths are passed even when empty, as in plain
    // mode, so that user and password keep their places.
    return startPythonServer(m_process, "SMTP server", folder, "smtp_server.py", kServerScript,
                             {modeName, certFile, keyFile, user, password}, "smtp_server.log", ready,
                             m_failure);
}

// The folder is kept, so messages and logins can still be read after the server has ended.
void SmtpTestServer::stop() {
    m_process.stop();
    m_port = 0;
}

// Turns each file's ordered lines into a map for lookup by name; if a name came twice, the later
// value would stay.
std::vector<SmtpRecord> SmtpTestServer::read(const std::string& prefix) const {
    std::vector<SmtpRecord> records;
    for (const HexRecord& lines : readHexRecords(m_folder, prefix)) {
        SmtpRecord record;
        for (const auto& [name, value] : lines)
            record.values[name] = value;
        records.push_back(record);
    }
    return records;
}

std::vector<SmtpRecord> SmtpTestServer::messages() const {
    return read("msg-");
}
// Refused attempts are listed too, with ok set to "0", so a test can see what a client sent even
// when the login failed.
std::vector<SmtpRecord> SmtpTestServer::logins() const {
    return read("auth-");
}

} // namespace testsupport
