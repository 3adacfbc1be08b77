#include "PosixFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "PosixFile.h"

PosixFolderLock::PosixFolderLock(const marlString& folder) {
    if (folder.isEmpty())
        return;
    int fd;
    do {
        fd = ::open(PosixFile::toSystemPath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= giveUp) {
            ::close(fd);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    m_fd = fd;
}

PosixFolderLock::~PosixFolderLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}
