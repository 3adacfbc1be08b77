/*
 * Opens the path, checks what kind of file it is, and writes the bytes to it under one overall
 * deadline. Two guards on the stack undo what was set up on each way out: the terminal settings
 * come back first and the descriptor closes after that, because locals are destroyed in reverse
 * order, so their order of declaration matters. In between, the loop alternates poll with a
 * non-blocking write until the bytes are out, the time is up or the port fails.
 */
#include "DevicePort.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

class DeviceHandle {
public:
    explicit DeviceHandle(int fd) : m_fd(fd) {}
    ~DeviceHandle() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    DeviceHandle(const DeviceHandle&) = delete;
    DeviceHandle& operator=(const DeviceHandle&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd = -1;
};

// Output processing would turn a 10 into 13, 10; it is switched off for the write only.
class RawOutput {
public:
    explicit RawOutput(int fd) : m_fd(fd) {
        // A FIFO or a device that is not a terminal has no settings to change; m_changed stays
        // false and the destructor then leaves it alone.
        if (!::isatty(fd) || ::tcgetattr(fd, &m_saved) != 0)
            return;
        termios raw = m_saved;
        raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        m_changed = ::tcsetattr(fd, TCSANOW, &raw) == 0;
    }
    ~RawOutput() {
        if (m_changed)
            ::tcsetattr(m_fd, TCSANOW, &m_saved); // written bytes are already past the output processing
    }
    RawOutput(const RawOutput&) = delete;
    RawOutput& operator=(const RawOutput&) = delete;

private:
    int m_fd = -1;
    termios m_saved{};
    bool m_changed = false;
};

std::string systemText(const char* what, int code) {
    return std::string(what) + ": " + std::strerror(code);
}

} // namespace

bool writeToDevicePort(const std::string& path, const std::string& bytes, int timeoutMs, std::string& error) {
    error.clear();
    if (path.empty()) {
        error = "no port";
        return false;
    }
    // Without O_NONBLOCK the open could hang on a FIFO that has no reader, outside the deadline.
    // O_NOCTTY keeps a terminal from becoming the controlling one of this process.
    DeviceHandle device(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (device.fd() < 0) {
        error = systemText("cannot open the port", errno);
        return false;
    }
    struct stat info {};
    if (::fstat(device.fd(), &info) != 0) {
        error = systemText("cannot examine the port", errno);
        return false;
    }
    if (!S_ISCHR(info.st_mode) && !S_ISFIFO(info.st_mode)) {
        error = "not a device";
        return false;
    }
    RawOutput raw(device.fd());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    size_t done = 0;
    while (done < bytes.size()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        // The cast drops fractions, so less than a whole millisecond counts as none. A timeoutMs
        // of 0 fails here before the first write.
        if (left <= 0) {
            error = "the port did not take the codes in time";
            return false;
        }
        pollfd waiting{device.fd(), POLLOUT, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0) {
            error = systemText("cannot wait for the port", errno);
            return false;
        }
        if (ready == 0)
            continue;
        if (waiting.revents & (POLLERR | POLLHUP | POLLNVAL)) {
            error = "the port was closed";
            return false;
        }
        // The port may take only a part: if 60 of 100 bytes go out, done becomes 60 and the next
        // round offers the other 40.
        const ssize_t written = ::write(device.fd(), bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            error = systemText("cannot write to the port", errno);
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}
