/*
 * Runs a TCP listener on the loopback address that stands in for a receipt printer, and turns the
 * bytes it collects into a raster that tests can inspect. A background thread takes one connection
 * at a time and files its bytes as one job under a mutex, while the test's thread polls for those
 * jobs. The decoder works on the returned bytes alone and shares no state with the listener. A
 * queue made for the listener's port carries the print jobs to it, so the listener must exist
 * first.
 */
#include "RawPrinterPeer.h"

#include "PrintTestSupport.h"
#include "TestProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace printtest {

RawPrinterPeer::RawPrinterPeer(int chunkBytes, int pauseMs) : m_chunkBytes(chunkBytes), m_pauseMs(pauseMs) {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener >= 0 && chunkBytes > 0) {
        // A small window, inherited by each connection, so that the sender waits for the reads.
        const int size = chunkBytes;
        ::setsockopt(m_listener, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    }
    // The port stays zero here, so the system picks a free one at bind and getsockname reads it
    // back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 4) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ADD_FAILURE() << "the receipt printer's port cannot be opened";
        return;
    }
    m_port = ntohs(address.sin_port);
    // Started last, once the listener is ready; after a failure above there is no thread and the
    // port stays 0.
    m_thread = std::thread([this] { serve(); });
}

// The thread is joined before the listener is closed, because serve() still polls that descriptor.
// Its 50 ms polls let it notice m_stopping without a connection arriving.
RawPrinterPeer::~RawPrinterPeer() {
    m_stopping = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

void RawPrinterPeer::serve() {
    while (!m_stopping) {
        pollfd wait{m_listener, POLLIN, 0};
        if (::poll(&wait, 1, 50) <= 0)
            continue;
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        std::string job;
        char buffer[65536];
        // Until the sender closes its side; the backend then waits for us to close.
        for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
             !m_stopping && std::chrono::steady_clock::now() < giveUp;) {
            pollfd in{connection, POLLIN, 0};
            if (::poll(&in, 1, 50) <= 0)
                continue;
            // With a chunk of 4096 and a pause of 250 ms, at most about 16 KB are taken per
            // second.
            const size_t wanted = m_chunkBytes > 0 ? static_cast<size_t>(m_chunkBytes) : sizeof buffer;
            const ssize_t n = ::recv(connection, buffer, std::min(wanted, sizeof buffer), 0);
            // Zero means the sender closed and a negative value an error; either way what has
            // arrived is kept as the job.
            if (n <= 0)
                break;
            job.append(buffer, static_cast<size_t>(n));
            if (m_pauseMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(m_pauseMs));
        }
        ::close(connection);
        // The three records change under one lock, so a waiter never sees a job counted without
        // its bytes.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_received += job;
        m_jobBytes.push_back(job);
        ++m_jobs;
    }
}

std::string RawPrinterPeer::waitForJob(int timeoutMs) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_jobs > 0)
                return m_received;
        }
        // Tested after the look at the jobs, so even a timeout of 0 returns a job already there.
        if (std::chrono::steady_clock::now() >= giveUp)
            return std::string();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string RawPrinterPeer::waitForJobNumber(int number, int timeoutMs) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (number >= 1 && static_cast<int>(m_jobBytes.size()) >= number)
                return m_jobBytes[static_cast<size_t>(number - 1)];
        }
        if (std::chrono::steady_clock::now() >= giveUp)
            return std::string();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int RawPrinterPeer::jobCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_jobs;
}

// Accepts the bytes of a single job: a second ESC @ further on is an unknown command. On an error
// the images decoded before it stay in the result.
EscPosRaster decodeEscPos(const std::string& bytes) {
    EscPosRaster raster;
    auto at = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    size_t i = 0;
    if (bytes.compare(0, 2, "\x1b@") == 0) {
        raster.initialised = true;
        i = 2;
    }
    while (i < bytes.size()) {
        // The length 4 is explicit because the command ends in a zero byte, which would otherwise
        // end the string early.
        if (bytes.compare(i, 4, std::string("\x1dv0\0", 4)) == 0 && i + 8 <= bytes.size()) {
            // Both sizes come low byte first: 72 and 0 give 72 bytes, or 576 dots, and 44 and 1
            // give 300 rows, so 21600 bytes of dots follow the 8 of the header.
            const int widthBytes = at(i + 4) | (at(i + 5) << 8);
            const int rows = at(i + 6) | (at(i + 7) << 8);
            const size_t size = static_cast<size_t>(widthBytes) * static_cast<size_t>(rows);
            // Rows are found by one common width, so images can be joined only when their widths
            // agree.
            if (raster.images > 0 && widthBytes != raster.widthBytes) {
                raster.error = "images of different widths";
                return raster;
            }
            if (i + 8 + size > bytes.size()) {
                raster.error = "an image cut short";
                return raster;
            }
            raster.widthBytes = widthBytes;
            raster.dots.insert(raster.dots.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i + 8),
                               bytes.begin() + static_cast<std::ptrdiff_t>(i + 8 + size));
            ++raster.images;
            // A cut counts only as the job's last four bytes; anywhere else it is an error.
            i += 8 + size;
        } else if (bytes.compare(i, 2, "\x1dV") == 0 && i + 4 == bytes.size()) {
            raster.cut = true;
            i += 4;
        } else {
            raster.error = "an unknown command at byte " + std::to_string(i);
            return raster;
        }
    }
    return raster;
}

std::string addRawSocketQueue(const std::string& name, int port) {
    // No SNMP look-up of a printer that has none.
    const std::string uri = "socket://127.0.0.1:" + std::to_string(port) + "/?snmp=false";
    EXPECT_EQ(testsupport::runProgram({"lpadmin", "-p", name, "-E", "-v", uri, "-m", "raw"}, "", "/dev/null",
                                      "/dev/null"),
              0)
        << "lpadmin " << name;
    // Reached even when lpadmin fails, since EXPECT_EQ does not leave the function.
    rememberQueue(name);
    return name;
}

} // namespace printtest
