#include "FolderWatcher.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

namespace platform {

FolderWatcher::~FolderWatcher() {
    stop();
}

void FolderWatcher::stop() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    m_watch = -1;
    m_writtenHere.clear();
}

bool FolderWatcher::start(const std::string& folder) {
    stop();
    m_error.clear();
    m_folder = folder;
    m_descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_descriptor < 0) {
        m_error = std::string("The folder watcher could not be started: ") + std::strerror(errno);
        return false;
    }
    // A file written in place is finished when closed; one written elsewhere arrives by a move or
    // as a new link. The opens tell the two kinds of new name apart. The folder's own removal or
    // move ends the watch.
    m_watch = inotify_add_watch(m_descriptor, folder.c_str(),
                                IN_CLOSE_WRITE | IN_CLOSE_NOWRITE | IN_OPEN | IN_MOVED_TO | IN_CREATE |
                                    IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
    if (m_watch < 0) {
        m_error = "The folder " + folder + " cannot be watched: " + std::strerror(errno);
        stop();
        return false;
    }
    m_folderGone = false;
    return true;
}

std::vector<std::string> FolderWatcher::takeFinishedFiles(bool& missed) {
    missed = false;
    std::vector<std::string> names;
    std::set<std::string> created; // new names of this read, not yet opened
    if (m_descriptor < 0)
        return names;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t length = ::read(m_descriptor, buffer, sizeof buffer);
        if (length <= 0)
            break; // EAGAIN: nothing more for now
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                missed = true;
                continue;
            }
            if (event->wd != m_watch)
                continue;
            if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) {
                m_folderGone = true;
                continue;
            }
            if (event->len == 0 || (event->mask & IN_ISDIR))
                continue;
            const std::string name(event->name);
            const auto finished = [&] {
                names.erase(std::remove(names.begin(), names.end(), name), names.end());
                names.push_back(name);
            };
            if (event->mask & IN_CREATE) {
                // A new name is a file linked in whole (by link, or linkat of an O_TMPFILE file),
                // unless it was made by an open that is writing it now: that one comes next.
                struct stat status {};
                if (::fstatat(AT_FDCWD, (m_folder + "/" + name).c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
                    !S_ISREG(status.st_mode))
                    continue;
                created.insert(name);
                finished();
            } else if (event->mask & IN_OPEN) {
                if (created.erase(name) != 0) {
                    names.erase(std::remove(names.begin(), names.end(), name), names.end());
                    m_writtenHere.insert(name);
                }
            } else if (event->mask & IN_CLOSE_NOWRITE) {
                // Someone else opened the new name first: it was linked in whole after all (or,
                // at worst, it is taken early and the caller waits for it to parse).
                if (m_writtenHere.erase(name) != 0)
                    finished();
            } else {
                m_writtenHere.erase(name);
                finished();
            }
        }
    }
    if (m_folderGone) {
        // A folder made again under the same name is another folder: the caller starts anew.
        stop();
    }
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const std::string& name : names)
        paths.push_back(m_folder + "/" + name);
    return paths;
}

} // namespace platform
